// Scene and prefab files: the input is loaded as a scene (prefab references resolve against the
// game's content) and, written as a prefab file of its own, instantiated. Bad input must end in
// content errors, never in a crash or a memory error.
#include "engine/core/World.h"
#include "engine/scene/Content.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneLoader.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string_view text = fuzz::Text(data, size);
    {
        engine::Content::SetRoot(DIRTBIKE_CONTENT_DIR);
        engine::World world;
        engine::Scene* scene = world.CreateScene("Fuzz");
        world.SetActiveScene(scene);
        engine::SceneLoader::LoadText(text, "fuzz.scene.json", *scene);
        world.Frame(1.f / 60.f);
    }
    {
        fuzz::WriteScratch("prefabs/Fuzz.prefab.json", text);
        engine::Content::SetRoot(fuzz::Scratch());
        engine::World world;
        world.SetActiveScene(world.CreateScene("Fuzz"));
        engine::Prefabs::ClearCache();
        engine::Prefabs::Instantiate("Fuzz");
        world.Frame(1.f / 60.f);
        engine::Prefabs::ClearCache();
    }
    return 0;
}
