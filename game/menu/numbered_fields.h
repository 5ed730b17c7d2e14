#pragma once
// A run of numbered object references ("Blink_img1" .. "Blink_img10") kept in
// one array and registered under one field name per element, so that scene
// files and buttons address each element as its own field.

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/registry.h"

namespace game {

template <class T, size_t N>
void numberedFields(engine::TypeBuilder<T>& t, const std::string& prefix, int first,
                    std::array<engine::ObjectRef, N> T::*member) {
    for (size_t i = 0; i < N; ++i)
        t.template property<engine::ObjectRef>(
            prefix + std::to_string(first + static_cast<int>(i)), [member, i](const T& c) { return (c.*member)[i]; },
            [member, i](T& c, engine::ObjectRef v) { (c.*member)[i] = v; }, true);
}

}  // namespace game
