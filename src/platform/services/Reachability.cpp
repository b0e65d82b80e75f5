/*
 * Answers whether the network can be reached. A forced answer wins while there is one; otherwise
 * the interfaces are scanned afresh on each call.
 */
#include "platform/services/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include "platform/Http.h"
#include "platform/Singletons.h"

namespace morvane::platform {

namespace {
std::optional<NetworkReachability>& forced() {
    static std::optional<NetworkReachability> status;
    // Runs once, on the first use of the slot, and hands over the code that clears the forced
    // answer.
    static const bool registered = Singletons::Register("Reachability", [] { status.reset(); });
    (void)registered;
    return status;
}
} // namespace

NetworkReachability Reachability::Status() {
    if (forced())
        return *forced();
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return NetworkReachability::NotReachable;
    bool up = false;
    // Stops at the first interface that has an address, is up and running and is not loopback.
    for (ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
             !(a->ifa_flags & IFF_LOOPBACK);
    ::freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool Reachability::ReachableFor(const std::string& url) {
    if (forced())
        return *forced() != NetworkReachability::NotReachable;
    // Loopback is tested first, so a local host skips the scan.
    return Http::isLoopback(url) || Status() != NetworkReachability::NotReachable;
}

void Reachability::Force(std::optional<NetworkReachability> status) {
    forced() = status;
}

} // namespace morvane::platform
