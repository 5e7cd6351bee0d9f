#pragma once

#include "engine/core/delegate.h"
#include "framework/asset_reference.h"
#include "framework/variable.h"
#include "framework/variable_instance.h"

namespace framework {

/// An authored field that stands for a constant, a shared variable or a per-object instance,
/// chosen by variableType. Reads give a copy; a write to the asset raises it.
template <class T>
using VariableReference = AssetReference<T, Variable<T>, VariableInstance<T>, engine::Param<T>>;

}  // namespace framework
