#pragma once
// The one way into OpenGL: libepoxy resolves the 3.3 core entry points, and must come before any
// SDL GL header.
#include <epoxy/gl.h>
