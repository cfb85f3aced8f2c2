#pragma once
// The actors of one kind in a built level, in list order.

#include <memory>
#include <vector>

#include "worlds/Level.h"

template <class T>
std::vector<std::shared_ptr<T>> actorsOf(const Level& level) {
  std::vector<std::shared_ptr<T>> found;
  for (auto& a : level.actors)
    if (auto t = std::dynamic_pointer_cast<T>(a)) found.push_back(t);
  return found;
}
