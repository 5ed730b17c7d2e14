// The game's icon, drawn from shapes: a rounded night-blue tile with a white
// police car seen from the side, its light bar red and blue. Writes PNGs of
// the sizes given on the command line into the directory given first.

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

// Signed distance to a rounded box centred at (cx, cy) with half sizes (hx, hy) and corner radius r.
float roundedBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
    float qx = std::abs(x - cx) - hx + r, qy = std::abs(y - cy) - hy + r;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}
float circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// Paints `c` over `dst` where the shape's distance is below 0, smoothed over one pixel.
void paint(Rgba& dst, float distance, float pixel, Rgba c) {
    float cover = std::clamp(0.5f - distance / pixel, 0.0f, 1.0f) * c.a;
    dst.r = dst.r * (1 - cover) + c.r * cover;
    dst.g = dst.g * (1 - cover) + c.g * cover;
    dst.b = dst.b * (1 - cover) + c.b * cover;
    dst.a = dst.a + cover * (1 - dst.a);
}

std::vector<unsigned char> draw(int size) {
    std::vector<unsigned char> out(static_cast<size_t>(size * size * 4));
    const float px = 1.0f / static_cast<float>(size);
    const Rgba navy{0.06f, 0.10f, 0.22f, 1}, navyLight{0.12f, 0.20f, 0.40f, 1}, white{0.97f, 0.97f, 1, 1},
        red{0.90f, 0.12f, 0.15f, 1}, blue{0.10f, 0.40f, 0.95f, 1}, tyre{0.05f, 0.05f, 0.07f, 1},
        glass{0.55f, 0.70f, 0.85f, 1}, stripe{0.10f, 0.30f, 0.80f, 1};
    for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
            // Unit coordinates, y up.
            float x = (static_cast<float>(i) + 0.5f) * px, y = 1 - (static_cast<float>(j) + 0.5f) * px;
            Rgba c{0, 0, 0, 0};
            paint(c, roundedBox(x, y, 0.5f, 0.5f, 0.46f, 0.46f, 0.12f), px, navy);
            // A glow behind the car.
            paint(c, circle(x, y, 0.5f, 0.62f, 0.30f), 0.25f, Rgba{navyLight.r, navyLight.g, navyLight.b, 0.6f});
            // Body, cabin, windows, the door stripe.
            paint(c, roundedBox(x, y, 0.5f, 0.42f, 0.36f, 0.09f, 0.05f), px, white);
            paint(c, roundedBox(x, y, 0.47f, 0.55f, 0.19f, 0.08f, 0.05f), px, white);
            paint(c, roundedBox(x, y, 0.39f, 0.55f, 0.07f, 0.05f, 0.02f), px, glass);
            paint(c, roundedBox(x, y, 0.56f, 0.55f, 0.07f, 0.05f, 0.02f), px, glass);
            paint(c, roundedBox(x, y, 0.5f, 0.41f, 0.36f, 0.025f, 0.01f), px, stripe);
            // The light bar: red and blue halves with a soft glow.
            paint(c, circle(x, y, 0.41f, 0.665f, 0.10f), 0.12f, Rgba{red.r, red.g, red.b, 0.35f});
            paint(c, circle(x, y, 0.53f, 0.665f, 0.10f), 0.12f, Rgba{blue.r, blue.g, blue.b, 0.35f});
            paint(c, roundedBox(x, y, 0.43f, 0.655f, 0.05f, 0.022f, 0.01f), px, red);
            paint(c, roundedBox(x, y, 0.53f, 0.655f, 0.05f, 0.022f, 0.01f), px, blue);
            // Wheels.
            for (float wx : {0.30f, 0.70f}) {
                paint(c, circle(x, y, wx, 0.33f, 0.075f), px, tyre);
                paint(c, circle(x, y, wx, 0.33f, 0.032f), px, Rgba{0.75f, 0.77f, 0.80f, 1});
            }
            unsigned char* p = &out[static_cast<size_t>((j * size + i) * 4)];
            // Stored unpremultiplied.
            float a = std::max(c.a, 1e-6f);
            p[0] = static_cast<unsigned char>(std::lround(std::clamp(c.r / a, 0.0f, 1.0f) * 255));
            p[1] = static_cast<unsigned char>(std::lround(std::clamp(c.g / a, 0.0f, 1.0f) * 255));
            p[2] = static_cast<unsigned char>(std::lround(std::clamp(c.b / a, 0.0f, 1.0f) * 255));
            p[3] = static_cast<unsigned char>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: icongen DIR SIZE...\n");
        return 2;
    }
    const std::string dir = argv[1];
    for (int k = 2; k < argc; ++k) {
        int size = std::atoi(argv[k]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "icongen: %s is not a size from 16 to 1024\n", argv[k]);
            return 2;
        }
        std::vector<unsigned char> pixels = draw(size);
        std::string path = dir + "/pursuit-" + std::to_string(size) + ".png";
        if (!stbi_write_png(path.c_str(), size, size, 4, pixels.data(), size * 4)) {
            std::fprintf(stderr, "icongen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
