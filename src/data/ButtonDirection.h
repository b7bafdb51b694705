#pragma once
// Which side of the screen holds the item buttons in play; the save record keeps it as its integer.

#include <cstdint>

namespace contrail {

enum class BUTTON_DIRECTION : std::int32_t { RIGHT = 0, LEFT = 1 };

}  // namespace contrail
