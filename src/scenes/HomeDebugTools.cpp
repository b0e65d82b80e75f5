/*
 * Keeps the one admin tool slot, made on first use.
 */
#include "scenes/HomeDebugTools.h"

namespace morvane {

Slot<IHomeDebugTools>& IHomeDebugTools::Installed() {
    static Slot<IHomeDebugTools> slot;
    return slot;
}

} // namespace morvane
