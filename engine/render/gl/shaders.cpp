/*
 * Holds the GLSL source of the renderer's passes as string constants, from lit meshes and the sky
 * to the final copy to the screen. LIGHT_UNIFORMS and COLOR_HELPERS are pasted in by string
 * concatenation, so per-vertex and per-pixel lighting run the same functions. The sources test
 * VERTEX_LIGHTING, TEXTURED, SHADOWS, CLOUDS and SAME_SIZE, and use MAX_LIGHTS, without defining
 * them; a prelude must supply these and the #version line. Lit vertex outputs and fragment inputs
 * sit under the same conditions, so both stages need the same switch values. Lit colour passes
 * through shoulder, toDisplay and fog in that order. kSkyVertex feeds vRay to both sky fragment
 * shaders.
 */
#include "engine/render/gl/shaders.h"

namespace engine::render::shaders {

// Light shared by both lighting paths: the sky's ambient, the sun and the
// nearest point and spot lights (diffuse; the specular part is per pixel only).
#define LIGHT_UNIFORMS                                                                                        \
    "uniform vec3 uEye;\n"                                                                                    \
    "uniform vec3 uSunDir;\n"        /* toward the sun */                                                     \
    "uniform vec3 uSunColor;\n"      /* linear, times intensity */                                            \
    "uniform vec3 uAmbient;\n"       /* linear, from the sky above */                                         \
    "uniform vec3 uAmbientGround;\n" /* linear, bounced from the ground below */                              \
    "uniform int uLightCount;\n"                                                                              \
    "uniform vec4 uLightPos[MAX_LIGHTS];\n"   /* position, range */                                           \
    "uniform vec4 uLightColor[MAX_LIGHTS];\n" /* linear colour times intensity, cos outer cone (-2: point) */ \
    "uniform vec4 uLightDir[MAX_LIGHTS];\n"   /* spot direction, cos inner cone */                            \
    "uniform vec4 uFog;\n"                    /* density, fade start, fade end, on */                         \
    "uniform vec4 uSurface;\n"                /* lit (0/1), smoothness, metallic, double-sided (0/1) */       \
    "uniform vec2 uSpecular;\n"               /* Blinn-Phong exponent, its scale (0: no highlight) */         \
    "float lightFalloff(int i, vec3 world, out vec3 l) {\n"                                                   \
    "    vec3 d = uLightPos[i].xyz - world;\n"                                                                \
    "    float range = uLightPos[i].w;\n"                                                                     \
    "    float len = length(d);\n"                                                                            \
    "    l = d / max(len, 1e-4);\n"                                                                           \
    "    if (len >= range) return 0.0;\n"                                                                     \
    "    float fall = 1.0 - (len * len) / (range * range);\n"                                                 \
    "    float att = fall * fall / (1.0 + len * len * 0.02);\n"                                               \
    "    if (uLightColor[i].w > -1.5) att *= smoothstep(uLightColor[i].w, uLightDir[i].w, dot(-l, "           \
    "uLightDir[i].xyz));\n"                                                                                   \
    "    return att;\n"                                                                                       \
    "}\n"                                                                                                     \
    "vec3 skyReflection(vec3 n, vec3 v, float smoothness) {\n" /* what a smooth surface mirrors */            \
    "    float f = 1.0 - max(dot(n, v), 0.0);\n"                                                              \
    "    float f2 = f * f;\n"                                                                                 \
    "    float fresnel = 0.04 + 0.96 * f2 * f2 * f;\n"                                                        \
    "    vec3 r = reflect(-v, n);\n"                                                                          \
    "    vec3 env = mix(uAmbientGround, uAmbient * 1.6, smoothstep(-0.25, 0.35, r.y));\n"                     \
    "    return env * (fresnel * smoothness * smoothness);\n"                                                 \
    "}\n"                                                                                                     \
    "float fogAmount(float dist) {\n"                                                                         \
    "    if (uFog.w < 0.5) return 0.0;\n"                                                                     \
    "    float f = uFog.x * dist;\n"                                                                          \
    "    return max(1.0 - exp(-f * f), smoothstep(uFog.y, uFog.z, dist));\n"                                  \
    "}\n"

// Colours are authored as they look on screen; light is added up in linear
// terms and brought back, with a soft shoulder instead of a hard clip. Gamma 2
// rather than 2.2: the same look for a fraction of the cost on a software
// rasteriser or an old phone.
#define COLOR_HELPERS                                                   \
    "vec3 toLinear(vec3 c) { return c * c; }\n"                         \
    "vec3 toDisplay(vec3 c) { return sqrt(max(c, vec3(0.0))); }\n"      \
    "vec3 shoulder(vec3 c) {\n"                                         \
    "    vec3 over = max(c - vec3(0.8), vec3(0.0));\n"                  \
    "    return min(c, vec3(0.8)) + over / (vec3(1.0) + over * 5.0);\n" \
    "}\n"

// Meshes: per-vertex attributes and a per-instance model matrix. Normals go
// through the inverse of the scale so that stretched boxes stay lit right.
//
// With VERTEX_LIGHTING the light is worked out per vertex: our facets are
// flat, so the sun looks the same and the pixels cost a fraction. An
// untextured surface (TEXTURED 0) gets its colour per vertex too, in the sun
// and, with shadows, in the shade, so that a pixel only picks between the two
// and brings the result to the screen; a textured one carries the light to
// the pixels, which multiply it by the texture.
const char* const kLitVertex = "#if VERTEX_LIGHTING\n" LIGHT_UNIFORMS COLOR_HELPERS
                               "#endif\n"
                               R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
uniform vec2 uUvScale;
#if VERTEX_LIGHTING
uniform vec4 uColor;
uniform vec3 uEmission;  // linear
uniform vec3 uFogColor;
#if TEXTURED
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;  // sky, ground and the nearby lights
out vec3 vSun;    // the sun, before its shadow
out vec3 vReflect;  // the sky a smooth surface mirrors
out float vFog;
#else
out vec4 vLit;    // the colour in the sun (linear, past the shoulder), and its alpha
#if SHADOWS
out vec3 vShade;  // the colour out of the sun
#endif
out float vFog;
#endif
#if SHADOWS
out float vDistance;
#endif
#else
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#endif
#if SHADOWS
// The shadow map's projection is orthographic: its coordinates are worked out
// per vertex (pushed off the surface along the normal) and interpolated.
uniform mat4 uShadowMatrix;
uniform vec4 uShadowParams;  // texel size, normal offset, fade start, fade end (distances from the eye)
out vec3 vShadow;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
    vec3 normal = mat3(model) * (aNormal / max(s2, vec3(1e-12)));
#if VERTEX_LIGHTING
    vec3 n = dot(normal, normal) > 1e-12 ? normalize(normal) : vec3(0.0, 1.0, 0.0);
    vec3 light = vec3(1.0), sun = vec3(0.0), reflection = vec3(0.0);
    if (uSurface.x > 0.5) {
        // Paint, glass and chrome mirror the sky above them and the ground below.
        reflection = skyReflection(n, normalize(uEye - world.xyz), uSurface.y);
        light = mix(uAmbientGround, uAmbient, n.y * 0.5 + 0.5);
        sun = uSunColor * max(dot(n, uSunDir), 0.0);
        for (int i = 0; i < MAX_LIGHTS; ++i) {
            if (i >= uLightCount) break;
            vec3 l;
            float att = lightFalloff(i, world.xyz, l);
            light += uLightColor[i].rgb * (att * max(dot(n, l), 0.0));
        }
        float diffuse = 1.0 - 0.8 * uSurface.z;
        light *= diffuse;
        sun *= diffuse;
    }
    float dist = length(uEye - world.xyz);
    float fog = fogAmount(dist);
#if TEXTURED
    vUv = aUv * uUvScale;
    vColor = aColor;
    vLight = light;
    vSun = sun;
    vReflect = reflection;
    vFog = fog;
#else
    // Brought back to the screen's terms per pixel: what lies between two
    // vertices is then as bright as light added up there would make it.
    vec4 base = uColor * aColor;
    vec3 albedo = toLinear(base.rgb);
    vLit = vec4(shoulder(albedo * (light + sun) + reflection + uEmission), base.a);
#if SHADOWS
    vShade = shoulder(albedo * light + reflection + uEmission);
#endif
    vFog = fog;
#endif
#if SHADOWS
    vDistance = dist;
#endif
#else
    vNormal = normal;
    vWorld = world.xyz;
    vUv = aUv * uUvScale;
    vColor = aColor;
#endif
#if SHADOWS
    vec3 offset = dot(normal, normal) > 1e-12 ? normalize(normal) * uShadowParams.y : vec3(0.0);
    vShadow = (uShadowMatrix * vec4(world.xyz + offset, 1.0)).xyz;
#endif
    gl_Position = uViewProj * world;
}
)";

// Fog is mixed in after toDisplay, since uFogColor is already in screen terms. shoulder leaves
// values up to 0.8 alone and bends the rest toward 1: 1.8 gives 0.8 + 1 / 6, about 0.97. In
// highlight, 1.442695 is 1 / ln 2, so the result is exp(exponent * (n.h - 1)): with exponent 32
// and n.h 0.98 it is 0.527, where pow gives 0.524. Per pixel, a near-zero normal is replaced by
// the facet's own, from the screen derivatives of vWorld, turned toward the eye; this runs before
// normalize, which cannot take a zero vector.
const char* const kLitFragment = "#if !VERTEX_LIGHTING\n" LIGHT_UNIFORMS "#endif\n" COLOR_HELPERS R"(
#if VERTEX_LIGHTING
#if TEXTURED
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in vec3 vSun;
in vec3 vReflect;
in float vFog;
#else
in vec4 vLit;
#if SHADOWS
in vec3 vShade;
#endif
in float vFog;
#endif
#if SHADOWS
in float vDistance;
#endif
#else
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
#endif
uniform vec4 uColor;
uniform vec3 uEmission;       // linear
uniform sampler2D uTexture;
uniform float uTextured;      // per pixel: 0 when the material has no texture (none is sampled)
uniform vec3 uFogColor;
uniform float uReceiveShadows;
#if SHADOWS
uniform sampler2DShadow uShadowMap;
uniform vec4 uShadowParams;   // texel size, normal offset, fade start, fade end (distances from the eye)
in vec3 vShadow;
#endif
out vec4 fragColor;

#if !VERTEX_LIGHTING
// A Blinn-Phong highlight: pow(n.h, exponent) as one exp2, which is as good
// where a highlight shows (n.h near 1) and costs half on a software rasteriser.
float highlight(vec3 n, vec3 h) {
    if (uSpecular.y <= 0.0) return 0.0;
    return exp2(uSpecular.x * 1.442695 * (max(dot(n, h), 0.0) - 1.0)) * uSpecular.y;
}
#endif

#if SHADOWS
// How much of the sun reaches the pixel. Each lookup is filtered over four
// texels by the sampler; soft shadows take four of them, a texel and a half
// apart. Pixels past the shadow distance or outside the map look nothing up:
// they come in whole blocks (the far half of the view), which a software
// rasteriser then skips.
float sunShadow(float dist) {
    vec3 p = vShadow;
    if (uReceiveShadows < 0.5 || dist >= uShadowParams.w || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 ||
        p.z >= 1.0)
        return 1.0;
#if SHADOWS == 2
    float o = uShadowParams.x * 0.75;
    float lit = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o, -o), p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(o, -o), p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(-o, o), p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(o, o), p.z)));
#else
    float lit = texture(uShadowMap, p);
#endif
    // Toward the end of the shadow distance the sun shines.
    return mix(lit, 1.0, smoothstep(uShadowParams.z, uShadowParams.w, dist));
}
#endif

void main() {
#if VERTEX_LIGHTING && !TEXTURED
#if SHADOWS
    vec3 color = mix(vShade, vLit.rgb, sunShadow(vDistance));
#else
    vec3 color = vLit.rgb;
#endif
    fragColor = vec4(mix(toDisplay(color), uFogColor, vFog), vLit.a);
#elif VERTEX_LIGHTING
    vec4 base = uColor * vColor * texture(uTexture, vUv);
#if SHADOWS
    vec3 light = vLight + vSun * sunShadow(vDistance);
#else
    vec3 light = vLight + vSun;
#endif
    vec3 display = toDisplay(shoulder(toLinear(base.rgb) * light + vReflect + uEmission));
    fragColor = vec4(mix(display, uFogColor, vFog), base.a);
#else
    vec4 base = uColor * vColor;
    if (uTextured > 0.5) base *= texture(uTexture, vUv);
    vec3 albedo = toLinear(base.rgb);
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    vec3 n = vNormal;
    if (dot(n, n) < 1e-8) {
        n = cross(dFdx(vWorld), dFdy(vWorld));
        if (dot(n, v) < 0.0) n = -n;
    } else if (uSurface.w > 0.5 && !gl_FrontFacing) {
        n = -n;
    }
    n = normalize(n);
    vec3 color = albedo;
    if (uSurface.x > 0.5) {
        float metallic = uSurface.z;
        vec3 diffuse = albedo * (1.0 - 0.8 * metallic);
        vec3 specTint = mix(vec3(0.04), albedo, metallic);
        // Light from the sky above, a little from the ground below.
        color = diffuse * mix(uAmbientGround, uAmbient, n.y * 0.5 + 0.5);
        float ndl = max(dot(n, uSunDir), 0.0);
        if (ndl > 0.0) {
            float shade = 1.0;
#if SHADOWS
            shade = sunShadow(dist);
#endif
            color += (diffuse + specTint * highlight(n, normalize(uSunDir + v))) * uSunColor * (ndl * shade);
        }
        for (int i = 0; i < MAX_LIGHTS; ++i) {
            if (i >= uLightCount) break;
            vec3 l;
            float att = lightFalloff(i, vWorld, l);
            if (att <= 0.0) continue;
            float ndlp = max(dot(n, l), 0.0);
            color += (diffuse + specTint * highlight(n, normalize(l + v))) * uLightColor[i].rgb * (att * ndlp);
        }
        color += skyReflection(n, v, uSurface.y) * mix(vec3(1.0), albedo * 4.0, metallic);
    }
    color += uEmission;
    vec3 display = toDisplay(shoulder(color));
    fragColor = vec4(mix(display, uFogColor, fogAmount(dist)), base.a);
#endif
}
)";

// Transforms positions exactly as kLitVertex does, but passes nothing on, as only depth is wanted.
// The attribute locations must stay equal to those in kLitVertex and in the Attribute enum: 0 for
// the position and 4 to 7 for the columns of the instance matrix, one location per vec4. The same
// vertex buffers can then feed both programs, and locations 1 to 3 (normal, texture coordinates,
// colour) are simply not read. The model matrix is applied before uViewProj, so uViewProj has to
// take world space to the clip space of the view being drawn.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// The white it writes does not matter to a shadow map: ShadowMap sets its draw buffer to GL_NONE,
// so the colour is dropped and the depth the rasteriser produces is what stays. There is no
// texture read and no discard, so a surface with transparent texels still fills depth over its
// whole triangles and casts a solid shadow. Adding a discard here would need texture coordinates
// from kDepthVertex, and would generally keep the driver from settling depth before the shader
// runs.
const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The sky: one triangle over the whole view at the far plane, drawn after the
// opaque objects so that only uncovered pixels pay for it.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uEye;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uEye;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky is worked out at a quarter of the resolution (it is smooth), then
// spread over the view where nothing was drawn, with the stars added sharp.
// Without clouds (CLOUDS 0) it is cheap enough to draw straight over the view,
// stars and all.
const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec4 uSkyParams;   // stars, cloudiness, time, night (0/1)
uniform vec3 uSunDir;
uniform vec3 uSunColor;    // as seen, 0 without a sun
uniform vec3 uFogColor;
uniform float uFogOn;
uniform sampler2D uNoise;  // tiling cloud noise: broad shapes in r, detail in g
out vec4 fragColor;

float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

// A star field on the upper half of the sky, by hashed cells of the ray's
// direction.
vec3 starLight(vec3 d, float amount, float clouds) {
    if (amount <= 0.0 || d.y <= 0.0) return vec3(0.0);
    vec2 sp = d.xz / (1.0 + d.y) * 180.0;
    vec2 cell = floor(sp);
    float h = hash12(cell);
    if (h <= 0.975) return vec3(0.0);
    vec2 c = cell + vec2(hash12(cell + 3.1), hash12(cell + 7.7)) * 0.8 + 0.1;
    float b = smoothstep(0.22, 0.0, length(sp - c)) * (0.4 + 0.6 * fract(h * 41.0));
    return vec3(b) * amount * smoothstep(0.02, 0.25, d.y) * (1.0 - clouds);
}

void main() {
    vec3 d = normalize(vRay);
    float y = d.y;
    float stars = uSkyParams.x, clouds = uSkyParams.y, night = uSkyParams.w;
    vec3 col = y >= 0.0 ? mix(uHorizon, uTop, sqrt(min(y * 1.3, 1.0)))
                        : mix(uHorizon, uGround, sqrt(min(-y * 5.0, 1.0)));
    // Overcast: the gradient flattens toward a pale grey.
    col = mix(col, mix(uHorizon, uTop, 0.35), clouds * clouds * 0.6);

    // Sun (or moon) disc and glow; powers by multiplication, cheap everywhere.
    float s = max(dot(d, uSunDir), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
    float clear = 1.0 - clouds * 0.85;
    if (night > 0.5) {
        float disc = smoothstep(0.99965, 0.99978, s);
        col += vec3(0.95, 0.96, 1.0) * disc * clear + uSunColor * (s8 * s8 * s8 * s8 * s8) * 0.08;
    } else {
        float disc = smoothstep(0.99935, 0.99955, s);
        float halo = smoothstep(0.993, 1.0, s);
        col += uSunColor * (disc * 2.0 + halo * halo * 0.5 + s8 * s2 * 0.22) * clear;
    }

    

#if CLOUDS
    if (clouds > 0.0 && y > 0.0) {
        vec2 cp = d.xz / (y + 0.12) * 0.11 + vec2(uSkyParams.z * 0.0004, 0.0);
        float n = texture(uNoise, cp).r * 0.72 + texture(uNoise, cp * 3.7 + 0.31).g * 0.28;
        float cover = smoothstep(0.62 - clouds * 0.45, 0.80 - clouds * 0.35, n);
        vec3 lit = mix(vec3(1.0), uHorizon, 0.25 + 0.5 * clouds) * (night > 0.5 ? 0.25 : 1.0);
        vec3 shade = mix(lit, uTop * 0.6 + uHorizon * 0.4, 0.35);
        vec3 cloud = mix(shade, lit, smoothstep(0.3, 0.9, n));
        col = mix(col, cloud, cover * smoothstep(0.0, 0.12, y) * (0.35 + 0.55 * clouds));
    }
#endif
#if !CLOUDS
    // Drawn straight over the view (no picture at a quarter of its size to spread):
    // the stars are added here.
    col += starLight(d, stars, clouds);
#endif
    if (uFogOn > 0.5) col = mix(col, uFogColor, (1.0 - smoothstep(0.0, 0.2, abs(y))) * 0.9);
    fragColor = vec4(col, 1.0);
}
)";

const char* const kSkyCompositeFragment = R"(
in vec3 vRay;
uniform sampler2D uSkyImage;
uniform vec4 uViewport;    // origin in pixels, 1 / size
uniform vec2 uStars;       // amount, cloudiness
out vec4 fragColor;
float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

// A star field on the upper half of the sky, by hashed cells of the ray's
// direction.
vec3 starLight(vec3 d, float amount, float clouds) {
    if (amount <= 0.0 || d.y <= 0.0) return vec3(0.0);
    vec2 sp = d.xz / (1.0 + d.y) * 180.0;
    vec2 cell = floor(sp);
    float h = hash12(cell);
    if (h <= 0.975) return vec3(0.0);
    vec2 c = cell + vec2(hash12(cell + 3.1), hash12(cell + 7.7)) * 0.8 + 0.1;
    float b = smoothstep(0.22, 0.0, length(sp - c)) * (0.4 + 0.6 * fract(h * 41.0));
    return vec3(b) * amount * smoothstep(0.02, 0.25, d.y) * (1.0 - clouds);
}
void main() {
    vec3 col = texture(uSkyImage, (gl_FragCoord.xy - uViewport.xy) * uViewport.zw).rgb;
    if (uStars.x > 0.0) col += starLight(normalize(vRay), uStars.x, uStars.y);
    fragColor = vec4(col, 1.0);
}
)";

// Particles arrive as camera-facing quads: a corner (-1..1) per vertex, the
// kind of effect and the age as a fraction of life.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aParams;   // kind, life fraction, variation 0..1
layout(location = 2) in vec2 aCorner;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
out vec3 vParams;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vParams = aParams;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The kind arrives as a float and is compared halfway between whole numbers: 0 is sparks, 1 and 4
// smoke and dust, 2 flames, 3 snow. lumps stays between 0.56 and 1, so a smoke or flame puff has
// faded to nothing by r = 1 and its outline is never cut by the sides of the quad. For smoke with
// lumps 0.78 and r 0.5, soft is about 0.68 and alpha is scaled by 0.46, or by 0.28 at the end of
// life. A flame's white core is gone by half its life. Alpha below 0.004, about one step of 255,
// is discarded, as it would hardly show.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vParams;
out vec4 fragColor;
void main() {
    float kind = vParams.x;
    float r = length(vCorner);
    vec4 c = vColor;
    // Each puff is turned its own way, and lumpy at the rim.
    float a = vParams.z * 6.2832;
    vec2 q = mat2(cos(a), sin(a), -sin(a), cos(a)) * vCorner;
    float lumps = 0.78 + 0.22 * sin(q.x * 4.0 + vParams.z * 9.0) * cos(q.y * 3.0 - vParams.z * 5.0);
    if (kind < 0.5) {
        // Sparks: a thin bright streak along the quad's long axis.
        float across = 1.0 - abs(vCorner.x);
        float along = 1.0 - abs(vCorner.y);
        c.a *= across * across * sqrt(max(along, 0.0));
        c.rgb = mix(c.rgb, vec3(1.0), across * across * 0.6);
    } else if (kind < 1.5 || kind > 3.5) {
                // Smoke and dust: soft puffs, thinner as they spread.
        float soft = max(1.0 - r * r / lumps, 0.0);
        c.a *= soft * soft * (1.0 - 0.4 * vParams.y);
    } else if (kind < 2.5) {
                // Flames: blue-white at the core, the particle's colour (orange as it
        // ages) at the edge; added up, so kept faint one by one.
        float soft = max(1.0 - r / lumps, 0.0);
                c.rgb = mix(c.rgb, vec3(0.8, 0.88, 1.0), smoothstep(0.6, 1.0, soft) * max(1.0 - 2.0 * vParams.y, 0.0));
        c.a *= soft * soft * 0.7;
    } else {
        // Snow: small round flakes.
        c.a *= smoothstep(1.0, 0.55, r);
    }
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

// Positions arrive in the units of uScreen and are mapped to clip space: with uScreen 1280 by 720,
// the point (320, 180) becomes (-0.5, -0.5). Nothing flips y, so y 0 lands on the bottom edge of
// the GL viewport and y equal to uScreen.y on the top edge; the vertices have to be built with
// that in mind. Both parts of uScreen must be above zero because they divide. Every vertex gets
// the same depth, so what covers what depends on the order of drawing. Location 1 is left out to
// keep the numbering shared with the meshes.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With uAlphaOnly on, the texture serves as a mask: its alpha scales the vertex alpha and its rgb
// is ignored, so a vertex alpha of 0.5 over a texel alpha of 0.6 gives 0.3 in the plain vertex
// colour. The mask has to be in the alpha channel; a red-only texture reads alpha as 1 unless it
// is swizzled. With it off, texel and vertex colour are multiplied, so a flat shape needs a white
// texel. No toLinear or toDisplay is applied, since overlay colours are taken as they look on
// screen, and alpha is not multiplied into rgb.
const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaOnly;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = uAlphaOnly > 0.5 ? vec4(vColor.rgb, vColor.a * t.a) : vColor * t;
}
)";

// Builds one triangle from gl_VertexID alone, so no vertex buffer is needed, only a draw of three
// vertices. IDs 0, 1 and 2 give p = (0, 0), (2, 0) and (0, 2), which become clip positions (-1,
// -1), (3, -1) and (-1, 3). The part inside the view covers it exactly, with vUv running from 0 to
// 1, and there is no diagonal seam where two triangles would shade the same pixel blocks twice.
// kSkyVertex uses the same trick, but puts z at 1 for the far plane.
const char* const kPostVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The finished image from the scene target: scaled to the screen (SAME_SIZE
// 0), or at the same size (SAME_SIZE 1), where texels are read as they are,
// which costs a software rasteriser a fraction of filtered reads. With edge
// smoothing, from the pixel and its neighbours to the right and above only:
// where their luma differs enough, the pixel is blended toward the one it
// differs from most, the more the less it is like the two. Each step of an
// edge gets a blended pixel on one side, which softens the stairs the way a
// search along the edge would, for the price of three reads.
const char* const kPostFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uSmoothEdges;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
#if SAME_SIZE
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uSource, 0) - 1;
    vec3 m = texelFetch(uSource, p, 0).rgb;
#else
    vec3 m = texture(uSource, vUv).rgb;
#endif
    if (uSmoothEdges < 0.5) {
        fragColor = vec4(m, 1.0);
        return;
    }
#if SAME_SIZE
    vec3 e = texelFetch(uSource, ivec2(min(p.x + 1, last.x), p.y), 0).rgb;
    vec3 n = texelFetch(uSource, ivec2(p.x, min(p.y + 1, last.y)), 0).rgb;
#else
    vec3 e = texture(uSource, vUv + vec2(uTexel.x, 0.0)).rgb;
    vec3 n = texture(uSource, vUv + vec2(0.0, uTexel.y)).rgb;
#endif
    float lm = luma(m), le = luma(e), ln = luma(n);
    float hi = max(lm, max(le, ln));
    float range = hi - min(lm, min(le, ln));
    float de = abs(le - lm), dn = abs(ln - lm);
    // How unlike the two the pixel is: 0 inside a surface, about 1 at a lone step.
    float sub = clamp(abs(0.5 * (le + ln) - lm) / max(range, 1e-4), 0.0, 1.0);
    float amount = range < max(0.04, hi * 0.12) ? 0.0 : 0.25 + 0.25 * sub;
    fragColor = vec4(mix(m, de >= dn ? e : n, amount), 1.0);
}
)";

}  // namespace engine::render::shaders
