#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/app/App.h"
#include "engine/draw/Image.h"

// A window of that many points that opens without taking the focus, however small.
eng::WindowOptions testWindow(int width, int height);

// Draws frames through the real app loop in a window of the given size (headless under the
// offscreen video driver) and reads the last one back.
eng::Image renderFrame(const eng::FrameContent& content, int width, int height, bool multisample = true,
                       eng::FrameStats* stats = nullptr);

// sRGB channel values of a pixel, averaged over a small square around it.
glm::vec3 pixelAt(const eng::Image& image, glm::vec2 at, int radius = 1);
float luminance(glm::vec3 c);
