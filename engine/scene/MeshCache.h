#pragma once
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Geometry.h"

namespace eng {

// The exact inputs a mesh is built from, as raw bits: two keys are equal only when every value
// is the same to the bit, so equal keys always build equal meshes.
class MeshKey {
public:
  explicit MeshKey(PrimitiveKind kind) { add(static_cast<std::int32_t>(kind)); }
  MeshKey& add(float v) { return raw(std::bit_cast<std::uint32_t>(v)); }
  MeshKey& add(double v) { return raw(std::bit_cast<std::uint64_t>(v)); }
  MeshKey& add(std::int32_t v) { return raw(v); }
  const std::string& bytes() const { return bytes_; }

private:
  template <typename T>
  MeshKey& raw(T v) {
    bytes_.append(reinterpret_cast<const char*>(&v), sizeof v);
    return *this;
  }
  std::string bytes_;
};

// A fresh geometry (no materials) over the mesh `make` builds for this key, shared with every
// geometry still alive that was made for the same key; `make` runs only when there is none.
// Meshes are held weakly, so a mesh lives as long as a geometry uses it. Safe from any thread.
std::shared_ptr<Geometry> sharedGeometry(const MeshKey& key, const std::function<std::shared_ptr<Geometry>()>& make);

}  // namespace eng
