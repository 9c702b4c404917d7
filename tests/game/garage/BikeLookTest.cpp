// Each catalogue bike's look reaches its model: the showroom's fixed bikes and the race's
// selected bike build from the same table, and a bike the table lacks keeps the model's own look.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Debug.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Content.h"
#include "game/bike/CatalogueBikeLook.h"
#include "game/state/CarsData.h"
#include "game/state/GameConstants.h"

namespace {

using engine::Color;
using engine::GameObject;

// Builds bare bikes by hand and checks the tank that ends up under the body, which tells which
// look was used. SetUp fills a shared table of three looks, Bike() assembles a bike around that
// table, and Tank() fetches the built tank's renderer. The selected bike is the global
// GameConstants::currentVehicle, so it is set before a bike is activated. The last test leaves the
// made-up table aside and reads the shipped assets.
class BikeLookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::Clear();
        engine::Debug::SetEcho(false);
        world.CreateScene("Looks", 0);
        table = std::make_shared<BikeLooks>();
        // Colour and length both change with the index, so a wrong look shows up in either: look 2
        // has red 0.2 and length 0.5.
        for (int b = 0; b < 3; ++b) {
            BikeModel::BikeLook look;
            look.tankColor = Color(0.1f * b, 0.5f, 0.9f, 1.f);
            look.tankLength = 0.4f + 0.05f * b;
            table->looks.push_back(look);
        }
        GameConstants::currentVehicle = 0;
    }
    // A bare bike: body, handlebar and wheels, the model and the look chooser for `bike`.
    GameObject* Bike(int bike) {
        GameObject* root = GameObject::Create("Bike");
        // Kept inactive while it is put together, so the components wake at SetActive(true) below,
        // with the parts, table and bike number already in place.
        root->SetActive(false);
        auto part = [&](const char* name, engine::Vector3 at) {
            GameObject* g = GameObject::Create(name);
            g->transform()->SetParent(root->transform(), false);
            g->transform()->SetLocalPosition(at);
            return g->transform();
        };
        auto* model = root->AddComponent<BikeModel>();
        model->body = part("Body", {0, 0, 0});
        model->handlebar = part("Steer", {0, 1.1f, 0.6f});
        model->frontWheel = part("WheelFront", {0, 0.3f, 0.7f});
        model->rearWheel = part("WheelBack", {0, 0.3f, -0.7f});
        auto* chooser = root->AddComponent<CatalogueBikeLook>();
        chooser->looks = table;
        chooser->bike = bike;
        root->SetActive(true);
        return root;
    }
    // Null when nothing was built under Body, which the caller must check before reading the
    // material.
    static engine::MeshRenderer* Tank(GameObject* bike) {
        engine::Transform* t = bike->transform()->Find("Body/Tank");
        return t ? t->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
    }

    engine::World world;
    std::shared_ptr<BikeLooks> table;
};

TEST_F(BikeLookTest, TheFixedOrSelectedBikesLookIsBuilt) {
    // A shown of -1 means no table entry applies and the default BikeLook is expected.
    struct Case {
        int bike, selected, shown;
        bool logged;
    };
    // A bike of 0 or more is fixed and ignores the selection; -1 follows the selection. Fixed bike
    // 5 is outside the three looks and does not fall back to selected bike 0: it keeps the default
    // look and logs, as does selected bike 7.
    const Case cases[] = {{2, 0, 2, false},  {0, 1, 0, false},  {-1, 1, 1, false},
                          {-1, 2, 2, false}, {-1, 7, -1, true}, {5, 0, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bike) + " / selected " + std::to_string(c.selected));
        // The log is emptied per case, so the count below belongs to this bike alone.
        engine::Debug::Clear();
        GameConstants::currentVehicle = c.selected;
        GameObject* bike = Bike(c.bike);
        engine::MeshRenderer* tank = Tank(bike);
        ASSERT_NE(tank, nullptr);
        BikeModel::BikeLook expected = c.shown >= 0 ? table->looks[c.shown] : BikeModel::BikeLook{};
        EXPECT_EQ(tank->material.color, expected.tankColor);
        EXPECT_FLOAT_EQ(tank->transform()->localScale().z, expected.tankLength);
        EXPECT_EQ(bike->GetComponent<BikeModel>()->look.tankLength, expected.tankLength);
        EXPECT_EQ(engine::Debug::Count() > 0, c.logged);
        // Built once: one tank, whatever the order the two components woke in.
        int tanks = 0;
        // A tank already marked destroyed may still hang under the body, so it is left out of the
        // count.
        for (engine::Transform* t : bike->transform()->Find("Body")->children())
            tanks += t->gameObject()->name == "Tank" && !t->gameObject()->isDestroyed();
        EXPECT_EQ(tanks, 1);
        engine::Destroy(bike);
        world.Frame(1.f / 60);
    }
}

// The shipped table has a look per catalogue bike, and no two bikes look alike.
TEST_F(BikeLookTest, ShippedLooksCoverTheCatalogueAndDiffer) {
    engine::Content::SetRoot(DIRTBIKE_CONTENT_DIR);
    auto looks = engine::Assets::Load<BikeLooks>("BikeLooks.json");
    auto cars = engine::Assets::Load<CarsData>("CarsData.json");
    ASSERT_TRUE(looks && cars);
    // Equal sizes come first: a bike without a look would otherwise go unnoticed by the pairwise
    // check.
    ASSERT_EQ(looks->looks.size(), cars->cars.size());
    for (size_t a = 0; a < looks->looks.size(); ++a)
        for (size_t b = a + 1; b < looks->looks.size(); ++b) {
            const auto &x = looks->looks[a], &y = looks->looks[b];
            // Sharing one colour is allowed; a pair fails when tank and frame both match.
            EXPECT_FALSE(x.tankColor == y.tankColor && x.frameColor == y.frameColor)
                << a << " and " << b << " share their paint";
        }
}

}  // namespace
