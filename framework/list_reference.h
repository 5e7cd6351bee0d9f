#pragma once

#include <vector>

#include "framework/asset_reference.h"
#include "framework/list_collection.h"
#include "framework/list_instance.h"

namespace framework {

/// An authored field that stands for a constant list, a shared list asset or a per-object list,
/// chosen by variableType. Value() is the chosen list itself; a write to the asset announces the
/// removal of its old elements.
template <class T>
using ListReference =
    AssetReference<std::vector<T>, ListCollection<T>, ListInstance<T>, std::vector<T>>;

}  // namespace framework
