#include "base/JSONText.h"

#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

bool within(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// Well-formed UTF-8: the range of the second byte depends on the first (no overlong forms, no
// surrogates, nothing above U+10FFFF); later bytes are 80..BF.
std::string validUTF8(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    const auto lead = static_cast<unsigned char>(in[i]);
    if (lead < 0x80) {
      out += in[i++];
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (within(lead, 0xC2, 0xDF))
      length = 2;
    else if (lead == 0xE0)
      length = 3, low = 0xA0;
    else if (lead == 0xED)
      length = 3, high = 0x9F;
    else if (within(lead, 0xE1, 0xEF))
      length = 3;
    else if (lead == 0xF0)
      length = 4, low = 0x90;
    else if (within(lead, 0xF1, 0xF3))
      length = 4;
    else if (lead == 0xF4)
      length = 4, high = 0x8F;
    std::size_t end = i + 1;
    while (length > 0 && end < i + length && end < in.size() &&
           within(static_cast<unsigned char>(in[end]), end == i + 1 ? low : 0x80, end == i + 1 ? high : 0xBF))
      ++end;
    if (length > 0 && end == i + length)
      out.append(in.substr(i, length));
    else
      out += replacement;
    i = end;
  }
  return out;
}

// The code unit of a "\uXXXX" escape starting at `at`.
std::optional<unsigned> escapeAt(std::string_view text, std::size_t at) {
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return std::nullopt;
  unsigned unit = 0;
  for (std::size_t k = at + 2; k < at + 6; ++k) {
    const char c = text[k];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return std::nullopt;
    unit = unit * 16 + static_cast<unsigned>(digit);
  }
  return unit;
}

bool isHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The escape at `at` inside a string, appended to `out`; answers its length. A high surrogate
// escape keeps its low partner; any other surrogate escape becomes "\ufffd".
std::size_t appendEscape(std::string_view in, std::size_t at, std::string& out) {
  const auto unit = escapeAt(in, at);
  if (!unit) {  // another escape: copied whole, so an escaped quote does not end the string
    out.append(in.substr(at, 2));
    return 2;
  }
  if (isHighSurrogate(*unit)) {
    if (const auto next = escapeAt(in, at + 6); next && isLowSurrogate(*next)) {
      out.append(in.substr(at, 12));
      return 12;
    }
  }
  out.append(isHighSurrogate(*unit) || isLowSurrogate(*unit) ? "\\ufffd" : in.substr(at, 6));
  return 6;
}

// Read as the parser does, in the "C" locale whatever the user's: beyond a double's range is
// infinite (a number too small merely becomes zero, which the parser accepts).
bool beyondDouble(std::string_view number) {
  static const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t{});
  const std::string text(number);
  char* end = nullptr;
  const double value = strtod_l(text.c_str(), &end, plain);
  return end == text.c_str() + text.size() && std::isinf(value);
}

// One pass over the text: escapes inside strings are mended, numbers outside them that a double
// cannot hold become null.
std::string mendedTokens(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  bool inString = false;
  std::size_t i = 0;
  while (i < in.size()) {
    const char c = in[i];
    if (inString && c == '\\') {
      i += appendEscape(in, i, out);
      continue;
    }
    if (!inString && (c == '-' || (c >= '0' && c <= '9'))) {
      const std::size_t end = std::min(in.find_first_not_of("0123456789+-.eE", i), in.size());
      const std::string_view number = in.substr(i, end - i);
      out += beyondDouble(number) ? std::string_view("null") : number;
      i = end;
      continue;
    }
    if (c == '"') inString = !inString;
    out += c;
    ++i;
  }
  return out;
}

}  // namespace

std::string readableJSON(std::string_view text) { return mendedTokens(validUTF8(text)); }
