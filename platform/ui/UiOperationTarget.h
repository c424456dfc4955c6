#pragma once
// What a button's press reaches: a component that runs operations by name.

#include <optional>
#include <string_view>

namespace mvz {

class UiOperationTarget {
public:
    virtual ~UiOperationTarget() = default;
    // Runs the named operation with the button's argument, if it has one.
    // False when this target has no operation of that name.
    virtual bool runUiOperation(std::string_view name, std::optional<int> argument) = 0;
};

}  // namespace mvz
