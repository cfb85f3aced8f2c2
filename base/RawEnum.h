#pragma once
// Content enumerations whose cases are their own keys: raw text, parsing and the list of cases.
// An enumeration takes part by specialising RawNames with its case names in case order; its
// cases must be numbered 0, 1, 2, ... in that same order.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

template <class E>
struct RawNames;

template <class E>
concept RawEnum = requires {
  RawNames<E>::value;
};

template <RawEnum E>
inline constexpr std::size_t caseCount = RawNames<E>::value.size();

template <RawEnum E>
inline constexpr std::array<E, caseCount<E>> allCases = [] {
  std::array<E, caseCount<E>> cases{};
  for (std::size_t i = 0; i < cases.size(); ++i) cases[i] = static_cast<E>(i);
  return cases;
}();

template <RawEnum E>
constexpr std::size_t caseIndex(E e) {
  return static_cast<std::size_t>(e);
}

template <RawEnum E>
constexpr std::string_view rawValue(E e) {
  return RawNames<E>::value[caseIndex(e)];
}

// Exact, case-sensitive match of a raw value; anything else is no case.
template <RawEnum E>
constexpr std::optional<E> fromRaw(std::string_view text) {
  for (std::size_t i = 0; i < caseCount<E>; ++i)
    if (RawNames<E>::value[i] == text) return static_cast<E>(i);
  return std::nullopt;
}
