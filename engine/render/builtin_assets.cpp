/*
 * Turns asset names into meshes, materials and textures. Three loaders are registered with the
 * asset system during static initialisation. Mesh and material names are looked up in factory
 * tables, which other code can extend through the add functions; a material name not found there
 * is read as a JSON file, and a texture outside the built-in names is decoded from an image file.
 * Failures return null and describe the cause in the error string.
 */
#include "engine/render/builtin_assets.h"

#include <stb_image.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/asset.h"
#include "engine/render/mesh_builder.h"

namespace engine::render {
namespace {

// Material and texture names with this prefix never reach the disk: an unknown one is reported as
// a missing built-in, not as a missing file.
constexpr const char* kBuiltin = "builtin:";

// The table is a function-local static, built on the first call, so addMeshFactory also works when
// another source file calls it during its own static initialisation. A plain global might not be
// constructed by then.
std::map<std::string, std::function<std::shared_ptr<Mesh>()>>& meshFactories() {
    static std::map<std::string, std::function<std::shared_ptr<Mesh>()>> m = {
        {"builtin:cube", [] { return meshes::box(); }},
        {"builtin:sphere", [] { return meshes::sphere(0.5f, 20, 14); }},
        {"builtin:cylinder", [] { return meshes::cylinder(0.5f, 2.0f, 20); }},
        {"builtin:capsule", [] { return meshes::capsule(0.5f, 2.0f, 20, 10); }},
        {"builtin:cone", [] { return meshes::cone(0.5f, 1.0f, 12); }},
        {"builtin:plane",
         [] {
             return meshes::plane({10, 10}, 10);
         }},
        {"builtin:quad", [] { return meshes::quad(); }},
    };
    return m;
}

std::map<std::string, std::function<std::shared_ptr<Material>()>>& materialFactories() {
    static std::map<std::string, std::function<std::shared_ptr<Material>()>> m = {
        {"builtin:default", [] { return std::make_shared<Material>(); }},
        {"builtin:unlit",
         [] {
             auto mat = std::make_shared<Material>();
             mat->kind = Material::Kind::Unlit;
             return mat;
         }},
        {"builtin:sky-day", daySky},
        {"builtin:sky-night", nightSky},
        {"builtin:sky-snow", snowSky},
    };
    return m;
}

// Fills the pixels by calling rgba(x, y) for each one. The colour is packed as 0xRRGGBBAA and
// split by shifts, so 0x808080FF becomes the bytes 128, 128, 128, 255 on any byte order. With w =
// 64, pixel (1, 2) starts at byte (2 * 64 + 1) * 4 = 516.
std::shared_ptr<Texture> solidTexture(int w, int h, const std::function<uint32_t(int, int)>& rgba) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->pixels.resize(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = rgba(x, y);
            uint8_t* p = &t->pixels[static_cast<size_t>((y * w + x) * 4)];
            p[0] = static_cast<uint8_t>(c >> 24), p[1] = static_cast<uint8_t>(c >> 16);
            p[2] = static_cast<uint8_t>(c >> 8), p[3] = static_cast<uint8_t>(c);
        }
    return t;
}

std::shared_ptr<Asset> loadTexture(const std::string& path, std::string& error) {
    if (path == "builtin:white") return solidTexture(1, 1, [](int, int) { return 0xFFFFFFFFu; });
    // Squares are 8 pixels wide, eight to a side. Pixel (0, 0) gives 0 + 0, even, so grey; pixel
    // (8, 0) gives 1 + 0, odd, so white.
    if (path == "builtin:checker")
        return solidTexture(64, 64, [](int x, int y) { return ((x / 8 + y / 8) % 2) ? 0xFFFFFFFFu : 0x808080FFu; });
    if (path.starts_with(kBuiltin)) {
        error = "no built-in texture '" + path + "'";
        return nullptr;
    }
    // "textures/brick" names textures/brick.png.
    std::string file =
        assets::file(path.find('.', path.find_last_of('/') + 1) == std::string::npos ? path + ".png" : path);
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb_image deliver RGBA whatever the file holds; n receives the file's own
    // channel count and is not used. The copy below relies on four bytes per pixel.
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!data) {
        error = "texture '" + file + "': " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read");
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    // Each factor is widened before multiplying, because the product of two large int dimensions
    // and 4 could overflow int. The pixels are copied, so the decoder's buffer can be freed right
    // after.
    t->pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return t;
}

std::shared_ptr<Asset> loadMesh(const std::string& path, std::string& error) {
    auto& f = meshFactories();
    // The factory runs at load time, so registering a mesh costs nothing until something asks for
    // it. Meshes have no file fallback.
    if (auto it = f.find(path); it != f.end()) return it->second();
    error = "no mesh named '" + path + "'";
    return nullptr;
}

std::shared_ptr<Asset> loadMaterial(const std::string& path, std::string& error) {
    auto& f = materialFactories();
    // The table comes first, so a registered factory takes precedence over a JSON file of the same
    // name.
    if (auto it = f.find(path); it != f.end()) return it->second();
    if (path.starts_with(kBuiltin)) {
        error = "no built-in material '" + path + "'";
        return nullptr;
    }
    std::string file = assets::file(path.ends_with(".json") ? path : path + ".json");
    std::ifstream in(file);
    if (!in) {
        error = "material '" + path + "': cannot open " + file;
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseMaterial(ss.str(), file, error);
}

// Only the side effect of this initialiser matters; the value exists to make the registration run
// during static initialisation.
[[maybe_unused]] const bool kRegistered = [] {
    assets::registerLoader(Mesh::kAssetType, loadMesh);
    assets::registerLoader(Material::kAssetType, loadMaterial);
    assets::registerLoader(Texture::kAssetType, loadTexture);
    return true;
}();

// Accepts an array of three or four numbers, taken as they are without clamping, or a hex string.
// A missing alpha becomes 1. On failure it returns false and leaves out untouched.
bool readColor(const nlohmann::json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (const auto& v : j)
            if (!v.is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        unsigned long v = 0;
        try {
            size_t used = 0;
            v = std::stoul(s.substr(1), &used, 16);
            // stoul stops at the first character that is not a hex digit, so "#12345g" uses 5 of 6
            // characters and is rejected here.
            if (used != s.size() - 1) return false;
        } catch (...) {
            return false;
        }
        // Six digits get an opaque alpha appended so that both forms unpack alike: "#ff8000"
        // becomes 0xff8000ff, which is about (1, 0.5, 0, 1).
        if (s.size() == 7) v = (v << 8) | 0xFF;
        out = {static_cast<float>((v >> 24) & 0xFF) / 255.0f, static_cast<float>((v >> 16) & 0xFF) / 255.0f,
               static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
        return true;
    }
    return false;
}

}  // namespace

// Adding a name that is already in the table replaces its factory, built-in names included.
void addMeshFactory(const std::string& path, std::function<std::shared_ptr<Mesh>()> make) {
    meshFactories()[path] = std::move(make);
}

void addMaterialFactory(const std::string& path, std::function<std::shared_ptr<Material>()> make) {
    materialFactories()[path] = std::move(make);
}

// Each call builds a new material, so changing one result does not alter another. The same holds
// for the other two presets.
std::shared_ptr<Material> daySky() {
    auto m = std::make_shared<Material>();
    m->kind = Material::Kind::Sky;
    m->skyTop = {0.20f, 0.42f, 0.82f, 1};
    m->skyHorizon = {0.80f, 0.84f, 0.88f, 1};
    m->groundColor = {0.38f, 0.36f, 0.33f, 1};
    m->cloudiness = 0.3f;
    return m;
}

std::shared_ptr<Material> nightSky() {
    auto m = std::make_shared<Material>();
    m->kind = Material::Kind::Sky;
    m->skyTop = {0.01f, 0.02f, 0.06f, 1};
    m->skyHorizon = {0.07f, 0.10f, 0.19f, 1};
    m->groundColor = {0.02f, 0.02f, 0.03f, 1};
    m->stars = 1.0f;
    m->cloudiness = 0.15f;
    return m;
}

std::shared_ptr<Material> snowSky() {
    auto m = std::make_shared<Material>();
    m->kind = Material::Kind::Sky;
    m->skyTop = {0.60f, 0.64f, 0.69f, 1};
    m->skyHorizon = {0.84f, 0.86f, 0.88f, 1};
    m->groundColor = {0.78f, 0.79f, 0.81f, 1};
    m->cloudiness = 1.0f;
    return m;
}

// Starts from a default Material and overwrites just the keys present, so omitted keys keep their
// defaults. The first bad key ends the parse and the partly filled material is dropped.
std::shared_ptr<Material> parseMaterial(const std::string& text, const std::string& file, std::string& error) {
    // With exceptions switched off, a syntax error yields a discarded value, which the next line
    // turns into an ordinary error.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = file + ": not a JSON object";
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    auto bad = [&](const std::string& key, const char* what) {
        error = file + ": key '" + key + "': " + what;
        return nullptr;
    };
    // nlohmann::json keeps object keys sorted by name, so with two bad keys the error names the
    // alphabetically first one, not the first in the file.
    for (const auto& [key, v] : j.items()) {
        if (key == "kind") {
            // A value that is not a string becomes "" and so ends in the same error as an unknown
            // kind.
            std::string k = v.is_string() ? v.get<std::string>() : "";
            if (k == "Lit")
                m->kind = Material::Kind::Lit;
            else if (k == "Unlit")
                m->kind = Material::Kind::Unlit;
            else if (k == "Sky")
                m->kind = Material::Kind::Sky;
            else
                return bad(key, "expected \"Lit\", \"Unlit\" or \"Sky\"");
        } else if (key == "color" || key == "emission" || key == "skyTop" || key == "skyHorizon" ||
                   key == "groundColor") {
            Color c;
            if (!readColor(v, c)) return bad(key, "expected [r, g, b(, a)] or \"#rrggbb(aa)\"");
            (key == "color"        ? m->color
             : key == "emission"   ? m->emission
             : key == "skyTop"     ? m->skyTop
             : key == "skyHorizon" ? m->skyHorizon
                                   : m->groundColor) = c;
        } else if (key == "smoothness" || key == "metallic" || key == "stars" || key == "cloudiness") {
            if (!v.is_number()) return bad(key, "expected a number");
            // Out-of-range numbers are not errors: 1.5 is stored as 1 and -0.2 as 0.
            float f = std::clamp(v.get<float>(), 0.0f, 1.0f);
            (key == "smoothness" ? m->smoothness
             : key == "metallic" ? m->metallic
             : key == "stars"    ? m->stars
                                 : m->cloudiness) = f;
        } else if (key == "transparent" || key == "doubleSided") {
            if (!v.is_boolean()) return bad(key, "expected true or false");
            (key == "transparent" ? m->transparent : m->doubleSided) = v.get<bool>();
        } else if (key == "textureScale") {
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                return bad(key, "expected [x, y]");
            m->textureScale = {v[0].get<float>(), v[1].get<float>()};
        } else if (key == "texture") {
            if (!v.is_string()) return bad(key, "expected a texture name");
            std::string err;
            // Loading goes back through the asset system, so built-in texture names work here too.
            // A texture that fails to load fails the whole material, with the loader's message
            // inside this one.
            m->texture = assets::load<Texture>(v.get<std::string>(), &err);
            if (!m->texture) return bad(key, err.c_str());
        } else {
            return bad(key, "unknown key");
        }
    }
    return m;
}

}  // namespace engine::render
