// A font baked into a texture atlas with stb_truetype, for UI text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace desktop {

struct GlyphQuad {
    float x0, y0, x1, y1;  // screen pixels, y down
    float s0, t0, s1, t1;  // atlas coordinates
};

class Font {
  public:
    // Loads a TrueType file; false with `error` set when it cannot be read or parsed.
    bool Load(const std::string& path, float pixelHeight, std::string& error);
    // Quads for a line of text starting at (x, baseline y), at `size` pixels high.
    void Layout(std::string_view text, float x, float y, float size,
                std::vector<GlyphQuad>& out) const;
    float Width(std::string_view text, float size) const;
    float pixelHeight() const { return pixelHeight_; }
    int atlasSize() const { return kAtlas; }
    const std::vector<unsigned char>& atlas() const { return atlas_; }
    bool loaded() const { return !atlas_.empty(); }

    // The first font found in the system's font directories (DejaVu Sans from fonts-dejavu-core).
    static std::string FindSystemFont();

  private:
    static constexpr int kAtlas = 512;
    struct Baked {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };
    std::vector<unsigned char> atlas_;
    Baked glyphs_[96]{};
    float pixelHeight_ = 0;
};

}  // namespace desktop
