#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include "framework/struct_variable.h"
#include "framework/variable_reference.h"

namespace framework {

/// A number variable with arithmetic that scene builders bind to callback lists. Each operation
/// reads the operand, then the own value, and writes the result, which raises the variable.
/// Integers wrap on overflow and divide truncating towards zero; floats follow IEEE rules.
template <class T>
class NumericStructVariable : public StructVariable<T> {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    static_assert(!std::is_integral_v<T> || sizeof(T) >= sizeof(int),
                  "narrower integers would promote to int and overflow there");

public:
    /// Writes own value + operand.
    void Add(const VariableReference<T>& t) {
        Combine(t, [](Arithmetic a, Arithmetic b) { return a + b; });
    }
    /// Writes own value - operand.
    void Subtract(const VariableReference<T>& t) {
        Combine(t, [](Arithmetic a, Arithmetic b) { return a - b; });
    }
    /// Writes own value * operand.
    void Multiply(const VariableReference<T>& t) {
        Combine(t, [](Arithmetic a, Arithmetic b) { return a * b; });
    }
    /// Writes own value / operand. An integer operand of 0 throws std::domain_error before
    /// anything is stored or raised.
    void Divide(const VariableReference<T>& t) {
        const T operand = t.Value();
        const T own = this->Value();
        if constexpr (std::is_integral_v<T>) {
            if (operand == 0)
                throw std::domain_error("integer division by zero in variable '" + this->Name() +
                                        "'");
            // The smallest value divided by -1 overflows; negated unsigned it wraps to itself.
            if (operand == -1) {
                this->SetValue(static_cast<T>(Arithmetic{0} - Arithmetic(own)));
                return;
            }
        }
        this->SetValue(static_cast<T>(own / operand));
    }

protected:
    NumericStructVariable() = default;

private:
    // Signed overflow is undefined in C++, unsigned arithmetic wraps.
    using Arithmetic = typename std::conditional_t<std::is_integral_v<T>, std::make_unsigned<T>,
                                                   std::type_identity<T>>::type;

    template <class Op>
    void Combine(const VariableReference<T>& t, Op op) {
        const T operand = t.Value();
        const T own = this->Value();
        this->SetValue(static_cast<T>(op(Arithmetic(own), Arithmetic(operand))));
    }
};

}  // namespace framework
