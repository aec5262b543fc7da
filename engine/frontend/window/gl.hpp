// The OpenGL entry points the window draws with: desktop GL 3.3 core through GLEW, or OpenGL ES 3.0
// (WebGL 2) in the browser, where the functions are the page's own and need no loader.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif
