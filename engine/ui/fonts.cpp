// The built-in fonts and the Font asset loader.

#include <filesystem>

#include "engine/core/log.h"
#include "engine/ui/font_chain.h"

namespace engine::text {
namespace {

const char* const kFontDirs[] = {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto"};

// The first directory that has the file wins. When none has it, the path in the first one is
// returned anyway, so that openFace() fails on it and logs the name.
std::string systemFont(const std::string& name) {
    for (const char* dir : kFontDirs) {
        std::string p = std::string(dir) + "/" + name;
        if (std::filesystem::exists(p)) return p;
    }
    return std::string(kFontDirs[0]) + "/" + name;  // reported when opened
}

// CJK collection faces: 0 Japanese, 2 Simplified Chinese.
constexpr int kCjkJapanese = 0;
constexpr int kCjkSimplifiedChinese = 2;

// The order matters: builtin() takes the front entry as the Latin face, and resolveChain() tries
// the faces in this order. The two CJK entries are faces of one file, told apart by index and
// language.
std::vector<Font::Face> fallbackFaces(bool bold) {
    const char* w = bold ? "Bold" : "Regular";
    std::string cjk = systemFont(std::string("NotoSansCJK-") + w + ".ttc");
    return {{systemFont(std::string("NotoSans-") + w + ".ttf"), 0, ""},
            {systemFont(std::string("NotoSansDevanagari-") + w + ".ttf"), 0, ""},
            {cjk, kCjkSimplifiedChinese, "zh-Hans"},
            {cjk, kCjkJapanese, "ja"}};
}

// Null means the name is not a built-in one; the loader then goes on to fromFile().
std::shared_ptr<Font> builtin(const std::string& path) {
    auto f = std::make_shared<Font>();
    if (path == "fonts/latin" || path == "fonts/latin-bold") {
        f->bold = path.ends_with("bold");
        // Only one face of its own, but `fallback` stays true, so resolveChain() still adds
        // Devanagari and CJK after it.
        f->faces = {fallbackFaces(f->bold).front()};
    } else if (path == "fonts/international" || path == "fonts/international-bold") {
        f->bold = path.ends_with("bold");
        f->faces = fallbackFaces(f->bold);
    } else {
        return nullptr;
    }
    return f;
}

// "fonts/x.ttc#2" → file below the asset root and face 2.
std::shared_ptr<Font> fromFile(const std::string& path, std::string& error) {
    std::string file = path;
    int index = 0;
    if (auto hash = path.rfind('#'); hash != std::string::npos) {
        file = path.substr(0, hash);
        // With no digits after the '#', atoi gives 0, the first face.
        index = std::atoi(path.c_str() + hash + 1);
    }
    std::string full = file.starts_with("/") ? file : assets::file(file);
    if (!std::filesystem::exists(full)) {
        error = "font file not found: " + full;
        return nullptr;
    }
    auto f = std::make_shared<Font>();
    f->faces = {{full, index, ""}};
    return f;
}

[[maybe_unused]] const bool kRegistered = [] {
    assets::registerLoader(Font::kAssetType, [](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
        if (auto f = builtin(path)) return f;
        return fromFile(path, error);
    });
    return true;
}();

}  // namespace

std::vector<ChainFace> resolveChain(const Font* font) {
    // Keeps the default font alive for the whole call, since `font` is only a raw pointer to it.
    AssetRef<Font> fallbackFont;
    if (!font) {
        fallbackFont = defaultFont();
        font = fallbackFont.get();
    }
    std::vector<ChainFace> chain;
    auto add = [&](const Font::Face& f) {
        FaceId id = openFace(f.file, f.index);
        if (id < 0) return;
        // A face already in the chain keeps its earlier place and language. "fonts/international"
        // has the same four faces as its fallbacks, so its chain ends with at most four entries,
        // not eight.
        for (const auto& c : chain)
            if (c.face == id) return;
        chain.push_back({id, f.language});
    };
    if (font) {
        for (const auto& f : font->faces) add(f);
        if (font->fallback)
            for (const auto& f : fallbackFaces(font->bold)) add(f);
    }
    return chain;
}

AssetRef<Font> defaultFont() {
    (void)kRegistered;
    // Loaded on the first call; later calls share the same result.
    static AssetRef<Font> f = assets::load<Font>("fonts/latin");
    return f;
}

}  // namespace engine::text
