#pragma once
// The text of a point from which seeded details are drawn: each component in the shortest form
// that reads back as the same float, always with a fractional part, or in exponent form when
// tiny or huge, after the name of a vector type. Part of every seeded layout: changing it moves
// island lumps, decorations and the cracks of rocks.

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

std::string floatText(float v);
std::string positionText(glm::vec3 p, std::string_view typeName = "vec3");
