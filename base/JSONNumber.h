#pragma once
// Reading whole numbers from JSON however they were written (12, 12.0, 1.2e1).

#include <cstdint>
#include <optional>

#include <nlohmann/json_fwd.hpp>

// A whole number within the signed 64-bit range; none for fractions, other types or overflow.
std::optional<std::int64_t> jsonWholeNumber(const nlohmann::json& value);
