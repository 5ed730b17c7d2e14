/*
 * Paints white shapes into textures on the CPU, wraps them as sprites and serves them by name. A
 * shape comes either from a distance test at each pixel centre or from the coverage of a
 * VectorCanvas, and it ends up in the alpha channel; only the shadow of roundedRect puts darker
 * colour into a texture. The sprite function picks a generator with fixed sizes for a name and
 * keeps the result, so later requests share one sprite. A loader registered during static
 * initialisation sends "ui/" paths to it and wraps the texture of other paths.
 */
#include "engine/ui/ui_art.h"

#include <cmath>
#include <map>

#include "engine/ui/ui_icons.h"
#include "engine/ui/vector_canvas.h"

namespace engine::ui_art {
namespace {

// Clamps first, so an input slightly outside 0 to 1 can't wrap round in the byte. 0.5 becomes
// 127.5 and rounds to 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// White everywhere so that filtering never darkens the edges; coverage in alpha.
AssetRef<Texture> whiteTexture(const std::string& name, int w, int h, const std::vector<float>& alpha) {
    auto t = std::make_shared<Texture>();
    t->path = name;
    t->width = w;
    t->height = h;
    t->repeat = false;
    t->pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The loop runs over alpha, so alpha must hold exactly w * h values, row by row, to match the
    // pixel buffer.
    for (size_t i = 0; i < alpha.size(); ++i) {
        t->pixels[i * 4 + 0] = t->pixels[i * 4 + 1] = t->pixels[i * 4 + 2] = 255;
        t->pixels[i * 4 + 3] = toByte(alpha[i]);
    }
    return t;
}

// One border width serves the four sides; 0 leaves no fixed edges, so the image stretches as a
// whole.
AssetRef<Sprite> wholeSprite(AssetRef<Texture> t, float border) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(t);
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = border;
    return s;
}

// Eases from 0 at e0 to 1 at e1 and stays flat outside them. The two must differ, since their
// difference is the divisor.
float smoothstep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

AssetRef<Sprite> roundedRect(int radius, int shadow) {
    radius = std::max(radius, 1);
    shadow = std::max(shadow, 0);
    // The body sits in the middle; the shadow spreads around it and a little
    // downward. Borders cover the corners and the shadow, so nine-slicing
    // keeps both crisp at any size.
    int margin = shadow;
    // With radius 24 and shadow 16 the texture is 84 wide, the body runs from 16 to 68 and the
    // border below is 41, which leaves 2 pixels in the middle to stretch.
    int size = 2 * (radius + margin) + 4;
    float lo = static_cast<float>(margin), hi = static_cast<float>(size - margin);
    Vec2 centre{size * 0.5f, size * 0.5f};
    Vec2 half{(hi - lo) * 0.5f, (hi - lo) * 0.5f};
    auto t = std::make_shared<Texture>();
    t->path = "ui:rounded" + std::to_string(radius) + "s" + std::to_string(shadow);
    t->width = t->height = size;
    t->repeat = false;
    t->pixels.resize(static_cast<size_t>(size * size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float d = VectorCanvas::roundBoxDistance(p, centre, half, static_cast<float>(radius));
            // The distance is negative inside, so coverage falls from 1 to 0 across the one pixel
            // around the edge and is 0.5 right on it.
            float body = std::clamp(0.5f - d, 0.0f, 1.0f);
            float shade = 0;
            if (shadow > 0) {
                // Sampling higher up moves the shadow down, 4.8 pixels for a shadow of 16. It then
                // fades out 11.2 pixels beyond its own edge, and the two add up to the 16 of the
                // margin, so the bottom of the texture doesn't cut it off.
                float ds = VectorCanvas::roundBoxDistance(p - Vec2{0, shadow * 0.3f}, centre, half,
                                                          static_cast<float>(radius));
                shade = 0.45f * (1.0f - smoothstep(-shadow * 0.5f, static_cast<float>(shadow) * 0.7f, ds));
            }
            // Body over shadow: white over black.
            float a = body + shade * (1 - body);
            // Colour is stored unmultiplied, so the white share is divided by the total alpha:
            // body 0.5 over shade 0.4 gives alpha 0.7 and white 0.71. Empty pixels take white,
            // which also avoids dividing by zero.
            float white = a > 0 ? body / a : 1.0f;
            uint8_t* px = &t->pixels[static_cast<size_t>(y * size + x) * 4];
            px[0] = px[1] = px[2] = toByte(white);
            px[3] = toByte(a);
        }
    return wholeSprite(t, static_cast<float>(radius + margin + 1));
}

AssetRef<Sprite> roundedOutline(int radius, float width) {
    radius = std::max(radius, 2);
    int size = 2 * radius + 4;
    Vec2 centre{size * 0.5f, size * 0.5f};
    // Inset by one pixel, so the soft outer edge still fits inside the texture.
    Vec2 half{size * 0.5f - 1, size * 0.5f - 1};
    std::vector<float> alpha(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = VectorCanvas::roundBoxDistance({x + 0.5f, y + 0.5f}, centre, half, static_cast<float>(radius));
            // Adding the width to the distance moves the edge inward, and subtracting that smaller
            // shape leaves the band. At width 5, a point 2.5 inside gives 1 - 0 and a point 10
            // inside gives 1 - 1.
            float outer = std::clamp(0.5f - d, 0.0f, 1.0f), inner = std::clamp(0.5f - (d + width), 0.0f, 1.0f);
            alpha[static_cast<size_t>(y * size + x)] = outer - inner;
        }
    return wholeSprite(whiteTexture("ui:rounded-outline" + std::to_string(radius), size, size, alpha),
                       static_cast<float>(radius + 2));
}

AssetRef<Sprite> circle(int diameter, float ringWidth) {
    diameter = std::max(diameter, 2);
    VectorCanvas c(diameter, diameter, 1.0f);
    float r = diameter * 0.5f - 1;
    Vec2 centre{diameter * 0.5f, diameter * 0.5f};
    // The ring's line is centred half its width inside r, so its outer edge matches the filled
    // disc. At diameter 128 and width 10, r is 63 and the line is centred on 58.
    if (ringWidth > 0)
        c.ring(centre, r - ringWidth * 0.5f, ringWidth);
    else
        c.disc(centre, r);
    return wholeSprite(whiteTexture("ui:circle", diameter, diameter, c.coverage()), 0);
}

AssetRef<Sprite> vignette(int size) {
    std::vector<float> alpha(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Maps pixel centres to -1 to 1 on both axes. The middle of a side lies at about 1 and
            // gets half alpha, while the corners, at about 1.41, get the full value.
            float u = (x + 0.5f) / size * 2 - 1, v = (y + 0.5f) / size * 2 - 1;
            alpha[static_cast<size_t>(y * size + x)] = smoothstep(0.6f, 1.4f, std::sqrt(u * u + v * v));
        }
    return wholeSprite(whiteTexture("ui:vignette", size, size, alpha), 0);
}

AssetRef<Sprite> icon(const std::string& name, int size) {
    // Scales the 24-unit grid to the texture: at 128 pixels a unit is 5.33 pixels, so a 2.2 line
    // is almost 12 pixels wide.
    VectorCanvas c(size, size, static_cast<float>(size) / 24.0f);
    if (!drawIcon(name, c)) return nullptr;
    return wholeSprite(whiteTexture("ui:icon/" + name, size, size, c.coverage()), 0);
}

const std::vector<std::string>& iconNames() { return iconList(); }

AssetRef<Sprite> sprite(const std::string& name) {
    // Local to the function, so it is built on the first call and doesn't depend on the order in
    // which static variables are initialised.
    static std::map<std::string, AssetRef<Sprite>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    AssetRef<Sprite> s;
    if (name == "ui/white") {
        s = wholeSprite(whiteTexture("ui:white", 4, 4, std::vector<float>(16, 1.0f)), 0);
    } else if (name == "ui/rounded") {
        s = roundedRect(24, 0);
    } else if (name == "ui/rounded-small") {
        s = roundedRect(12, 0);
    } else if (name == "ui/rounded-shadow") {
        s = roundedRect(24, 16);
    } else if (name == "ui/pill") {
        s = roundedRect(48, 0);
    } else if (name == "ui/rounded-outline") {
        s = roundedOutline(24, 5);
    } else if (name == "ui/pill-outline") {
        s = roundedOutline(58, 5);
    } else if (name == "ui/circle") {
        s = circle(128, 0);
    } else if (name == "ui/ring") {
        s = circle(128, 10);
    } else if (name == "ui/vignette") {
        // The prefix "ui/icon/" is 8 characters long; the rest is the icon's name.
        s = vignette(128);
    } else if (name.starts_with("ui/icon/")) {
        s = icon(name.substr(8), 128);
    }
    if (s) s->path = name;
    // A null result is stored as well, so asking again for an unknown name doesn't repeat the
    // work.
    made[name] = s;
    return s;
}

namespace {
// The constant exists for the side effect of its initialiser, which registers the loader; nothing
// reads its value.
[[maybe_unused]] const bool kRegistered = [] {
    assets::registerLoader(Sprite::kAssetType,
                           [](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
                               if (path.starts_with("ui/")) {
                                   auto s = sprite(path);
                                   if (!s) error = "no generated sprite named '" + path + "'";
                                   return s;
                               }
                               // Any other sprite is a whole texture.
                               std::string texError;
                               auto t = assets::load<Texture>(path, &texError);
                               if (!t) {
                                   // Puts the sprite's path in front of the texture's own message,
                                   // so the error shows which request failed.
                                   error = "sprite '" + path + "': " + texError;
                                   return nullptr;
                               }
                               return wholeSprite(t, 0);
                           });
    return true;
}();
}  // namespace

}  // namespace engine::ui_art
