/*
 * Picks fixed or scientific notation by magnitude and lets std::to_chars find the digits;
 * positionText joins three such numbers behind the type name.
 */
#include "base/PositionText.h"

#include <charconv>
#include <cmath>

std::string floatText(float v) {
  char buf[64];
  const float m = std::fabs(v);
  const bool exponent = (m != 0.0f && m < 0.0001f) || m >= 16777216.0f;
  const auto r =
      std::to_chars(buf, buf + sizeof buf, v, exponent ? std::chars_format::scientific : std::chars_format::fixed);
  std::string s(buf, r.ptr);
  // Fixed notation writes 2.0f as "2"; this turns it into "2.0".
  if (!exponent && s.find('.') == std::string::npos) s += ".0";
  return s;
}

std::string positionText(glm::vec3 p, std::string_view typeName) {
  return std::string(typeName) + "(" + floatText(p.x) + ", " + floatText(p.y) + ", " + floatText(p.z) + ")";
}
