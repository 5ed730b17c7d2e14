#pragma once
// GLSL sources, written to compile both as GLSL 3.30 core and as GLSL ES 3.00
// (no implicit int-float conversions, explicit precision in the prelude).

namespace engine::render::shaders {

// Attribute locations shared by every mesh draw.
enum Attribute { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kModel0 = 4 };

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSkyCompositeFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
extern const char* const kPostVertex;
extern const char* const kPostFragment;

}  // namespace engine::render::shaders
