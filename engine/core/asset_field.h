#pragma once

#include <string_view>
#include <typeinfo>

#include "engine/core/asset.h"

namespace engine {

class Component;

/// One shared asset a component takes from the asset database: the member it goes into, the
/// asset's name there, and whether the component can work without it. A component lists its
/// fields once (Component::AssetFields); the asset binder fills them when a scene is built.
struct AssetField {
    std::string_view field;  // the member, for messages
    std::string_view asset;  // the asset's name in the database
    bool required;
    const std::type_info& kind;  // what the member points at
    /// Whether the asset is of a kind the member can point at.
    bool (*fits)(const Asset&);
    bool (*isSet)(const Component&);
    /// Points the member at the asset; false, and the member left alone, when the asset is of
    /// another kind.
    bool (*set)(Component&, Asset&);
};

namespace detail {

template <class>
struct AssetMember;
template <class C, class T>
struct AssetMember<T * C::*> {
    using Owner = C;
    using Kind = T;
};

template <auto Member>
AssetField MakeAssetField(std::string_view field, std::string_view asset, bool required) {
    using Owner = typename AssetMember<decltype(Member)>::Owner;
    using Kind = typename AssetMember<decltype(Member)>::Kind;
    return {field,
            asset,
            required,
            typeid(Kind),
            [](const Asset& a) { return dynamic_cast<const Kind*>(&a) != nullptr; },
            [](const Component& c) { return static_cast<const Owner&>(c).*Member != nullptr; },
            [](Component& c, Asset& a) {
                auto* typed = dynamic_cast<Kind*>(&a);
                if (typed) static_cast<Owner&>(c).*Member = typed;
                return typed != nullptr;
            }};
}

}  // namespace detail

/// A field the component cannot work without: while it is empty the component is never woken.
///     Required<&UI_Dials::_carSpeed>("_carSpeed")
template <auto Member>
AssetField Required(std::string_view field, std::string_view asset = {}) {
    return detail::MakeAssetField<Member>(field, asset.empty() ? field : asset, true);
}

/// A field the component checks before use.
template <auto Member>
AssetField Optional(std::string_view field, std::string_view asset = {}) {
    return detail::MakeAssetField<Member>(field, asset.empty() ? field : asset, false);
}

}  // namespace engine
