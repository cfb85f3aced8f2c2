/*
 * Cuts names at grapheme boundaries found by ICU. prefix and withoutLast each open a Boundaries
 * over the text, check ok(), and cut at the byte offset it returns; if ICU could not open, they
 * count bytes instead. The iterator reads the caller's text in place, so that text must outlive
 * the Boundaries object.
 */
#include "doll/WorkshopName.h"

#include <memory>

#include <unicode/ubrk.h>
#include <unicode/utext.h>

namespace WorkshopName {

namespace {

// Character boundaries of UTF-8 text, as byte offsets.
class Boundaries {
public:
  explicit Boundaries(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    utext_ = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    // ICU calls return at once when status already holds a failure, so one check after both is
    // enough.
    iterator_ = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    if (U_SUCCESS(status)) ubrk_setUText(iterator_, utext_, &status);
    ok_ = U_SUCCESS(status);
  }
  ~Boundaries() {
    if (iterator_) ubrk_close(iterator_);
    if (utext_) utext_close(utext_);
  }
  Boundaries(const Boundaries&) = delete;
  Boundaries& operator=(const Boundaries&) = delete;

  bool ok() const { return ok_; }
  // The offset after `count` characters from the start, or the end when there are fewer.
  std::size_t after(int count) {
    // An "e" followed by a combining accent takes three bytes, so after(1) gives 3; a count of 0
    // or empty text gives 0.
    int32_t at = ubrk_first(iterator_);
    for (int i = 0; i < count; ++i) {
      const int32_t next = ubrk_next(iterator_);
      if (next == UBRK_DONE) break;
      at = next;
    }
    return static_cast<std::size_t>(at);
  }
  // The offset where the last character starts.
  std::size_t lastStart() {
    const int32_t end = ubrk_last(iterator_);
    // Steps back from the end set by ubrk_last; on empty text there is no earlier boundary, and
    // end, 0, is returned.
    const int32_t before = ubrk_previous(iterator_);
    return static_cast<std::size_t>(before == UBRK_DONE ? end : before);
  }

private:
  UText* utext_ = nullptr;
  UBreakIterator* iterator_ = nullptr;
  bool ok_ = false;
};

}  // namespace

std::string prefix(std::string_view text, int count) {
  Boundaries b(text);
  if (!b.ok()) return std::string(text.substr(0, static_cast<std::size_t>(count)));
  return std::string(text.substr(0, b.after(count)));
}

std::string withoutLast(std::string_view text) {
  // Keeps size() - 1 below from wrapping around.
  if (text.empty()) return {};
  Boundaries b(text);
  if (!b.ok()) return std::string(text.substr(0, text.size() - 1));
  return std::string(text.substr(0, b.lastStart()));
}

}  // namespace WorkshopName
