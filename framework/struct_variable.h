#pragma once

#include "framework/variable.h"

namespace framework {

/// A variable of a plain value type: the first read takes the start value itself.
template <class T>
class StructVariable : public Variable<T> {
protected:
    StructVariable() = default;

    T Init() const override { return this->StartValue(); }
};

}  // namespace framework
