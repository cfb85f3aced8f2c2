/*
 * Turns a sky image into the light it casts, for diffuse and for glossy surfaces. The image is
 * first reduced to one linear colour per row, so the sky counts as the same all round the vertical
 * and depends on height alone. Directions sampled over the sphere then feed both results: a
 * quadratic in the normal's height, and a table by height and roughness. table() keeps both until
 * another image is passed.
 */
#include "engine/render/SkyLight.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/LinearLight.h"

namespace eng {
namespace {

constexpr float pi = 3.14159265358979f;

// Mean linear colour of each image row (premultiplied alpha is taken as drawn over black).
std::vector<glm::vec3> rowColors(const Image& image) {
  std::vector<glm::vec3> rows(static_cast<size_t>(image.height), glm::vec3(0.0f));
  for (int y = 0; y < image.height; ++y) {
    glm::vec3 sum(0.0f);
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.pixel(x, y);
      sum += glm::vec3(linearFromSRGB(p[0] / 255.0f), linearFromSRGB(p[1] / 255.0f), linearFromSRGB(p[2] / 255.0f));
    }
    // The mean is taken after linearising, as light adds up linearly; the image must have a width
    // above 0.
    rows[static_cast<size_t>(y)] = sum / float(image.width);
  }
  return rows;
}

// Radiance from a direction of height h (the image's top row is straight up).
glm::vec3 radiance(const std::vector<glm::vec3>& rows, float h) {
  // Row centres lie at half steps: with 4 rows, h = 0 gives v = 0.5 and f = 1.5, an even mix of
  // rows 1 and 2. Clamping h keeps rounding from pushing asin out of its domain.
  const float v = 0.5f - std::asin(std::clamp(h, -1.0f, 1.0f)) / pi;
  const float f = std::clamp(v * float(rows.size()) - 0.5f, 0.0f, float(rows.size() - 1));
  const size_t i = static_cast<size_t>(f);
  const size_t j = std::min(i + 1, rows.size() - 1);
  const float t = f - float(i);
  return rows[i] * (1.0f - t) + rows[j] * t;
}

struct Sample {
  glm::vec3 dir;
  glm::vec3 light;
  float solidAngle;
};

// Sphere directions on a polar grid with their solid angles and the sky's radiance.
std::vector<Sample> sphereSamples(const std::vector<glm::vec3>& rowsOfImage) {
  constexpr int polarSteps = 48, azimuthSteps = 96;
  std::vector<Sample> samples;
  samples.reserve(polarSteps * azimuthSteps);
  for (int i = 0; i < polarSteps; ++i) {
    // Directions go through the middle of their cells, and the solid angles add up to about 4 pi.
    const float theta = (float(i) + 0.5f) / polarSteps * pi;
    const float dTheta = pi / polarSteps;
    for (int j = 0; j < azimuthSteps; ++j) {
      const float phi = (float(j) + 0.5f) / azimuthSteps * 2.0f * pi;
      const glm::vec3 dir(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      samples.push_back({dir, radiance(rowsOfImage, dir.y), std::sin(theta) * dTheta * 2.0f * pi / azimuthSteps});
    }
  }
  return samples;
}

// Gives the constant, linear and quadratic factors of the height. A uniform sky of radiance 1 has
// l0 = k0 * 4 pi, about 3.545, so the constant comes to 1 and the other two vanish.
SkyLight::Diffuse diffuseOf(const std::vector<Sample>& samples) {
  // Zonal harmonics Y00 = k0, Y10 = k1 y, Y20 = k2 (3y² - 1); the cosine lobe scales band l by
  // pi, 2pi/3, pi/4. Divided by pi and gathered by powers of the height.
  constexpr float k0 = 0.282095f, k1 = 0.488603f, k2 = 0.315392f;
  glm::vec3 l0(0.0f), l1(0.0f), l2(0.0f);
  for (const Sample& s : samples) {
    const float y = s.dir.y;
    l0 += s.light * (k0 * s.solidAngle);
    l1 += s.light * (k1 * y * s.solidAngle);
    l2 += s.light * (k2 * (3.0f * y * y - 1.0f) * s.solidAngle);
  }
  return {k0 * l0 - 0.25f * k2 * l2, (2.0f / 3.0f) * k1 * l1, 0.75f * k2 * l2};
}

std::vector<float> tabulateFrom(const std::vector<glm::vec3>& rowsOfImage, const std::vector<Sample>& samples) {
  constexpr int columns = SkyLight::columns, rows = SkyLight::rows, roughnessLevels = SkyLight::roughnessLevels;
  std::vector<float> table(static_cast<size_t>(columns * rows * 4), 0.0f);
  for (int c = 0; c < columns; ++c) {
    const float h = -1.0f + 2.0f * float(c) / float(columns - 1);
    // Any azimuth would do, as the samples' light depends on height alone.
    const glm::vec3 n(std::sqrt(std::max(0.0f, 1.0f - h * h)), h, 0.0f);
    for (int r = 0; r < rows; ++r) {
      glm::vec3 value(0.0f);
      // A mirror reads the rows directly; so narrow a lobe would slip between the samples.
      if (r == 0) {
        value = radiance(rowsOfImage, h);
      } else {
        // A normalised lobe about the reflected direction, as wide as the GGX lobe.
        const float rough = float(r) / float(roughnessLevels - 1);
        // Roughness 0.5 gives alpha 0.25 and power 30; roughness 1 gives power 0, an even
        // hemisphere. The floor of 0.02 caps the power at 4998.
        const float alpha = std::max(rough * rough, 0.02f);
        const float power = 2.0f / (alpha * alpha) - 2.0f;
        float weight = 0.0f;
        for (const Sample& s : samples) {
          const float d = glm::dot(n, s.dir);
          if (d <= 0.0f) continue;
          const float w = std::pow(d, power) * s.solidAngle;
          value += s.light * w;
          weight += w;
        }
        // Dividing by the gathered weight lets a uniform sky keep its colour at any roughness.
        if (weight > 0.0f) value /= weight;
      }
      float* out = &table[static_cast<size_t>((r * columns + c) * 4)];
      out[0] = value.r;
      out[1] = value.g;
      out[2] = value.b;
      out[3] = 1.0f;
    }
  }
  return table;
}

}  // namespace

SkyLight::Diffuse SkyLight::diffuseTerms(const Image& image) { return diffuseOf(sphereSamples(rowColors(image))); }

std::vector<float> SkyLight::tabulate(const Image& image) {
  const std::vector<glm::vec3> rowsOfImage = rowColors(image);
  return tabulateFrom(rowsOfImage, sphereSamples(rowsOfImage));
}

SkyLight::~SkyLight() {
  if (texture) glDeleteTextures(1, &texture);
}

// Returns 0 without an image and leaves the earlier terms as they were. Otherwise the terms and
// the texture are renewed together, so they describe the same sky.
GLuint SkyLight::table(const std::shared_ptr<const Image>& image) {
  if (!image || image->empty()) return 0;
  // The image is known by its pointer, so changed pixels in the same object go unnoticed. An
  // expired source locks to null and never matches, even if a new image reuses the address.
  if (texture && source.lock() == image) return texture;
  const std::vector<glm::vec3> rowsOfImage = rowColors(*image);
  const std::vector<Sample> samples = sphereSamples(rowsOfImage);
  const std::vector<float> values = tabulateFrom(rowsOfImage, samples);
  terms = diffuseOf(samples);
  // The texture name is kept across images, so a handle returned earlier shows the new sky.
  if (!texture) glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, columns, rows, 0, GL_RGBA, GL_FLOAT, values.data());
  // Only level 0 exists, and the default minifying filter would need mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  source = image;
  return texture;
}

}  // namespace eng
