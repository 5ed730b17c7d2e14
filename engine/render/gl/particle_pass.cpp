// Particles as camera-facing quads in one buffer: soft puffs blended back to
// front, then sparks and flames added on top.

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/gl/renderer_impl.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/particles.h"
#include "engine/render/render_registry.h"

namespace engine::render {
namespace {

// One corner as the shader receives it, 36 bytes: position at 0, params (preset, life fraction,
// spin) at 12, corner at 24 and colour at 32. The attribute pointers in drawParticles() repeat
// these offsets as numbers.
struct QuadVertex {
    float position[3];
    float params[3];
    float corner[2];
    uint8_t color[4];
};

struct Quad {
    QuadVertex v[4];
    float depth;
};

uint8_t unorm(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Adding light gives the same sum in any order, so these presets go to a list that is never
// sorted.
bool additive(ParticleSystem::Preset p) {
    return p == ParticleSystem::Preset::Sparks || p == ParticleSystem::Preset::Flames;
}

// How a particle's size changes over its life.
float sizeOverLife(ParticleSystem::Preset p, float t) {
    // t runs from 0 at birth to 1 at the end of life: smoke grows to 3.5 times its size, dust to
    // 2.5, and flames shrink to 0.4.
    switch (p) {
        case ParticleSystem::Preset::Smoke:
            return 1.0f + 2.5f * t;
        case ParticleSystem::Preset::Dust:
            return 1.0f + 1.5f * t;
        case ParticleSystem::Preset::Flames:
            return 1.0f - 0.6f * t;
        default:
            return 1.0f;
    }
}

}  // namespace

void Renderer::Impl::drawParticles(const ViewSetup& v) {
    // Static so that the capacity is reused from call to call; the contents belong to one camera
    // and are cleared at once.
    static thread_local std::vector<Quad> soft, bright;
    soft.clear();
    bright.clear();
    Frustum frustum(v.viewProjection);
    for (ParticleSystem* ps : RenderRegistry::particleSystems()) {
        if (ps->particleCount() == 0) continue;
        // Masking the layer with 31 keeps the shift within an int's bits; layer 3 tests bit value
        // 8.
        if ((v.camera->cullingMask & (1 << (ps->gameObject().layer & 31))) == 0) continue;
        const Transform& t = ps->transform();
        float kind = static_cast<float>(static_cast<int>(ps->preset));
        bool add = additive(ps->preset);
        for (const Particle& p : ps->state().particles) {
            Vec3 pos = ps->worldSpace ? p.position : t.transformPoint(p.position);
            float life = std::clamp(p.age / p.life, 0.0f, 1.0f);
            float size = p.size * sizeOverLife(ps->preset, life);
            // The corners of a plain quad lie about 1.41 sizes from its centre; the larger radius
            // leaves some room for stretched sparks.
            if (!frustum.intersectsSphere(pos, size * 4.0f)) continue;
            Color c{ps->startColor.r + (ps->endColor.r - ps->startColor.r) * life,
                    ps->startColor.g + (ps->endColor.g - ps->startColor.g) * life,
                    ps->startColor.b + (ps->endColor.b - ps->startColor.b) * life,
                    ps->startColor.a + (ps->endColor.a - ps->startColor.a) * life};
            // These are half extents, as the corners run from -1 to 1: the quad is twice `size`
            // wide.
            Vec3 ax = v.right * size, ay = v.up * size;
            if (ps->preset == ParticleSystem::Preset::Sparks) {
                // A streak along the motion as the camera sees it.
                Vec3 vel = ps->worldSpace ? p.velocity : t.transformDirection(p.velocity);
                // Taking out the part along the view direction leaves the motion within the view
                // plane. This needs v.forward to have unit length.
                Vec3 along = vel - v.forward * dot(vel, v.forward);
                float len = along.magnitude();
                // A spark at rest or flying straight along the view has no direction to divide
                // out, so it keeps the square quad.
                if (len > 1e-3f) {
                    Vec3 dir = along / len;
                    // Speed lengthens the streak: size 0.1 at 5 units per second gives half
                    // extents of 0.1 + 0.2 = 0.3 along and 0.05 across.
                    ay = dir * (size + len * 0.04f);
                    ax = cross(v.forward, dir).normalized() * (size * 0.5f);
                }
            }
            Quad q;
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                Vec3 w = pos + ax * corners[k][0] + ay * corners[k][1];
                QuadVertex& qv = q.v[k];
                qv.position[0] = w.x, qv.position[1] = w.y, qv.position[2] = w.z;
                qv.params[0] = kind, qv.params[1] = life, qv.params[2] = p.spin;
                qv.corner[0] = corners[k][0], qv.corner[1] = corners[k][1];
                qv.color[0] = unorm(c.r), qv.color[1] = unorm(c.g), qv.color[2] = unorm(c.b), qv.color[3] = unorm(c.a);
            }
            // Distance along the view direction, not from the eye, so quads in one plane facing
            // the camera compare as equal.
            q.depth = dot(pos - v.eye, v.forward);
            (add ? bright : soft).push_back(q);
        }
    }
    // Leaves before any GL state is touched.
    if (soft.empty() && bright.empty()) return;
    // Blending over what is already there depends on the order, so the farthest soft quad comes
    // first.
    std::sort(soft.begin(), soft.end(), [](const Quad& a, const Quad& b) { return a.depth > b.depth; });

    size_t quads = soft.size() + bright.size();
    std::vector<QuadVertex> verts;
    verts.reserve(quads * 4);
    // Soft quads must come first: the second draw call finds the bright ones by skipping
    // soft.size() * 6 indices.
    for (const auto* list : {&soft, &bright})
        for (const Quad& q : *list) verts.insert(verts.end(), q.v, q.v + 4);
    std::vector<uint32_t> idx;
    idx.reserve(quads * 6);
    // Two triangles share the diagonal from corner 0 to corner 2: quad 1 gives 4, 5, 6 and 4, 6,
    // 7.
    for (uint32_t i = 0; i < quads; ++i)
        idx.insert(idx.end(), {i * 4, i * 4 + 1, i * 4 + 2, i * 4, i * 4 + 2, i * 4 + 3});

    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(QuadVertex)), verts.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STREAM_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    // The particle data borrows the mesh slots: params travel in the normal slot and the corner in
    // the uv slot.
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(shaders::kUv);
    glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(shaders::kColor);
    glVertexAttribPointer(shaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(32));

    particles.use();
    particles.set("uViewProj", v.viewProjection);
    glEnable(GL_DEPTH_TEST);
    // Solid geometry still hides particles through the depth test, but without depth writes no
    // quad can cut away another one drawn later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    if (!soft.empty()) {
        // Alpha gathers coverage apart from colour: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(soft.size() * 6), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }
    if (!bright.empty()) {
        // Colour is added in proportion to its alpha, while the target's own alpha stays as it
        // was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        // The offset is in bytes: 3 soft quads take 18 indices, so the bright ones start at byte
        // 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(bright.size() * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(soft.size() * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    glDisable(GL_BLEND);
    // glClear obeys the depth mask, so leaving it off would keep the next depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine::render
