#pragma once
// The crescent smile of the guide's characters: the fairy's and, larger, the wind's.

#include "engine/draw/Path2D.h"

// A closed crescent in the face plane: an arc of radius r around the origin from 200° to 340°,
// back along an arc of radius 0.85 r around (0, 0.35 r); flatness 0.01.
eng::Path2D smilePath(double r);
