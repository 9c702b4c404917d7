/*
 * Bakes the characters 32 to 127 of a TrueType file into one single-channel atlas and turns
 * strings into textured quads. Until Load succeeds, Layout adds nothing and Width gives 0. Both
 * walk the text byte by byte with the same substitution and advances, so a measured width matches
 * the line as laid out.
 */
#include "apps/desktop/Font.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace desktop {

bool Font::Load(const std::string& path, float pixelHeight, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read font " + path;
        return false;
    }
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), {});
    std::vector<unsigned char> atlas(static_cast<size_t>(kAtlas) * kAtlas);
    stbtt_bakedchar baked[96];
    // The result is positive only when all 96 glyphs fit the atlas; zero or less is treated as
    // failure.
    int rows = stbtt_BakeFontBitmap(ttf.data(), 0, pixelHeight, atlas.data(), kAtlas, kAtlas, 32,
                                    96, baked);
    if (rows <= 0) {
        error = "font " + path + " could not be baked";
        return false;
    }
    for (int i = 0; i < 96; ++i)
        glyphs_[i] = {baked[i].x0,   baked[i].y0,   baked[i].x1,      baked[i].y1,
                      baked[i].xoff, baked[i].yoff, baked[i].xadvance};
    // The members change only after the last failure exit, so a failed Load leaves an earlier font
    // usable.
    atlas_ = std::move(atlas);
    pixelHeight_ = pixelHeight;
    return true;
}

void Font::Layout(std::string_view text, float x, float y, float size,
                  std::vector<GlyphQuad>& out) const {
    if (!loaded()) return;
    // Quads scale from the baked height: size 24 from a 48 pixel bake gives 0.5.
    float k = size / pixelHeight_;
    for (char ch : text) {
        int c = static_cast<unsigned char>(ch);
        // Other bytes, such as those of a multi-byte UTF-8 letter, each become a question mark.
        // The unsigned cast above keeps them from turning into negative indices.
        if (c < 32 || c >= 128) c = '?';
        const Baked& g = glyphs_[c - 32];
        float gx = x + g.xoff * k, gy = y + g.yoff * k;
        out.push_back({gx, gy, gx + (g.x1 - g.x0) * k, gy + (g.y1 - g.y0) * k, g.x0 / float(kAtlas),
                       g.y0 / float(kAtlas), g.x1 / float(kAtlas), g.y1 / float(kAtlas)});
        x += g.xadvance * k;
    }
}

float Font::Width(std::string_view text, float size) const {
    if (!loaded()) return 0;
    float w = 0;
    for (char ch : text) {
        int c = static_cast<unsigned char>(ch);
        if (c < 32 || c >= 128) c = '?';
        w += glyphs_[c - 32].xadvance;
    }
    return w * size / pixelHeight_;
}

std::string Font::FindSystemFont() {
    const char* candidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const char* c : candidates)
        if (std::filesystem::exists(c)) return c;
    // Empty means that neither font is installed.
    return {};
}

}  // namespace desktop
