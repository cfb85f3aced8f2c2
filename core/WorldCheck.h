#pragma once

// The "--check" run: builds every world of the three branches headless, prints the checker's
// report and returns the number of problems found. Runs before any SDL subsystem starts.
int runWorldCheck();
