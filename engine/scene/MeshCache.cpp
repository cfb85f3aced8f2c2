#include "engine/scene/MeshCache.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace eng {

namespace {

struct Entry {
  std::weak_ptr<const Mesh> mesh;
  PrimitiveParams params;
  std::weak_ptr<const Mesh> coarse;  // every geometry holding the mesh holds this as well
  float coarseError = 0.0f;

  std::shared_ptr<Geometry> geometry() const {
    auto m = mesh.lock();
    if (!m) return nullptr;
    auto g = Geometry::make(std::move(m), params);
    g->coarse = coarse.lock();
    g->coarseError = g->coarse ? coarseError : 0.0f;
    return g;
  }
};

struct Cache {
  std::mutex lock;
  std::unordered_map<std::string, Entry> entries;
  std::size_t sweepAt = kMinSweep;
  static constexpr std::size_t kMinSweep = 1024;

  // Drops the entries whose mesh died, once the table has doubled since the last sweep.
  void sweepIfGrown() {
    if (entries.size() < sweepAt) return;
    std::erase_if(entries, [](const auto& e) { return e.second.mesh.expired(); });
    sweepAt = std::max(kMinSweep, 2 * entries.size());
  }
};

Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

std::shared_ptr<Geometry> sharedGeometry(const MeshKey& key, const std::function<std::shared_ptr<Geometry>()>& make) {
  Cache& c = cache();
  {
    std::lock_guard<std::mutex> hold(c.lock);
    auto it = c.entries.find(key.bytes());
    if (it != c.entries.end()) {
      if (auto g = it->second.geometry()) return g;
    }
  }
  // Built outside the lock, so threads building other meshes do not wait.
  auto made = make();
  std::lock_guard<std::mutex> hold(c.lock);
  auto [it, added] = c.entries.try_emplace(key.bytes());
  if (!added) {
    // Another thread built the same mesh meanwhile: share the one it keeps.
    if (auto g = it->second.geometry()) return g;
  }
  it->second = Entry{made->mesh, made->params, made->coarse, made->coarseError};
  if (added) c.sweepIfGrown();
  return made;
}

}  // namespace eng
