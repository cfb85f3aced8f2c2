/*
 * Finds the voice ids that C++ sources name, by matching text instead of compiling. Each file is
 * first lexed into code with its strings blanked, and the texts are kept beside it by position.
 * The scan then matches calls and their brackets on the blanked code and looks up which texts fall
 * inside. Results from all files gather in one AskedLines, whose sets absorb repeats.
 */
#include "tests/sound/AskedLines.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Literal {
  std::size_t at;  // where its blanked quotes stand in the code
  std::string text;
};

// A source with comments and preprocessor lines removed and every string literal blanked to "",
// so that parentheses can be matched; the literals are kept aside.
struct Lexed {
  std::string code;
  std::vector<Literal> literals;
};

Lexed lex(const std::string& src) {
  Lexed out;
  bool lineStart = true;
  std::size_t i = 0;
  // Gives a null character outside the text. At i = 0 the caller's i - 1 wraps to the largest
  // size_t, which also counts as outside.
  const auto at = [&](std::size_t k) { return k < src.size() ? src[k] : '\0'; };
  while (i < src.size()) {
    const char c = src[i];
    // The skip stops on the newline without consuming it, so the main loop copies it and sets
    // lineStart again. A backslash before the newline carries the directive on to the next line.
    if (lineStart && c == '#') {
      while (i < src.size() && !(src[i] == '\n' && at(i - 1) != '\\')) ++i;
      continue;
    }
    if (c == '/' && at(i + 1) == '/') {
      while (i < src.size() && src[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && at(i + 1) == '*') {
      const auto end = src.find("*/", i + 2);
      i = end == std::string::npos ? src.size() : end + 2;
      out.code += ' ';
      continue;
    }
    // A quote after a digit or letter separates digits (1'000).
    if (c == '"' || (c == '\'' && !std::isalnum(static_cast<unsigned char>(at(i - 1))))) {
      std::string text;
      // An escape keeps only the character after the backslash, so an escaped quote does not end
      // the literal.
      for (++i; i < src.size() && src[i] != c; ++i) {
        if (src[i] == '\\') ++i;
        if (i < src.size()) text += src[i];
      }
      ++i;
      if (c == '"') out.literals.push_back({out.code.size(), text});
      // Character literals are blanked too, though not kept: a '(' inside one would otherwise
      // upset the bracket count.
      out.code += std::string(2, c);
      lineStart = false;
      continue;
    }
    out.code += c;
    if (c == '\n')
      lineStart = true;
    else if (c != ' ' && c != '\t')
      lineStart = false;
    ++i;
  }
  return out;
}

// Accepts mundo, mundo.playa and mundo.*, but not "mundo." with nothing after its dot, nor a text
// with a capital or a space.
bool idShaped(const std::string& text) {
  static const std::regex id(R"([a-z][a-z0-9]*(\.[a-z0-9]+)*(\.\*)?)");
  return std::regex_match(text, id);
}

// Dotted texts that are not lines: file names and the names of the work queues.
bool otherName(const std::string& text) {
  static const std::regex file(R"(.*\.(txt|json|svg|m4a|png|wav))");
  return text.starts_with("dovidu.") || std::regex_match(text, file);
}

// Where the bracket at `open` closes.
std::size_t closing(const std::string& code, std::size_t open) {
  const char in = code[open], out = in == '(' ? ')' : ']';
  int depth = 0;
  // Counts only its own kind of bracket. In say(f(1)) from index 3 the depth goes 1, 2, 1, 0 and
  // the answer is 8; a bracket left open gives the end of the code.
  for (std::size_t k = open; k < code.size(); ++k) {
    if (code[k] == in) ++depth;
    if (code[k] == out && --depth == 0) return k;
  }
  return code.size();
}

struct Span {
  std::size_t open, close;
  std::string callee;
};

// The bracketed arguments of every match of `call`, a pattern that ends at the opening bracket.
std::vector<Span> arguments(const std::string& code, const std::regex& call) {
  std::vector<Span> out;
  for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m) {
    const auto open = static_cast<std::size_t>(m->position() + m->length() - 1);
    out.push_back({open, closing(code, open), (*m)[1]});
  }
  return out;
}

void scan(const std::string& src, bool guide, AskedLines& out) {
  const Lexed lexed = lex(src);
  const std::string& code = lexed.code;
  static const std::regex speaks(R"(\b(say|succeed|hint|needs)\s*\(|Hint>\s*\()");
  // With calls nested in calls a text counts for each: in say(needs("llave")) it goes to both ids
  // and neededKeys.
  for (const Span& call : arguments(code, speaks))
    for (const auto& l : lexed.literals)
      if (l.at > call.open && l.at < call.close && idShaped(l.text))
        (call.callee == "needs" ? out.neededKeys : out.ids).insert(l.text);
  static const std::regex prefix(R"([a-z][a-z0-9]*(\.[a-z0-9]+)*\.)");
  for (const auto& l : lexed.literals) {
    if (guide && idShaped(l.text) && l.text.find('.') != std::string::npos && !otherName(l.text))
      out.ids.insert(l.text);
    if (!std::regex_match(l.text, prefix)) continue;
    // Steps over the two blanked quotes, then over spaces, newlines and closing brackets, so that
    // std::string("mundo.") + world counts as a prefix.
    std::size_t k = l.at + 2;
    while (k < code.size() && (code[k] == ' ' || code[k] == '\n' || code[k] == ')')) ++k;
    if (k < code.size() && code[k] == '+') out.prefixes.insert(l.text);
  }
}

}  // namespace

AskedLines scanAskedLines(const fs::path& sourceDir) {
  AskedLines out;
  for (const char* folder : {"actors", "base", "camera", "collision", "controllers", "core", "doll", "guide", "hud",
                             "player", "save", "sound", "workshop", "worlds"}) {
    // Throws when a folder does not exist, so a renamed folder cannot quietly shrink the result.
    for (const auto& entry : fs::recursive_directory_iterator(sourceDir / folder)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      scan(text.str(), folder == std::string_view("guide"), out);
    }
  }
  return out;
}
