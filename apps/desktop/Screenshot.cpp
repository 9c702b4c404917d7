/*
 * Copies the current framebuffer into an Image, flips it to top-down rows and saves it through
 * stb. ReadBackBuffer needs a current GL context, and the frame must be drawn before it is called.
 */
#include "apps/desktop/Screenshot.h"

#include <cstring>

#include "apps/desktop/Gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace desktop {

bool Image::HasDetail() const {
    // Pixels are compared with the first by red, green and blue, ignoring alpha. An empty or
    // one-pixel image has no detail.
    for (size_t i = 4; i + 3 < rgba.size(); i += 4)
        if (std::memcmp(&rgba[i], &rgba[0], 3) != 0) return true;
    return false;
}

Image ReadBackBuffer(int width, int height) {
    Image img;
    img.width = width;
    img.height = height;
    img.rgba.resize(static_cast<size_t>(width) * height * 4);
    std::vector<unsigned char> raw(img.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows start at the bottom.
    size_t row = static_cast<size_t>(width) * 4;
    // With a height of 3, output row 0 comes from GL row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&img.rgba[static_cast<size_t>(y) * row],
                    &raw[static_cast<size_t>(height - 1 - y) * row], row);
    return img;
}

bool WritePng(const Image& image, const std::string& path, std::string& error) {
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace desktop
