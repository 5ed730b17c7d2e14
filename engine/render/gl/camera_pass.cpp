// Lights, the sun's shadow map and the cameras' passes.

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/builtin_assets.h"
#include "engine/render/gl/renderer_impl.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"

namespace engine::render {
namespace {

// The shaders work with gamma 2.
float toLinear(float c) { return std::max(c, 0.0f) * std::max(c, 0.0f); }
// Squares each channel, so 0.5 becomes 0.25; negative channels become 0 and alpha is dropped.
Vec3 linear(Color c) { return {toLinear(c.r), toLinear(c.g), toLinear(c.b)}; }
Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

// The lights that reach a box: a bit per light of the frame.
uint32_t lightsReaching(const FrameLights& lights, const Aabb& box) {
    // Bit i stands for light i of the frame. A light with range 10 sets its bit for a box 8 away,
    // but not for one 10 or more away.
    uint32_t mask = 0;
    for (int i = 0; i < lights.count; ++i) {
        const float* p = &lights.position[i * 4];
        if (box.distanceTo({p[0], p[1], p[2]}) < p[3]) mask |= 1u << i;
    }
    return mask;
}

}  // namespace

// Turns a camera and a target size into pixels, matrices and axes. The viewport is clamped to the
// target first, so a rectangle that sticks out is cut off rather than moved.
ViewSetup Renderer::Impl::viewFor(Camera& c, int w, int h) const {
    ViewSetup v;
    v.camera = &c;
    ViewRect r = c.viewport;
    float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
    float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
    v.x = static_cast<int>(std::lround(x0 * static_cast<float>(w)));
    v.y = static_cast<int>(std::lround(y0 * static_cast<float>(h)));
    // The size is the difference of the rounded edges, not a rounded width, so neighbouring
    // viewports meet without a gap: on 101 pixels the halves become 0 to 51 and 51 to 101. The
    // minimum of 1 keeps later divisions by the size valid.
    v.width = std::max(1, static_cast<int>(std::lround(x1 * static_cast<float>(w))) - v.x);
    v.height = std::max(1, static_cast<int>(std::lround(y1 * static_cast<float>(h))) - v.y);
    v.view = c.viewMatrix();
    v.projection = c.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    const Transform& t = c.transform();
    v.eye = t.position();
    v.forward = t.forward();
    v.right = t.right();
    v.up = t.up();
    v.farPlane = c.farClipPlane;
    // The projection keeps the camera's own far plane; this shorter distance is what gather culls
    // by and where the fade in uFog ends.
    v.drawDistance = std::min(c.farClipPlane, quality::current().drawDistance);
    return v;
}

// Picks one directional light as the sun and the most relevant local lights, in view and up to the
// quality level's limit. The sun is only assigned when one is found, so the caller should pass a
// fresh FrameLights.
void Renderer::Impl::setupLights(const ViewSetup& view, FrameLights& out) const {
    float best = -1;
    struct Candidate {
        const Light* light;
        float order;
    };
    std::vector<Candidate> near;
    Frustum frustum(view.viewProjection);
    for (const Light* l : RenderRegistry::lights()) {
        if (l->intensity <= 0) continue;
        if (l->type == LightType::Directional) {
            // Brightness is intensity times the strongest channel: pure red at 1.2 beats white at
            // 1. On a tie the light met first stays.
            float score = l->intensity * std::max({l->color.r, l->color.g, l->color.b});
            if (score > best) best = score, out.sun = l;
            continue;
        }
        Vec3 p = l->transform().position();
        if (l->range <= 0 || !frustum.intersectsSphere(p, l->range)) continue;
        // Lights are ordered by the distance to the edge of their range, negative when the eye is
        // inside it. A light 40 away with range 50 scores -10 and goes before one 8 away with
        // range 5, which scores 3.
        near.push_back({l, distance(p, view.eye) - l->range});
    }
    if (out.sun) {
        // The light's forward is the way its rays travel; the negated vector points towards the
        // sun.
        out.sunDir = (-out.sun->transform().forward()).normalized();
        out.sunColor = linear(out.sun->color) * out.sun->intensity;
        // A second sun colour for the sky: not squared, and with the intensity capped at 1.5.
        out.sunSeen = rgb(out.sun->color) * std::min(out.sun->intensity, 1.5f);
    }
    // The cap at kMaxLights also protects the fixed arrays here and in setLights, whatever the
    // quality level asks for.
    int max = std::min(quality::current().maxLights, kMaxLights);
    std::sort(near.begin(), near.end(), [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
    out.count = std::min(static_cast<int>(near.size()), max);
    for (int i = 0; i < out.count; ++i) {
        const Light& l = *near[static_cast<size_t>(i)].light;
        Vec3 p = l.transform().position(), d = l.transform().forward(), c = linear(l.color) * l.intensity;
        float* P = &out.position[i * 4];
        float* C = &out.color[i * 4];
        float* D = &out.direction[i * 4];
        P[0] = p.x, P[1] = p.y, P[2] = p.z, P[3] = l.range;
        C[0] = c.x, C[1] = c.y, C[2] = c.z;
        D[0] = d.x, D[1] = d.y, D[2] = d.z;
        // The fourth components hold the cosines of the half angle and of three quarters of it. A
        // 60 degree spot gives cos 30 = 0.866 and cos 22.5 = 0.924; the inner value is the larger,
        // as cosines fall with the angle.
        if (l.type == LightType::Spot) {
            float half = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
            C[3] = std::cos(half);
            D[3] = std::cos(half * 0.75f);
        } else {
            // No cosine is below -1, so -2 is a cone limit that every direction passes.
            C[3] = -2.0f;
            D[3] = 1.0f;
        }
    }
}

// Refills the one instance buffer for a list. Slot 0 holds the identity matrix for static batches,
// whose vertices are already in world space, and the list's matrices follow from slot 1; drawGroup
// relies on this layout. A list must be drawn before the next one is uploaded.
void Renderer::Impl::uploadInstances(const DrawList& l) {
    static const Mat4 kIdentity;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    auto bytes = static_cast<GLsizeiptr>((l.instances.size() + 1) * sizeof(Mat4));
    // Passing no data asks for fresh storage, so the driver need not wait for earlier draws that
    // still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(Mat4), kIdentity.m);
    if (!l.instances.empty())
        glBufferSubData(GL_ARRAY_BUFFER, sizeof(Mat4), static_cast<GLsizeiptr>(l.instances.size() * sizeof(Mat4)),
                        l.instances.data());
}

// Packs the lights chosen by the mask to the front of the arrays: mask binary 1010 puts lights 1
// and 3 in slots 0 and 1 with a count of 2. The program must already be in use, because glUniform
// calls act on the current one.
void Renderer::Impl::setLights(Program& p, const FrameLights& lights, uint32_t mask) {
    float position[4 * kMaxLights], color[4 * kMaxLights], direction[4 * kMaxLights];
    int n = 0;
    for (int i = 0; i < lights.count; ++i) {
        if (!(mask & (1u << i))) continue;
        std::copy_n(&lights.position[i * 4], 4, &position[n * 4]);
        std::copy_n(&lights.color[i * 4], 4, &color[n * 4]);
        std::copy_n(&lights.direction[i * 4], 4, &direction[n * 4]);
        ++n;
    }
    glUniform1i(p.loc("uLightCount"), n);
    if (n == 0) return;
    glUniform4fv(p.loc("uLightPos"), n, position);
    glUniform4fv(p.loc("uLightColor"), n, color);
    glUniform4fv(p.loc("uLightDir"), n, direction);
}

// Draws one group from the matrices uploadInstances stored. The vertex array is bound first
// because it records the attribute pointers, and the instance buffer next because those pointers
// refer to the buffer bound at that moment.
void Renderer::Impl::drawGroup(const GpuMesh& gm, const DrawGroup& g) {
    glBindVertexArray(gm.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // The group's start is given through the attribute offset: first 3 begins at (1 + 3) * 64 =
    // 256 bytes. A static batch reads the identity at 0.
    size_t offset = g.isStatic ? 0 : (1 + static_cast<size_t>(g.first)) * sizeof(Mat4);
    GLsizei count = g.isStatic ? 1 : static_cast<GLsizei>(g.count);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(shaders::kModel0 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<void*>(offset + c * 16));
    glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, gm.indexType, nullptr, count);
    ++stats.drawCalls;
    if (g.isStatic)
        ++stats.staticBatches;
    else
        stats.instances += count;
    stats.triangles += static_cast<long>(gm.indexCount / 3) * count;
}

// Draws groups with one program and no material state, as the shadow pass needs. A mesh the cache
// cannot supply is skipped.
void Renderer::Impl::drawShapes(Program& p, const std::vector<DrawGroup>& groups) {
    p.use();
    for (const DrawGroup& g : groups)
        if (const GpuMesh* gm = cache.mesh(g.mesh, instanceVbo)) drawGroup(*gm, g);
    glBindVertexArray(0);
}

// Finds the lit program for a group, building it and setting its camera uniforms on first use in
// this pass. Per-pixel lighting uses one program with or without a texture. For vertex lighting, a
// textured group with filter 2 takes slot 3 and program 3 + 2 = 5.
Program* Renderer::Impl::LitPass::program(Impl& r, bool textured, bool shadowed) {
    shadowed = shadowed && shadows > 0;
    const int slot = (textured && !perPixel ? 2 : 0) + (shadowed ? 1 : 0);
    // The slot is marked before the build, so a program that fails is not tried again during the
    // pass; its slot keeps returning null.
    if (!prepared[slot]) {
        prepared[slot] = true;
        programs[slot] = r.litProgram((perPixel ? 6 : textured ? 3 : 0) + (shadowed ? shadows : 0));
        if (programs[slot]) r.setCameraUniforms(*programs[slot], *this, shadowed);
    }
    return programs[slot];
}

// Draws groups in the order given and sends only the state that differs from the previous group.
// The list's instances must be uploaded and, when shadows are on, the shadow map bound before the
// call.
void Renderer::Impl::drawGroups(LitPass& pass, const std::vector<DrawGroup>& groups) {
    Program* p = nullptr;
    const Material* current = nullptr;
    int receive = -1;
    uint32_t lightMask = ~0u;  // none set yet
    for (const DrawGroup& g : groups) {
        const GpuMesh* gm = cache.mesh(g.mesh, instanceVbo);
        if (!gm) continue;
        const Material& m = *g.material;
        if (&m != current) {
            // A group wholly past the shadow distance is drawn without them.
            Program* wanted = pass.program(*this, m.texture != nullptr, g.distance < pass.shadow->fadeEnd);
            // current is left unchanged, so a following group asks again and can still find a
            // program of its own.
            if (!wanted) continue;  // it did not build: logged once
            if (wanted != p) {
                // Another program: everything per group is set on it afresh.
                p = wanted;
                p->use();
                receive = -1;
                lightMask = ~0u;
            }
            current = &m;
            const float smoothness = std::clamp(m.smoothness, 0.0f, 1.0f),
                        metallic = std::clamp(m.metallic, 0.0f, 1.0f);
            p->set("uColor", m.color);
            p->set("uEmission", linear(m.emission));
            p->set("uSurface", Color{m.kind == Material::Kind::Lit ? 1.0f : 0.0f, smoothness, metallic,
                                     m.doubleSided ? 1.0f : 0.0f});
            // Blinn-Phong's exponent and its energy-keeping scale, worked out once per material.
            const float shininess = std::exp2(smoothness * 9.0f + 2.0f);
            // Smoothness 0 gives exponent 4 and strength 0, hence no highlight; smoothness 1 gives
            // exponent 2048 and strength 2056 / 25 = 82.24.
            p->set("uSpecular", Vec2{shininess, smoothness * (shininess + 8.0f) / 25.0f});
            p->set("uUvScale", m.textureScale);
            p->set("uTextured", m.texture ? 1.0f : 0.0f);
            glActiveTexture(GL_TEXTURE0);
            // The per-pixel program also serves materials without a texture, so the white one
            // gives its sampler something valid to read.
            glBindTexture(GL_TEXTURE_2D, m.texture ? cache.texture(m.texture) : cache.whiteTexture());
            if (m.doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
        }
        // After a program change receive is -1, which equals neither flag value, so the uniform is
        // sent again.
        if (receive != static_cast<int>(g.receiveShadows)) {
            receive = g.receiveShadows;
            p->set("uReceiveShadows", g.receiveShadows ? 1.0f : 0.0f);
        }
        // Only the lights whose range reaches the group are worked out for it.
        const uint32_t mask = lightsReaching(*pass.lights, g.bounds);
        // The assignment inside the call records the new mask, so neighbours reached by the same
        // lights skip the upload.
        if (mask != lightMask) setLights(*p, *pass.lights, lightMask = mask);
        drawGroup(*gm, g);
    }
    glBindVertexArray(0);
}

// Draws the casters of a light view as depth only. It refills the shared list and instance buffer,
// so whatever was gathered before is gone and renderCamera has to gather its own.
void Renderer::Impl::drawCasters(const ViewInfo& view, const Mat4& viewProjection, GLuint framebuffer, bool clear) {
    gather(view, statics, list);
    uploadInstances(list);
    const int res = shadowMap.resolution();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, res, res);
    // Scissor and depth mask are reset before the clear, since glClear obeys both and would
    // otherwise leave parts of the map untouched.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both sides of a triangle cast, so open or single-sided meshes block the sun from either
    // direction.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that lit surfaces do not shadow
    // themselves.
    glPolygonOffset(1.5f, 3.0f);
    depth.use();
    depth.set("uViewProj", viewProjection);
    RenderStats before = stats;
    drawShapes(depth, list.opaque);
    // The object figures describe what the cameras drew; draw calls count all.
    stats.instances = before.instances;
    stats.staticBatches = before.staticBatches;
    stats.triangles = before.triangles;
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Builds the sun's shadow map around the main view and returns what the lit shaders need to read
// it. Static casters live in a map of their own that is redrawn only when it no longer fits; each
// frame copies it and adds the moving casters. The early returns leave the setup switched off.
ShadowSetup Renderer::Impl::renderShadows(const FrameLights& lights, const ViewSetup* mainView) {
    ShadowSetup s;
    const quality::Settings& q = quality::current();
    if (!q.shadows) {
        shadowMap.release();  // a level without shadows keeps no map
        return s;
    }
    if (!lights.sun || lights.sun->shadows == LightShadows::None || !mainView) return s;
    if (!shadowMap.configure(q.shadowResolution)) return s;
    const Camera& cam = *mainView->camera;

    // The sphere around the near part of the view that the shadows must cover.
    float n = std::max(cam.nearClipPlane, 0.01f);
    // With a shadow distance of 80 and a far plane of 1000 only the first 80 units are covered.
    // The lower bound keeps the slice at least 1 deep, so its projection stays valid.
    float dist = std::max(std::min(q.shadowDistance, cam.farClipPlane), n + 1.0f);
    Mat4 slice = cam.orthographic
                     ? Mat4::orthographic(-cam.orthographicSize * cam.aspect(), cam.orthographicSize * cam.aspect(),
                                          -cam.orthographicSize, cam.orthographicSize, n, dist)
                     : Mat4::perspective(std::clamp(cam.fieldOfView, 1.0f, 179.0f), cam.aspect(), n, dist);
    Mat4 inv = (slice * mainView->view).inverse();
    Vec3 corners[8];
    Vec3 centre;
    // The bits of i choose the signs of x, y and z: 5 is binary 101 and gives (1, -1, 1). The
    // inverse matrix takes these clip-space corners back to the world.
    for (int i = 0; i < 8; ++i) {
        corners[i] = inv.transformPoint({(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f});
        centre += corners[i] * 0.125f;
    }
    // A sphere is used because its radius depends on the slice's shape alone and stays the same
    // while the camera turns.
    float radius = 0;
    for (Vec3 c : corners) radius = std::max(radius, distance(c, centre));
    const Quat rot = lights.sun->transform().rotation();
    // The centre in the sun's own axes, where x and y run across the map and z along the light.
    const Vec3 wanted = rot.inverse() * centre;

    // The static casters are drawn for a square a little larger than the sphere,
    // and kept while the sphere stays inside it: a moving view redraws them every
    // few dozen metres, not every frame.
    ShadowMap::Cover& cover = shadowMap.cover;
    const int res = shadowMap.resolution();
    constexpr float kBehind = 150.0f;  // tall casters between the sun and the view
    // The sphere may drift by the spare margin: with radius 50 and a cover of 58, the centre can
    // move 8 along x or y before a redraw.
    const bool inside = cover.valid && std::abs(wanted.x - cover.centre.x) + radius <= cover.radius &&
                        std::abs(wanted.y - cover.centre.y) + radius <= cover.radius;
    // The absolute value is taken because a quaternion and its negative are the same rotation. The
    // dot product is the cosine of half the turn, so the limit allows about half a degree.
    const bool sameSun = cover.valid && std::abs(dot(cover.rotation, rot)) > 0.99999f;
    if (!inside || !sameSun || cover.statics != statics.version() || radius > cover.radius) {
        // Adds 15 percent and rounds up to a whole unit: radius 50 gives 57.5, then 58.
        const float half = std::ceil(radius * 1.15f);
        const float texel = 2.0f * half / static_cast<float>(res);
        Vec3 lc = wanted;
        // Moves the centre in whole texels, so static edges land on the same texel grid after a
        // redraw instead of shimmering. With a texel of 0.05, x = 10.03 becomes 10.00.
        lc.x = std::floor(lc.x / texel) * texel;
        lc.y = std::floor(lc.y / texel) * texel;
        // The eye is pulled back so that casters in front of the square are caught. For half 58
        // the depth range is 266: from 208 before the centre to 58 beyond it.
        const Vec3 eye = rot * lc - (rot * Vec3::forward()) * (half + kBehind);
        const Mat4 lightProj = Mat4::orthographic(-half, half, -half, half, 0.0f, 2.0f * half + kBehind);
        cover = {.valid = true,
                 .viewProjection = lightProj * Mat4::view(eye, rot),
                 .rotation = rot,
                 .centre = lc,
                 .radius = half,
                 .statics = statics.version()};
        // maxDistance keeps its huge default, so the camera's draw distance does not remove
        // casters.
        ViewInfo vi;
        vi.eye = rot * lc;
        vi.frustum = Frustum(cover.viewProjection);
        vi.cullingMask = cam.cullingMask;
        vi.castersOnly = true;
        vi.casters = ViewInfo::Casters::Static;
        drawCasters(vi, cover.viewProjection, shadowMap.staticFramebuffer(), true);
        ++stats.staticShadowDraws;
    }
    // Each frame: the static depth, then what moves.
    shadowMap.copyStatic();
    ViewInfo vi;
    // The moving casters use the stored cover, not this frame's wanted centre, because their
    // depths must line up with the static map just copied.
    vi.eye = rot * cover.centre;
    vi.frustum = Frustum(cover.viewProjection);
    vi.cullingMask = cam.cullingMask;
    vi.castersOnly = true;
    vi.casters = ViewInfo::Casters::Dynamic;
    // Not cleared, as that would wipe out the copied static depth.
    drawCasters(vi, cover.viewProjection, shadowMap.framebuffer(), false);

    const float texel = 2.0f * cover.radius / static_cast<float>(res);
    // Maps clip space from -1..1 to the 0..1 of texture coordinates and depth: -1 becomes 0 and 1
    // becomes 1. The scaling is applied first, then the shift.
    Mat4 bias = Mat4::translation({0.5f, 0.5f, 0.5f}) * Mat4::scaling({0.5f, 0.5f, 0.5f});
    s.on = true;
    // Soft where the light asks for it and the level can afford it.
    s.filter = q.softShadows && lights.sun->shadows == LightShadows::Soft ? 2 : 1;
    s.matrix = bias * cover.viewProjection;
    s.texel = 1.0f / static_cast<float>(res);
    // An offset of 2.5 texels in world units, so it grows with the area one texel covers; s.texel
    // above is the same step in texture coordinates.
    s.normalOffset = texel * 2.5f;
    // For a distance of 80 the fade runs from 64 to 80. drawGroups also uses the end to choose
    // programs without shadows.
    s.fadeStart = dist * 0.8f;
    s.fadeEnd = dist;
    stats.shadows = true;
    return s;
}

// Sets what stays the same for the whole pass. LitPass::program calls it once for each program it
// prepares, which is enough because uniforms stay with their program.
void Renderer::Impl::setCameraUniforms(Program& p, const LitPass& pass, bool shadowed) {
    const ViewSetup& v = *pass.view;
    const FrameLights& lights = *pass.lights;
    p.use();
    p.set("uViewProj", v.viewProjection);
    p.set("uEye", v.eye);
    p.set("uSunDir", lights.sunDir);
    p.set("uSunColor", lights.sun ? lights.sunColor : Vec3{});
    // Ambient light from a hemisphere: tinted by the sky above, darker and
    // tinted by the ground below, so shapes read without a sun.
    Vec3 ambient = linear(render_settings::ambientLight());
    Color skyTop{0.25f, 0.45f, 0.85f, 1}, ground{0.35f, 0.33f, 0.30f, 1};
    if (AssetRef<Material> sky = render_settings::skybox(); sky && sky->kind == Material::Kind::Sky)
        skyTop = sky->skyTop, ground = sky->groundColor;
    // Divides the colour by its luminance, so the tint shifts the hue and amount sets how
    // strongly. The default sky top at 0.25 gives about (0.89, 1.01, 1.24), and any grey from 0.05
    // up gives 1. The floor of 0.05 prevents a division by zero for black.
    auto tint = [](Color t, float amount) {
        float l = std::max(0.299f * t.r + 0.587f * t.g + 0.114f * t.b, 0.05f);
        return Vec3{1 + (t.r / l - 1) * amount, 1 + (t.g / l - 1) * amount, 1 + (t.b / l - 1) * amount};
    };
    p.set("uAmbient", scale(ambient, tint(skyTop, 0.25f)) * 1.1f);
    p.set("uAmbientGround", scale(ambient, tint(ground, 0.4f)) * 0.55f);
    float fadeEnd = std::max(v.drawDistance, 1.0f);
    p.set("uFogColor", rgb(render_settings::fogColor()));
    // The fade range follows the draw distance: 500 gives 360 to 500, ending where gather starts
    // to cull.
    p.set("uFog", Color{render_settings::fogDensity(), fadeEnd * 0.72f, fadeEnd, render_settings::fog() ? 1.0f : 0.0f});
    if (shadowed) {
        const ShadowSetup& shadow = *pass.shadow;
        p.set("uShadowMatrix", shadow.matrix);
        p.set("uShadowParams", Color{shadow.texel, shadow.normalOffset, shadow.fadeStart, shadow.fadeEnd});
    }
}

// Draws one camera into the scene target. The order matters: the sky comes after the opaque groups
// to fill only the pixels they left, and before the transparent ones, which need it behind them to
// blend with.
void Renderer::Impl::renderCamera(const ViewSetup& v, const FrameLights& lights, const ShadowSetup& shadow) {
    Camera& c = *v.camera;
    glBindFramebuffer(GL_FRAMEBUFFER, targets.scene().fbo);
    glViewport(v.x, v.y, v.width, v.height);
    // glClear ignores the viewport, so the scissor is what keeps it inside this camera's
    // rectangle. The masks below must be open because the clear obeys them too.
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.width, v.height);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (c.clearFlags) {
        // The colour is not cleared here, since drawSky later covers the pixels without geometry.
        case Camera::Clear::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::Clear::SolidColor:
            glClearColor(c.backgroundColor.r, c.backgroundColor.g, c.backgroundColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the picture of the cameras before it while dropping their depth, so this camera
        // draws on top.
        case Camera::Clear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        // The earlier depth stays too, so what was drawn before can still hide this camera's
        // objects.
        case Camera::Clear::Nothing:
            break;
    }

    ViewInfo vi;
    vi.eye = v.eye;
    vi.frustum = Frustum(v.viewProjection);
    vi.maxDistance = v.drawDistance;
    vi.cullingMask = c.cullingMask;
    gather(vi, statics, list);
    stats.culled += list.culled;
    stats.lights = std::max(stats.lights, lights.count);
    uploadInstances(list);

    LitPass pass{.view = &v,
                 .lights = &lights,
                 .shadow = &shadow,
                 .perPixel = !quality::current().vertexLighting,
                 .shadows = shadow.on ? shadow.filter : 0};
    if (shadow.on) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap.texture());
        // Unit 0 is made active again because later texture binds expect it.
        glActiveTexture(GL_TEXTURE0);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    drawGroups(pass, list.opaque);

    if (c.clearFlags == Camera::Clear::Skybox) drawSky(v, lights);

    if (!list.transparent.empty()) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up properly: 0.5 over an opaque 1 stays
        // 0.5 + 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones, but without depth writes they do
        // not hide each other.
        glDepthMask(GL_FALSE);
        drawGroups(pass, list.transparent);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    drawParticles(v);
    glDisable(GL_SCISSOR_TEST);
}

// Fills the background in one of two ways. The plain sky is drawn directly at full size; the
// cloudy one is first painted into a quarter-size picture, which a second program then spreads
// over the viewport and completes with the stars.
void Renderer::Impl::drawSky(const ViewSetup& v, const FrameLights& lights) {
    static const std::shared_ptr<Material> kDefault = daySky();
    AssetRef<Material> m = render_settings::skybox();
    const Material& mat = m ? *m : *kDefault;
    Color top = mat.skyTop, horizon = mat.skyHorizon, ground = mat.groundColor;
    if (mat.kind != Material::Kind::Sky) top = horizon = ground = mat.color;  // a plain material: one colour
    const bool clouds = quality::current().skyClouds;
    // Rounds up, so 1921 pixels give 481 and even a tiny viewport gets a picture of at least 1 by
    // 1.
    int sw = std::max(1, (v.width + 3) / 4), sh = std::max(1, (v.height + 3) / 4);
    if (!clouds) {
        skyImage.release();  // a level with the plain sky keeps no picture of it
    } else {
        if (skyImage.width != sw || skyImage.height != sh) skyImage.create(sw, sh, false);
        // Without a picture there is nothing to composite, so this sky is left out for the frame.
        if (!skyImage.fbo) return;
    }
    Mat4 invViewProj = v.viewProjection.inverse();
    Program& p = clouds ? sky : skyPlain;
    p.use();
    p.set("uInvViewProj", invViewProj);
    p.set("uEye", v.eye);
    p.set("uTop", rgb(top));
    p.set("uHorizon", rgb(horizon));
    p.set("uGround", rgb(ground));
    // The game clock is read only while a runtime exists; otherwise the sky stands still at time
    // 0.
    float time = Runtime::exists() ? Time::time() : 0.0f;
    p.set("uSkyParams", Color{std::clamp(mat.stars, 0.0f, 1.0f), std::clamp(mat.cloudiness, 0.0f, 1.0f), time,
                              mat.stars > 0.05f ? 1.0f : 0.0f});
    p.set("uSunDir", lights.sunDir);
    p.set("uSunColor", lights.sun ? lights.sunSeen : Vec3{});
    p.set("uFogColor", rgb(render_settings::fogColor()));
    p.set("uFogOn", render_settings::fog() ? 1.0f : 0.0f);
    glDisable(GL_CULL_FACE);
    // The draw uses no vertex buffers, only three vertex numbers, but core OpenGL still wants a
    // vertex array bound.
    glBindVertexArray(emptyVao);
    if (clouds) {
        glBindFramebuffer(GL_FRAMEBUFFER, skyImage.fbo);
        glViewport(0, 0, sw, sh);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cloudNoise);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // Back to the scene target with the camera's own viewport and scissor, which the small
        // picture had replaced.
        glBindFramebuffer(GL_FRAMEBUFFER, targets.scene().fbo);
        glViewport(v.x, v.y, v.width, v.height);
        glEnable(GL_SCISSOR_TEST);
        glScissor(v.x, v.y, v.width, v.height);
    }
    // Only where nothing was drawn: the far plane passes LEQUAL.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    if (clouds) {
        skyComposite.use();
        skyComposite.set("uInvViewProj", invViewProj);
        skyComposite.set("uEye", v.eye);
        // Origin and inverse size bring a target pixel to 0..1 within the viewport: with x 960 and
        // width 960, pixel 1440 becomes 0.5.
        skyComposite.set("uViewport", Color{static_cast<float>(v.x), static_cast<float>(v.y),
                                            1.0f / static_cast<float>(v.width), 1.0f / static_cast<float>(v.height)});
        skyComposite.set("uStars", Vec2{std::clamp(mat.stars, 0.0f, 1.0f), std::clamp(mat.cloudiness, 0.0f, 1.0f)});
        glBindTexture(GL_TEXTURE_2D, skyImage.color);
        // Counts the draw into the small picture; the one below is counted separately.
        ++stats.drawCalls;
    }
    // Runs with whichever program is current: the composite for clouds, otherwise the plain sky
    // set up above.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glBindVertexArray(0);
    // renderCamera sets the depth function only once, before the opaque groups, so it must be put
    // back for the transparent ones.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

}  // namespace engine::render
