// contentfmt: rewrites content files (scenes, prefabs, assets) in the content writer's form.
//   contentfmt FILE...           rewrite in place
//   contentfmt --check FILE...   list the files not in that form; exit 1 if any
// A file that does not parse is reported and left alone.
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/scene/ContentWriter.h"

int main(int argc, char** argv) {
    bool check = false;
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
            continue;
        }
        std::ifstream in(arg, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            std::cerr << arg << ": cannot read\n";
            status = 2;
            continue;
        }
        engine::Json doc;
        try {
            doc = engine::Json::parse(text.str());
        } catch (const std::exception& e) {
            std::cerr << arg << ": " << e.what() << "\n";
            status = 2;
            continue;
        }
        std::string written = engine::WriteContentText(doc);
        if (written == text.str()) continue;
        if (check) {
            std::cout << arg << "\n";
            if (status == 0) status = 1;
            continue;
        }
        std::ofstream out(arg, std::ios::binary | std::ios::trunc);
        out << written;
        if (!out) {
            std::cerr << arg << ": cannot write\n";
            status = 2;
        }
    }
    return status;
}
