// The OpenGL functions the renderer and the graphics call: OpenGL 3.3 core through libepoxy on the desktop;
// OpenGL ES 3.0 in a browser, where Emscripten maps the same calls onto WebGL 2.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
