#pragma once
// The sky's cloud noise, made once: a tiling texture lets the sky shader read
// its clouds with two lookups instead of computing octaves of noise per pixel.

#include "engine/render/gl/gl.h"

namespace engine::render {

GLuint createCloudNoiseTexture();

}  // namespace engine::render
