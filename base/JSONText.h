#pragma once
// JSON text made readable before parsing: a hand-edited or damaged file may hold bytes that are
// not UTF-8, a surrogate escape without its pair or a number too large for a double (1e400),
// any of which would spoil the whole document.

#include <string>
#include <string_view>

// The text with every ill-formed UTF-8 sequence (each maximal part of one) and every unpaired
// "\uD800"-"\uDFFF" escape inside a string turned into U+FFFD, and every number outside strings
// that a double cannot hold turned into null (a missing value to the readers); everything else
// is unchanged.
std::string readableJSON(std::string_view text);
