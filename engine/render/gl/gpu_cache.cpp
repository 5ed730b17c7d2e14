/*
 * Keeps GPU copies of meshes and textures, made when first asked for and looked up by the address
 * of the asset. Each entry also holds a weak owner and a version: a different owner or a changed
 * version causes a new upload on the next request. Meshes are packed into a smaller vertex format
 * and get a vertex array that also reads the per-instance matrices. Entries whose asset has died
 * stay until collect() or the destructor frees them, and all of this needs the GL context to be
 * current.
 */
#include "engine/render/gl/gpu_cache.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/mesh_builder.h"

namespace engine::render {
namespace {

// 28 bytes: the normal in ten bits a component (the shader normalises it), the
// colour in a byte each. The driver keeps a copy of every mesh: on a software
// rasteriser that copy is in the game's own memory.
struct PackedVertex {
    // The field order and sizes are repeated as byte offsets 0, 12, 16 and 24 in upload(); a
    // change here must be made there too.
    float position[3];
    uint32_t normal;  // GL_INT_2_10_10_10_REV, w unused
    float uv[2];
    uint8_t color[4];
};
static_assert(sizeof(PackedVertex) == 28);

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5, stored as 128.
uint8_t unorm(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

uint32_t snorm10(float v) {
    // Scales to -511..511 and keeps the low ten bits in two's complement: 1 becomes 0x1ff and -1
    // becomes 0x201.
    auto q = static_cast<int32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f));
    return static_cast<uint32_t>(q) & 0x3ffu;
}

// A zero normal (lit as the face) stays zero; any other is made unit first.
uint32_t packNormal(Vec3 n) {
    float len = n.magnitude();
    // Written as a negation so that a NaN length also ends here instead of being divided by.
    if (!(len > 0.0f)) return 0;
    n = n * (1.0f / len);
    // x takes the lowest ten bits, then y, then z, as the GL format expects: (0, 0, 1) packs to
    // 0x1ff00000.
    return snorm10(n.x) | snorm10(n.y) << 10 | snorm10(n.z) << 20;
}

void freeMesh(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    // Clearing the names makes the next upload() create new objects and keeps a second call
    // harmless.
    g = {};
}

}  // namespace

GpuCache::~GpuCache() {
    for (auto& [k, g] : meshes_) freeMesh(g);
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
    if (white_) glDeleteTextures(1, &white_);
}

// Packs the mesh and fills its buffers, creating the GL objects only if the entry has none, so a
// changed mesh reuses its own. The caller sets the owner.
void GpuCache::upload(GpuMesh& g, const Mesh& source, GLuint instances) {
    // Meshes without normals are drawn as flat facets.
    Mesh flat;
    if (source.normals.empty() && !source.positions.empty()) {
        flat = meshes::flatShaded(source);
        flat.path = source.path;
    }
    // Refers to the flat copy only if one was built, so everything below must read m and not the
    // source.
    const Mesh& m = flat.positions.empty() ? source : flat;
    size_t n = m.positions.size();
    // Drops an incomplete last triangle: 8 indices count as 6.
    size_t count = m.indices.size() - m.indices.size() % 3;
    g.valid = true;
    for (size_t i = 0; i < count; ++i)
        if (m.indices[i] >= n) {
            log::error("mesh '" + m.path + "': index " + std::to_string(m.indices[i]) + " past its " +
                       std::to_string(n) + " vertices; not drawn");
            // The upload still goes on, but mesh() will return null for this entry, so the bad
            // indices are never drawn.
            g.valid = false;
            break;
        }
    std::vector<PackedVertex> verts(n);
    for (size_t i = 0; i < n; ++i) {
        PackedVertex& v = verts[i];
        std::memcpy(v.position, &m.positions[i], sizeof v.position);
        // Attribute lists may be shorter than the positions; missing normals and texture
        // coordinates become zero, missing colours white.
        v.normal = packNormal(i < m.normals.size() ? m.normals[i] : Vec3{});
        Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2{};
        v.uv[0] = uv.x, v.uv[1] = uv.y;
        Color c = i < m.colors.size() ? m.colors[i] : Color::white();
        v.color[0] = unorm(c.r), v.color[1] = unorm(c.g), v.color[2] = unorm(c.b), v.color[3] = unorm(c.a);
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(PackedVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    // Sixteen-bit indices for a mesh that has few enough vertices (most have).
    g.indexType = n <= 65536 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    // The highest index of 65536 vertices is 65535, which still fits sixteen bits.
    if (g.indexType == GL_UNSIGNED_SHORT) {
        std::vector<uint16_t> shorts(m.indices.begin(), m.indices.begin() + static_cast<std::ptrdiff_t>(count));
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(uint16_t)), shorts.data(),
                     GL_STATIC_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(uint32_t)), m.indices.data(),
                     GL_STATIC_DRAW);
    }
    auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(shaders::kNormal);
    // The packed format must be declared with four components although w is unused.
    glVertexAttribPointer(shaders::kNormal, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(shaders::kUv);
    glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
    glEnableVertexAttribArray(shaders::kColor);
    glVertexAttribPointer(shaders::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(24));
    // Attribute pointers remember the buffer bound when they are set, so from here on they read
    // the instance buffer, and the vertex array keeps that link until the next upload.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // A 4x4 matrix takes four attribute slots of 16 bytes each, 64 in all; divisor 1 moves on once
    // per instance instead of per vertex.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(shaders::kModel0 + c);
        glVertexAttribPointer(shaders::kModel0 + c, 4, GL_FLOAT, GL_FALSE, 64, reinterpret_cast<void*>(c * 16));
        glVertexAttribDivisor(shaders::kModel0 + c, 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(count);
    g.version = m.version;
}

// Returns null for a mesh with bad indices or no whole triangle. The pointer leads into the
// cache's own entry, so it should not be kept past a collect().
const GpuMesh* GpuCache::mesh(const std::shared_ptr<Mesh>& m, GLuint instances) {
    GpuMesh& g = meshes_[m.get()];
    // The same address may now hold a different mesh: the weak owner tells.
    bool same = !g.owner.expired() && g.owner.lock() == m;
    if (!same || g.version != m->version || !g.vao) {
        if (!same && g.vao) freeMesh(g);
        upload(g, *m, instances);
        g.owner = m;
    }
    return g.valid && g.indexCount > 0 ? &g : nullptr;
}

// A missing texture, an empty size or too few pixels gives the white texture, so the caller can
// always bind the result. An upload leaves the texture bound on the active unit.
GLuint GpuCache::texture(const std::shared_ptr<Texture>& t) {
    if (!t || t->width <= 0 || t->height <= 0 ||
        t->pixels.size() < static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4)
        return whiteTexture();
    GpuTexture& g = textures_[t.get()];
    bool same = !g.owner.expired() && g.owner.lock() == t;
    if (!same || g.version != t->version || !g.id) {
        // An entry taken over by another texture keeps its GL name; the image and all settings
        // below are replaced.
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels.data());
        GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        if (t->filter) {
            // Needed after every upload, since glTexImage2D replaced only the top level and the
            // smaller ones would show the old image.
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        g.version = t->version;
        g.owner = t;
    }
    return g.id;
}

GLuint GpuCache::whiteTexture() {
    if (!white_) {
        const uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        // The default minifying filter expects mipmaps, and without them the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

// Frees the entries whose asset no longer has an owner.
void GpuCache::collect() {
    // Assets that are alive keep their GPU copy: a batch out of sight for a
    // while would otherwise be uploaded again when it comes back.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            freeMesh(it->second);
            // erase() returns the next entry, so the iterator moves on only in the other branch.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
