/*
 * Keeps a single FetchedRankings for the process, looked up and dropped through ProcessInstance by
 * its type.
 */
#include "online/FetchedRankings.h"

#include "foundation/core/ProcessInstance.h"

namespace morvane {

FetchedRankings& FetchedRankings::Instance() {
    return ProcessInstance<FetchedRankings>::Get("FetchedRankings");
}

void FetchedRankings::ResetForTests() {
    ProcessInstance<FetchedRankings>::Drop();
}

} // namespace morvane
