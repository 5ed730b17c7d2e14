/*
 * Keeps built navigation meshes on disk in files named by a hash of the geometry, the settings and
 * the builder version, so a changed input looks for a different file. Saving writes a header and
 * length-prefixed tiles to a temporary file, then renames it into place. Loading checks the
 * header, hash, lengths and checksum before it hands anything to the caller. It also renews the
 * file's time, by which pruning decides what to keep.
 */
#include "engine/navigation/nav_cache.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Bump whenever the builder makes different meshes from the same input.
constexpr uint32_t kBuilderVersion = 1;
// Raise this when the header or the tile framing changes. It is not part of the hash, so an old
// file is still found by name but refused on load.
constexpr uint32_t kFileVersion = 1;
constexpr char kMagic[4] = {'P', 'N', 'A', 'V'};
// Limits how much loadNavMesh will allocate for a file before reading it.
constexpr uint64_t kMaxFileBytes = uint64_t(1) << 30;

// FNV-1a style mixing, except that word takes 32 bits in one step, so feeding the same data
// through bytes gives another result.
struct Hasher {
    uint64_t h = 0xcbf29ce484222325ull;
    void word(uint32_t w) { h = (h ^ w) * 0x100000001b3ull; }
    // Hashes the bit pattern, so 0.0 and -0.0 count as different input.
    void f(float v) {
        uint32_t w;
        std::memcpy(&w, &v, 4);
        word(w);
    }
    void bytes(const unsigned char* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    }
    // Multiplication carries changes only towards the high bits; the shifts fold them back into
    // the low ones.
    uint64_t done() const {
        uint64_t x = h;
        x ^= x >> 33, x *= 0xff51afd7ed558ccdull, x ^= x >> 33;
        return x;
    }
};

// Written to disk as raw memory, so field order, types and padding are the file format.
struct Header {
    char magic[4];
    uint32_t version;
    uint64_t hash;
    float origin[3];
    float tileWidth, tileHeight;
    int32_t maxTiles, maxPolys, polygons, tileCount;
    uint64_t checksum;
};

// Sizes are mixed in too, so the same bytes split differently between tiles give another sum. The
// header is not covered.
uint64_t payloadChecksum(const NavMeshData& d) {
    Hasher h;
    for (const auto& t : d.tiles) {
        h.word(static_cast<uint32_t>(t.size()));
        h.bytes(t.data(), t.size());
    }
    return h.done();
}

// Returns false so that a caller can report and leave in one statement. The error pointer must not
// be null.
bool fail(std::string* error, std::string why) {
    *error = std::move(why);
    return false;
}

}  // namespace

// The order of the fields is part of the result: reordering them gives every mesh a new file name.
// Each count precedes its array, so values cannot slide from one array into the next unnoticed.
uint64_t navMeshHash(const NavGeometry& g, const NavMeshBuildSettings& s) {
    Hasher h;
    h.word(kBuilderVersion);
    for (float v : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.minRegionArea})
        h.f(v);
    h.word(static_cast<uint32_t>(s.tileSize));
    h.word(static_cast<uint32_t>(g.verts.size()));
    for (float v : g.verts) h.f(v);
    h.word(static_cast<uint32_t>(g.tris.size()));
    for (int i : g.tris) h.word(static_cast<uint32_t>(i));
    h.bytes(g.blocksOnly.data(), g.blocksOnly.size());
    return h.done();
}

// The prefix and extension must match what pruneNavMeshCache looks for. The name takes 28
// characters plus the terminator.
std::string navMeshCachePath(const std::string& directory, uint64_t hash) {
    char name[40];
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(hash));
    return (fs::path(directory) / name).string();
}

bool saveNavMesh(const std::string& path, uint64_t hash, const NavMeshData& d, std::string* error) {
    std::error_code ec;
    // A failure here is not checked, as opening the file below would then fail and report it.
    fs::create_directories(fs::path(path).parent_path(), ec);
    Header hd{};
    std::memcpy(hd.magic, kMagic, 4);
    hd.version = kFileVersion;
    hd.hash = hash;
    std::copy(d.origin, d.origin + 3, hd.origin);
    hd.tileWidth = d.tileWidth;
    hd.tileHeight = d.tileHeight;
    hd.maxTiles = d.maxTiles;
    hd.maxPolys = d.maxPolys;
    hd.polygons = d.polygons;
    hd.tileCount = static_cast<int32_t>(d.tiles.size());
    hd.checksum = payloadChecksum(d);
    // Placed beside the target so that the rename stays within one file system.
    const std::string temp = path + ".tmp";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f) return fail(error, "cannot write " + temp);
        f.write(reinterpret_cast<const char*>(&hd), sizeof hd);
        for (const auto& t : d.tiles) {
            uint32_t n = static_cast<uint32_t>(t.size());
            f.write(reinterpret_cast<const char*>(&n), sizeof n);
            f.write(reinterpret_cast<const char*>(t.data()), static_cast<std::streamsize>(t.size()));
        }
        // Errors stick to the stream, so this one test also covers the writes above. The scope
        // then closes the file before it is renamed.
        if (!f.flush()) return fail(error, "cannot write " + temp);
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return fail(error, "cannot write " + path);
    }
    return true;
}

// On failure d is left untouched, because the mesh is assembled in a local and moved out only at
// the end.
bool loadNavMesh(const std::string& path, uint64_t hash, NavMeshData* d, std::string* error) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return fail(error, "no file");
    if (size < sizeof(Header) || size > kMaxFileBytes) return fail(error, path + ": not a navigation mesh");
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> bytes(size);
    if (!f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return fail(error, path + ": cannot be read");
    Header hd;
    std::memcpy(&hd, bytes.data(), sizeof hd);
    if (std::memcmp(hd.magic, kMagic, 4) != 0 || hd.version != kFileVersion)
        return fail(error, path + ": not a navigation mesh of this version");
    if (hd.hash != hash) return fail(error, path + ": built from other geometry");
    if (hd.tileCount <= 0 || hd.tileCount > hd.maxTiles || hd.maxTiles <= 0 || hd.maxPolys <= 0)
        return fail(error, path + ": damaged header");
    NavMeshData out;
    std::copy(hd.origin, hd.origin + 3, out.origin);
    out.tileWidth = hd.tileWidth;
    out.tileHeight = hd.tileHeight;
    out.maxTiles = hd.maxTiles;
    out.maxPolys = hd.maxPolys;
    out.polygons = hd.polygons;
    // The offset never passes the end of the buffer, so the subtractions below cannot wrap.
    // Comparing n with the bytes left also avoids overflowing a sum.
    size_t at = sizeof hd;
    for (int i = 0; i < hd.tileCount; ++i) {
        uint32_t n;
        if (bytes.size() - at < sizeof n) return fail(error, path + ": cut short");
        std::memcpy(&n, bytes.data() + at, sizeof n);
        at += sizeof n;
        if (n < sizeof(dtMeshHeader) || bytes.size() - at < n) return fail(error, path + ": cut short");
        out.tiles.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                               bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    }
    // Leftover bytes after the last tile are refused as well as altered ones.
    if (at != bytes.size() || payloadChecksum(out) != hd.checksum) return fail(error, path + ": damaged");
    // Recently used meshes survive pruning.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    *d = std::move(out);
    return true;
}

// Keeps the most recently used files: with 5 files and keep at 3, the two oldest go. A keep of
// zero or less removes them all. Temporary files end in .tmp and are passed over, and a missing
// directory just yields no files.
void pruneNavMeshCache(const std::string& directory, int keep) {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (const auto& e : fs::directory_iterator(directory, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("navmesh-", 0) == 0 && e.path().extension() == ".bin")
            files.emplace_back(fs::last_write_time(e.path(), ec), e.path());
    }
    if (static_cast<int>(files.size()) <= keep) return;
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = static_cast<size_t>(std::max(keep, 0)); i < files.size(); ++i) fs::remove(files[i].second, ec);
}

}  // namespace engine
