#pragma once
#include <cstdint>

namespace eng {

// SDL's joystick instance id: stable for the life of one connection, never reused.
using PadId = std::int32_t;

}  // namespace eng
