/*
 * Gives the fuzzers one scratch directory per process, a way to put input bytes into it as files,
 * and a reset of the logs between inputs.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/Debug.h"
#include "engine/scene/ContentError.h"

namespace fuzz {

const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        // mkdtemp replaces the XXXXXX in place, so afterwards pattern holds the real directory
        // name.
        std::string pattern = (std::filesystem::temp_directory_path() / "dirtbike-fuzz-XXXXXX");
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Scratch(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return dir;
}

void WriteScratch(const std::string& relative, std::string_view bytes) {
    std::filesystem::path file = Scratch() / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the caller loads it; truncation keeps no tail of a longer earlier input.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

void Quiet() {
    engine::Debug::SetEcho(false);
    engine::Debug::Clear();
    engine::ContentErrors::Clear();
}

}  // namespace fuzz
