#pragma once
// The text of a point from which seeded details are drawn: each component in the shortest form
// that reads back as the same float, always with a fractional part, or in exponent form when
// tiny or huge. Part of every seeded layout: changing it moves island lumps and decorations.

#include <string>

#include <glm/vec3.hpp>

std::string floatText(float v);
std::string positionText(glm::vec3 p);
