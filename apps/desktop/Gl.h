// OpenGL through GLEW; include this instead of GL headers directly.
#pragma once

#include <GL/glew.h>
