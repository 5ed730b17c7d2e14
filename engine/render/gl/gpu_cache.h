#pragma once
// Meshes and textures on the GPU, uploaded on first use and again when their
// version changes, freed once the asset is gone or unused for a while.

#include <memory>
#include <unordered_map>

#include "engine/core/mesh.h"
#include "engine/render/gl/gl.h"
#include "engine/render/material.h"

namespace engine::render {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_INT;
    bool valid = false;  // false: the mesh's indices were bad; it is not drawn
    uint32_t version = 0;
    std::weak_ptr<Mesh> owner;
};

class GpuCache {
public:
    GpuCache() = default;
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;
    ~GpuCache();

    // The mesh's buffers, with the per-instance matrix attributes reading from `instances`.
    const GpuMesh* mesh(const std::shared_ptr<Mesh>& mesh, GLuint instances);
    GLuint texture(const std::shared_ptr<Texture>& texture);
    GLuint whiteTexture();
    // Frees the buffers of meshes and textures that no longer exist.
    void collect();
    size_t meshCount() const { return meshes_.size(); }

private:
    struct GpuTexture {
        GLuint id = 0;
        uint32_t version = 0;
        std::weak_ptr<Texture> owner;
    };
    void upload(GpuMesh& g, const Mesh& m, GLuint instances);
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    GLuint white_ = 0;
};

}  // namespace engine::render
