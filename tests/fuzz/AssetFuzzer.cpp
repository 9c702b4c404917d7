// Asset files: the input, written as content/assets/Fuzz.json, is loaded as an asset of any type.
#include "engine/core/Asset.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Content.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    fuzz::WriteScratch("assets/Fuzz.json", fuzz::Text(data, size));
    engine::Content::SetRoot(fuzz::Scratch());
    engine::Assets::ClearCache();
    std::string error;
    engine::Assets::Load("Fuzz", engine::TypeOf<engine::Asset>(), error);
    engine::Assets::ClearCache();
    return 0;
}
