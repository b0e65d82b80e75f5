#pragma once
#include <stdexcept>
#include <type_traits>

#include "foundation/core/RunEnums.h"

namespace morvane {

class MathUtill {
public:
    // a op b with T's own arithmetic; an undeclared operator is an argument error.
    template <class T> static T Calc(T a, T b, eOperator op) {
        switch (op) {
        case eOperator::Add:
            return a + b;
        case eOperator::Subtract:
            return a - b;
        case eOperator::Multiply:
            return a * b;
        case eOperator::Divide:
            // An integer division by zero would stop the process; it is an error like any bad argument.
            if constexpr (std::is_integral_v<T>)
                if (b == T(0))
                    throw std::domain_error("Attempted to divide by zero.");
            return a / b;
        }
        throw std::invalid_argument("Invalid operator");
    }
};

} // namespace morvane
