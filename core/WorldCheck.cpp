#include "core/WorldCheck.h"

#include <cstdio>

// Until the world checker is part of the program nothing is checked, and that is a failure.
int runWorldCheck() {
    std::printf("no se pudo comprobar los mundos: falta el comprobador\n");
    return 1;
}
