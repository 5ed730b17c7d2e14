#pragma once
// Built navigation meshes on disk, keyed by a hash of what they were built from.

#include <cstdint>
#include <string>

#include "engine/navigation/nav_builder.h"

namespace engine {

// Changes with any vertex, triangle, obstacle flag or build setting.
uint64_t navMeshHash(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

std::string navMeshCachePath(const std::string& directory, uint64_t hash);

// Writes through a temporary file, so that a crash leaves no half-written mesh.
bool saveNavMesh(const std::string& path, uint64_t hash, const NavMeshData& data, std::string* error);
// False (with the reason) when the file is missing, damaged or built from other geometry.
bool loadNavMesh(const std::string& path, uint64_t hash, NavMeshData* data, std::string* error);
// Removes the oldest mesh files beyond `keep`.
void pruneNavMeshCache(const std::string& directory, int keep);

}  // namespace engine
