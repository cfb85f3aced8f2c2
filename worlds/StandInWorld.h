#pragma once
// Until a world has its own builder: a start island with the spawn, a few coins, the world's four
// friends and the goal star, so that every world can be entered, completed and left.

class Level;

void buildStandInWorld(Level& level);
