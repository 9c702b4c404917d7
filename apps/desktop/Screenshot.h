// Reads the back buffer and writes it as a PNG.
#pragma once

#include <string>
#include <vector>

namespace desktop {

// RGBA pixels, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // More than one colour anywhere in the picture.
    bool HasDetail() const;
};

Image ReadBackBuffer(int width, int height);
// False with `error` set when the file cannot be written.
bool WritePng(const Image& image, const std::string& path, std::string& error);

}  // namespace desktop
