#pragma once
// The GL ES 3.0 entry points, from the system's headers (desktop Mesa or emscripten's WebGL2).
#include <GLES3/gl3.h>
