/*
 * Converts text to numbers with std::from_chars, which ignores the user's locale, and cuts lists
 * into pieces. parseFloat and parseDouble share parseFinite, which demands that the whole text be
 * used up and asks tooLarge to tell overflow from underflow when the value is out of range.
 */
#include "base/NumberText.h"

#include <charconv>
#include <algorithm>
#include <cmath>

namespace {

// For a well-formed decimal that lies out of range: whether it is too large rather than too small,
// from the power of ten of its first significant digit.
bool tooLarge(std::string_view text) {
  // Reads text[0] unchecked: parseFinite has already ruled out empty text.
  std::size_t i = text[0] == '-' ? 1 : 0;
  long long digitsBeforePoint = 0, digitIndex = 0, firstSignificant = -1;
  bool afterPoint = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      afterPoint = true;
      continue;
    }
    if (firstSignificant < 0 && text[i] != '0') firstSignificant = digitIndex;
    ++digitIndex;
    if (!afterPoint) ++digitsBeforePoint;
  }
  long long exponent = 0;
  if (i < text.size()) {
    ++i;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+') ++i;
    // The cap keeps a very long exponent from overflowing the integer.
    for (; i < text.size(); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000'000'000LL);
    if (negative) exponent = -exponent;
  }
  // "250e400" gives 3 - 1 - 0 + 400 = 402, too large; "0.001e-400" gives 1 - 1 - 3 - 400 = -403,
  // too small.
  return firstSignificant >= 0 && digitsBeforePoint - 1 - firstSignificant + exponent > 0;
}

template <class T>
std::optional<T> parseFinite(std::string_view text) {
  // from_chars takes no "+", which the standard conversion does.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  const char* const end = text.data() + text.size();
  T value{};
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // Checked before the error code, so "1e999x" is refused for its tail and never reaches the range
  // test.
  if (ptr != end) return std::nullopt;
  // Too small to represent rounds to zero; too large is no finite number.
  if (ec == std::errc::result_out_of_range) return tooLarge(text) ? std::nullopt : std::optional<T>(T{0});
  // from_chars itself accepts "inf" and "nan"; the finite test turns them away.
  if (ec != std::errc{} || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<float> parseFloat(std::string_view text) { return parseFinite<float>(text); }
std::optional<double> parseDouble(std::string_view text) { return parseFinite<double>(text); }

std::optional<std::int64_t> parseInteger(std::string_view text) {
  const bool signed_ = !text.empty() && (text[0] == '+' || text[0] == '-');
  if (signed_ && (text.size() < 2 || text[1] < '0' || text[1] > '9')) return std::nullopt;
  if (!signed_ && (text.empty() || text[0] < '0' || text[0] > '9')) return std::nullopt;
  // from_chars takes no "+"; the checks above made sure a digit follows, so "+-5" cannot slip
  // through as -5.
  if (text[0] == '+') text.remove_prefix(1);
  const char* const end = text.data() + text.size();
  std::int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

std::vector<std::string_view> splitDroppingEmpty(std::string_view text, char separator) {
  // The pieces are views into the caller's text and must not outlive it.
  std::vector<std::string_view> pieces;
  while (true) {
    const auto at = text.find(separator);
    // Without a further separator, at is npos and the piece is all that remains, so "a,,b" gives
    // "a" and "b".
    const auto piece = text.substr(0, at);
    if (!piece.empty()) pieces.push_back(piece);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return pieces;
}
