/*
 * Hands out shots through one index that moves past a shot as it is given.
 */
#include "core/ShotSchedule.h"

std::optional<ShotSchedule::Due> ShotSchedule::due(double clock) {
    if (index >= shots.size() || shots[index].time > clock) return std::nullopt;
    const LaunchOptions::Shot& shot = shots[index++];
    return Due{shot.path, index == shots.size()};
}
