// A garage built in code the way the scene builds it: four lists of item buttons bound to the
// garage, the select and buy buttons, the lock badge, a statistics panel, showroom models for
// every bike with their gun and jet parents and smoke, and small catalogues with round prices.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Input.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/garage/GarageItemButton.h"
#include "game/garage/GarageManager.h"
#include "game/garage/UICarStatsHandler.h"
#include "game/state/GameConstants.h"
#include "sdk/analytics/AnalyticsLog.h"

// Wires a complete garage by hand so that tests can press its buttons and read the widgets, the
// store and the analytics log. SetUp clears the state that outlives a test, and Open() then fills
// the catalogues, builds every list and model under an inactive root, wakes the root and runs one
// frame. Anything a test wants in the store at start-up must be written between those two steps.
// The raw pointers kept here refer to objects in the world and are null until Open() runs;
// Reopen() replaces them with those of a new garage.
class GarageFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.f / 60.f;
    using GO = engine::GameObject;

    void SetUp() override {
        engine::Debug::Clear();
        engine::Debug::SetEcho(false);
        engine::Input::Reset();
        engine::Prefs::Reset();
        sdk::AnalyticsLog::Reset();
        // Events stay in memory: test processes running side by side must not share a log file.
        sdk::AnalyticsLog::SetFileEnabled(false);
        // These selections are static and survive from one test to the next, so each test starts
        // again from item 0 in every category.
        GameConstants::currentVehicle = GameConstants::currentGun = 0;
        GameConstants::currentJetId = GameConstants::currentSmokeId = 0;
        scene = world.CreateScene("Garage", 2);
    }
    void TearDown() override {
        engine::Prefs::Reset();
        sdk::AnalyticsLog::Reset();
        // Turns the file log back on, as the switch is global and would otherwise stay off for
        // other tests in the process.
        sdk::AnalyticsLog::SetFileEnabled(true);
    }

    static std::shared_ptr<CarsData> Bikes() {
        auto c = std::make_shared<CarsData>();
        // All three statistics rise from bike to bike, and prices climb in steps of 1000 from a
        // free first bike, so an expected balance is easy to work out.
        c->cars = {{40, 35, 50, 0, 0},
                   {52, 48, 58, 1000, 0},
                   {63, 62, 61, 2000, 0},
                   {76, 78, 66, 3000, 0},
                   {90, 94, 72, 4000, 0}};
        return c;
    }
    static std::shared_ptr<JetsData> Jets() {
        auto j = std::make_shared<JetsData>();
        // Counting from 1 makes entry 0 cost 100 and entry 4 cost 500. There are five entries,
        // while Open() gives the jet list six buttons, so button numbers and entry numbers do not
        // cover the same range. Guns follow the same pattern.
        for (int i = 1; i <= 5; ++i) j->jetData.push_back({10 * i, 11 * i, 12 * i, 100 * i});
        return j;
    }
    static std::shared_ptr<GunsData> Guns() {
        auto g = std::make_shared<GunsData>();
        // Multiples of 13, 14 and 15 differ from the jets' 10, 11 and 12, so for the same i a
        // gun's figures cannot pass for a jet's.
        for (int i = 1; i <= 5; ++i) g->gunData.push_back({13 * i, 14 * i, 15 * i, 200 * i});
        return g;
    }
    static std::shared_ptr<SmokeColorsData> Smokes() {
        auto s = std::make_shared<SmokeColorsData>();
        // Ten colours for ten buttons: colour 0 is free and colour 9 costs 450. The red part rises
        // by 0.1 each time, which identifies the colour.
        for (int i = 0; i < 10; ++i)
            s->colorsData.push_back({i == 0 ? 0 : 50 * i, engine::Color(0.1f * i, 0.5f, 0.5f, 1)});
        return s;
    }

    // A null parent leaves the object at the top level. Under an inactive root, components the
    // caller adds to the result wait for the root to be activated, which lets fields be assigned
    // in any order.
    GO* Child(GO* parent, const std::string& name, bool active = true) {
        GO* go = GO::Create(name);
        go->transform()->SetParent(parent ? parent->transform() : nullptr, false);
        go->SetActive(active);
        return go;
    }
    // A list: LIST/View/Content/0..n-1, each button bound to `op` with itself; the lock icon
    // of each item goes to `locks`.
    GO* List(GO* root, const std::string& name, int n,
             void (GarageManager::*op)(GarageManager::Object),
             std::vector<GarageManager::Object>& locks) {
        // Only the bike list shows when the garage opens.
        GO* list = Child(root, name, name == "Cars");
        GO* content = Child(Child(list, "View"), "Content");
        Child(list, "Bar")->AddComponent<engine::Scrollbar>();
        for (int i = 0; i < n; ++i) {
            // The item's number is its name and also its place under Content, so the two must stay
            // in step.
            GO* b = Child(content, std::to_string(i));
            b->AddComponent<engine::Image>();
            // The listener keeps its own handle to the button and passes it as the argument. It
            // reads the garage member when pressed rather than when built.
            GarageManager::Object self = b;
            b->AddComponent<engine::Button>()->onClick.AddListener(
                [this, op, self] { (garage->*op)(self); });
            b->AddComponent<GarageItemButton>()->Price =
                Child(b, "Price")->AddComponent<engine::Text>();
            // Added in button order, so entry i of the garage's lock list belongs to button i.
            locks.push_back(Child(b, "Lock"));
        }
        return list;
    }
    engine::Slider* Bar(GO* parent, const std::string& name) {
        auto* s = Child(parent, name)->AddComponent<engine::Slider>();
        // A fixed 0 to 100 range in whole numbers lets tests compare bar values with the catalogue
        // figures directly.
        s->minValue = 0;
        s->maxValue = 100;
        s->wholeNumbers = true;
        return s;
    }
    UICarStatsHandler* StatsPanel(GO* root) {
        // The panel is inactive while its sliders and texts are assigned. When called from Open()
        // it still does not wake at the end, because the root above it is inactive until later.
        GO* panel = Child(root, "Stats", false);
        auto* p = panel->AddComponent<UICarStatsHandler>();
        // Rows are the three bars and columns the normal, red and green layers. The entries point
        // at the fixture's own arrays, so filling layers[1][2] sets two[2], which becomes
        // SliderTwoGreen below.
        engine::Slider** layers[3][3] = {{&one[0], &one[1], &one[2]},
                                         {&two[0], &two[1], &two[2]},
                                         {&three[0], &three[1], &three[2]}};
        for (int k = 0; k < 3; ++k) {
            GO* bar = Child(panel, "Bar" + std::to_string(k));
            *layers[k][0] = Bar(bar, "Normal");
            *layers[k][1] = Bar(bar, "Red");
            *layers[k][2] = Bar(bar, "Green");
            numbers[k] = Child(bar, "Number")->AddComponent<engine::Text>();
            headings[k] = Child(bar, "Heading")->AddComponent<engine::Text>();
        }
        p->SliderOne = one[0], p->SliderOneRed = one[1], p->SliderOneGreen = one[2];
        p->SliderTwo = two[0], p->SliderTwoRed = two[1], p->SliderTwoGreen = two[2];
        p->SliderThree = three[0], p->SliderThreeRed = three[1], p->SliderThreeGreen = three[2];
        p->SliderOneTextValue = numbers[0], p->SliderTwoText = numbers[1];
        p->SliderThreeText = numbers[2];
        p->SliderOneHeading = headings[0], p->SliderTwoHeading = headings[1];
        p->SliderThreeHeading = headings[2];
        p->PriceBar = Child(panel, "PriceBar");
        p->PriceText = Child(p->PriceBar.get(), "Price")->AddComponent<engine::Text>();
        panel->SetActive(true);
        return p;
    }
    CarsShownObjects Showroom(GO* root, int bike) {
        // The model and every gun and jet on it start hidden, so one that is active later was
        // switched on by the garage. Six of each match the six buttons in their lists.
        GO* model = Child(root, "Bike" + std::to_string(bike), false);
        GO* guns = Child(model, "Guns");
        GO* jets = Child(model, "Jets");
        for (int i = 0; i < 6; ++i) Child(guns, "Gun" + std::to_string(i), false);
        for (int i = 0; i < 6; ++i) Child(jets, "Jet" + std::to_string(i), false);
        CarsShownObjects shown;
        shown.CarObject = model;
        shown.GunParent = guns;
        shown.JetParent = jets;
        shown.Smoke = Child(model, "Smoke")->AddComponent<engine::ParticleSystem>();
        return shown;
    }

    // The garage with everything wired, woken and past its first frame.
    GarageManager* Open() {
        GO* root = GO::Create("Garage");
        // Nothing may wake until every field is assigned, otherwise the manager would start with
        // missing lists and catalogues.
        root->SetActive(false);
        garage = root->AddComponent<GarageManager>();
        GarageManager& g = *garage;
        g.CarsInfo = Bikes();
        g.JetsInfo = Jets();
        g.GunsInfo = Guns();
        g.smokeInfo = Smokes();
        g.CarScroll = List(root, "Cars", 5, &GarageManager::OnClickCarBtn, g.vehicleLocks);
        g.JetScroll = List(root, "Jets", 6, &GarageManager::OnClickJetBtn, g.jetLocks);
        g.GunScoll = List(root, "Guns", 6, &GarageManager::OnClickGunBtn, g.gunLocks);
        g.SomkeScroll = List(root, "Smokes", 10, &GarageManager::OnClickSmokeBtn, g.smokeLocks);
        // Plain hidden objects stand in for these widgets: tests can see whether they are shown,
        // but they carry no Button component to press.
        for (auto* field :
             {&g.SelectCarBtn, &g.BuyCarBtn,           &g.SelectJetBtn,     &g.BuyJetBtn,
              &g.SelectGunBtn, &g.BuyGunBtn,           &g.SelectColorBtn,   &g.BuyColorBtn,
              &g.LockBtn,      &g.NotEnoughCash,       &g.LockedBar,        &g.exitPanel,
              &g.BackBtn,      &g.BackFromCategoryBtn, &g.SpecificationBox, &g.GarageSelectionPanel,
              &g.TapBtnPanel,  &g.JetCamera,           &g.GunCamera,        &g.SmokeCamera,
              &g.LoadingScreen})
            *field = Child(root, "Widget", false);
        g.LockedText = Child(root, "LockedText")->AddComponent<engine::Text>();
        g.PlayerCashText = Child(root, "Cash")->AddComponent<engine::Text>();
        g.PlayerGoldText = Child(root, "Gold")->AddComponent<engine::Text>();
        // One model per catalogue bike, in the same order, so index b means the same bike in the
        // list, the catalogue and the showroom.
        for (int b = 0; b < 5; ++b) g.carsShownObjects.push_back(Showroom(root, b));
        stats = StatsPanel(root);
        root->SetActive(true);
        world.Frame(kFrame);
        return garage;
    }
    // A fresh world and garage on the same store, as after a restart.
    GarageManager* Reopen() {
        // The store and the static selections are left alone here, so purchases carry over.
        // Pointers a test saved from the earlier garage must not be used after this.
        world.UnloadScene(scene);
        scene = world.CreateScene("Garage", 2);
        return Open();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    // Adding a half rounds to the nearest frame, because a division landing just under a whole
    // number would otherwise lose one: 0.2 s is 12 frames and 2.7 s is 162.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Needs an object that carries a Button, such as those List() builds. A failed press is
    // reported but ends only this helper; the calling test goes on.
    void Press(GO* btn) { ASSERT_TRUE(btn && btn->GetComponent<engine::Button>()->Press()); }

    // Looks at the object's own flag, not its parents', so a widget inside a hidden panel can
    // still count as shown. An unset field counts as hidden.
    bool Shown(const GarageManager::Object& go) const { return go && go->activeSelf(); }
    int Events(const std::string& name) const {
        return static_cast<int>(sdk::AnalyticsLog::Count("design", name));
    }
    // What the store holds, as "key=value" lines.
    static std::vector<std::string> StoreLines() {
        std::vector<std::string> out;
        // Integers are written out, while a value of another type appears as a question mark, so
        // such a key is listed but its content is not compared.
        for (const auto& e : engine::Prefs::AllKeys())
            out.push_back(e.key + "=" +
                          (std::holds_alternative<int>(e.value)
                               ? std::to_string(std::get<int>(e.value))
                               : std::string("?")));
        return out;
    }

    engine::World world;
    engine::Scene* scene = nullptr;
    GarageManager* garage = nullptr;
    UICarStatsHandler* stats = nullptr;
    // Within each array, index 0 is the normal layer, 1 the red and 2 the green, as StatsPanel()
    // fills them.
    engine::Slider *one[3] = {}, *two[3] = {}, *three[3] = {};
    engine::Text* numbers[3] = {};
    engine::Text* headings[3] = {};
};
