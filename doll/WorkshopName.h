#pragma once
// The doll's name as the child types it, counted in user-perceived characters (grapheme
// clusters), so that an accented letter or an emoji counts as one and is erased whole.

#include <string>
#include <string_view>

namespace WorkshopName {

inline constexpr int maxCharacters = 12;

// The first `count` characters of the text (all of it when shorter).
std::string prefix(std::string_view text, int count);
// The text without its last character; empty stays empty.
std::string withoutLast(std::string_view text);

}  // namespace WorkshopName
