// An Image's own type in a scene file: its "type" key names the component, so the image's type
// is written "imageType"; the colliding form is refused with a message that says so.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Bar splices imageKeys verbatim after the component's own "type": "Image", so a caller passes
// bare key and value pairs without braces or a trailing comma. At least one pair is needed, since
// an empty string would leave a dangling comma and invalid JSON.
std::string Bar(const std::string& imageKeys) {
    return R"({"objects": [{"name": "Canvas", "children": [{"name": "Bar", "components": [
             {"type": "Image", )" +
           imageKeys + R"(}]}]}]})";
}

TEST(ImageInSceneFile, TypeIsWrittenAsImageType) {
    Debug::SetEcho(false);
    struct Case {
        const char* keys;
        // The last case gives no imageType and expects Simple: a fillAmount alone does not turn an
        // image into a Filled one.
        Image::Type type;
    } cases[] = {
        {R"("imageType": "Filled", "fillAmount": 0.25)", Image::Type::Filled},
        {R"("imageType": "Sliced")", Image::Type::Sliced},
        {R"("fillAmount": 0.25)", Image::Type::Simple},
    };
    for (const Case& c : cases) {
        World world;
        Scene* scene = world.CreateScene("Test");
        LoadResult r = SceneLoader::LoadText(Bar(c.keys), "Bar.scene.json", *scene);
        // Asserted rather than expected, because the lookups below need the loaded objects.
        ASSERT_TRUE(r.ok) << c.keys << ": " << (r.errors.empty() ? "" : r.errors[0].ToString());
        GameObject* bar = GameObject::Find("Canvas/Bar");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetComponent<Image>()->type, c.type) << c.keys;
    }
}

TEST(ImageInSceneFile, ASecondTypeKeyIsRefusedNamingImageType) {
    Debug::SetEcho(false);
    World world;
    Scene* scene = world.CreateScene("Test");
    // Once spliced, the component object holds "type" twice, first "Image" and then "Filled".
    LoadResult r = SceneLoader::LoadText(Bar(R"("type": "Filled", "fillAmount": 0.5)"),
                                         "Bar.scene.json", *scene);
    EXPECT_FALSE(r.ok);
    // The count must be asserted, as the checks below index errors[0].
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].objectPath, "Canvas/Bar");
    EXPECT_EQ(r.errors[0].field, "type");
    EXPECT_NE(r.errors[0].message.find("appears twice"), std::string::npos) << r.errors[0].message;
    EXPECT_NE(r.errors[0].message.find("the Image's own type is written \"imageType\""),
              std::string::npos)
        << r.errors[0].message;
    EXPECT_TRUE(scene->GetRootGameObjects().empty()) << "the file loads nothing";
}

}  // namespace
