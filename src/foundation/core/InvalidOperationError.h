#pragma once
#include <stdexcept>

namespace morvane {

// An operation that the object's state does not allow now (a list changed under a send that
// walks it, a draw from an empty list).
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace morvane
