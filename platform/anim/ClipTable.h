#pragma once

// The stand-in clips of an actor, made from a table of rows: what an actor
// plays where its scene gives it no clip of its own.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimationClip.h"

namespace mvz {

using ClipPtr = std::shared_ptr<const AnimationClip>;

// One row: the slot (a state value or a slot number), the name after the
// table's prefix, the length in seconds and the wrap.
struct ClipRow {
    template <class Slot>
    constexpr ClipRow(Slot s, const char* n, float len, WrapMode w = WrapMode::Once)
        : slot(static_cast<std::size_t>(s)), name(n), length(len), wrap(w) {}

    std::size_t slot;
    const char* name;
    float length;
    WrapMode wrap;
};

// The table's clips by slot, each named prefix + its row's name; a slot no
// row names stays empty.
template <std::size_t N>
std::array<ClipPtr, N> clipTable(std::string_view prefix, std::initializer_list<ClipRow> rows) {
    std::array<ClipPtr, N> clips{};
    for (const ClipRow& r : rows) {
        if (r.slot < N) clips[r.slot] = makeClip(std::string(prefix) + r.name, r.length, r.wrap);
    }
    return clips;
}

// Puts the table's clip into every empty slot; what the scene gave stays. A
// list shorter than the table grows to its size first.
template <class Slots, std::size_t N>
void fillEmptySlots(Slots& slots, const std::array<ClipPtr, N>& table) {
    if constexpr (requires { slots.resize(N); }) {
        if (slots.size() < N) slots.resize(N);
    }
    for (std::size_t i = 0; i < N && i < slots.size(); ++i) {
        if (!slots[i]) slots[i] = table[i];
    }
}

}  // namespace mvz
