#pragma once
// JSON text made readable before parsing: a hand-edited or damaged file may hold bytes that are
// not UTF-8 or a surrogate escape without its pair, which would spoil the whole document.

#include <string>
#include <string_view>

// The text with every ill-formed UTF-8 sequence (each maximal part of one) and every unpaired
// "\uD800"-"\uDFFF" escape inside a string turned into U+FFFD; everything else is unchanged.
std::string withReplacementCharacters(std::string_view text);
