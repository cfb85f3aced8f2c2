/*
 * Hands the checker's result back to main, where zero means success.
 */
#include "core/WorldCheck.h"

#include "worlds/Checker.h"

int runWorldCheck() { return Worlds::check(); }
