// icongen OUTDIR: writes the game's icon as OUTDIR/NxN/apps/dirtbike.png for the sizes desktops
// look for (the hicolor theme's layout).
#include <stb/stb_image_write.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "apps/tools/icongen/Icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: icongen OUTDIR\n";
        return 2;
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        std::string edge = std::to_string(size);
        std::filesystem::path dir = std::filesystem::path(argv[1]) / (edge + "x" + edge) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        std::filesystem::path file = dir / "dirtbike.png";
        std::vector<uint8_t> rgba = icongen::DrawIcon(size);
        if (ec || !stbi_write_png(file.c_str(), size, size, 4, rgba.data(), size * 4)) {
            std::cerr << "icongen: cannot write " << file.string() << "\n";
            return 1;
        }
    }
    return 0;
}
