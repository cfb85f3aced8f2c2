#include "core/WorldCheck.h"

#include <cstdio>

// No world can be built yet, so nothing can be checked: that is reported as a failure.
int runWorldCheck() {
    std::printf("no hay mundos para comprobar\n");
    return 1;
}
