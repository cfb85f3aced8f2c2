#pragma once
// Strict number reading for launch options and input scripts: the whole text must be one finite
// decimal number. Spaces, "nan", "inf", hex floats and out-of-range values are no numbers.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);
// An optional sign and at least one decimal digit, within the signed 64-bit range.
std::optional<std::int64_t> parseInteger(std::string_view text);

// The pieces between separators, empty ones dropped.
std::vector<std::string_view> splitDroppingEmpty(std::string_view text, char separator);
