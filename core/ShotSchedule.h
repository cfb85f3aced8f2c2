#pragma once
// The screenshots of the shot option: taken at their game-clock times, in command-line order, at
// most one per frame. A shot whose time has come waits for the ones listed before it.

#include <optional>
#include <string>
#include <vector>

#include "core/LaunchOptions.h"

class ShotSchedule {
public:
    struct Due {
        std::string path;
        bool last = false;  // the process ends after this one
    };

    explicit ShotSchedule(std::vector<LaunchOptions::Shot> shots) : shots(std::move(shots)) {}

    // Once per frame with the game clock: the shot to take now, if one is due.
    std::optional<Due> due(double clock);
    bool empty() const { return shots.empty(); }

private:
    std::vector<LaunchOptions::Shot> shots;
    size_t index = 0;
};
