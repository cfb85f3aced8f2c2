#pragma once
// The live actors of a list that weapons can strike, in list order.

#include <memory>
#include <vector>

#include "actors/Actor.h"

template <class Visit>
void forEachTarget(const std::vector<std::shared_ptr<Actor>>& actors, Visit&& visit) {
  for (std::size_t i = 0, n = actors.size(); i < n; ++i) {
    Actor& a = *actors[i];
    if (a.dead) continue;
    if (auto* target = dynamic_cast<Target*>(&a)) visit(*target);
  }
}
