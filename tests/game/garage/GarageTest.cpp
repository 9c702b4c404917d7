// The garage as the player uses it: buying, ownership per bike, selecting, level locks,
// previous/next, play, the quit key, and stored values that make no sense.
#include <climits>

#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "tests/game/garage/GarageFixture.h"
#include "tests/support/ScratchDir.h"

using engine::Prefs;
using C = GarageCategory;

namespace {

// Counts log entries that contain the text, not occurrences: an entry holding it twice still adds
// 1.
int LogLines(const std::string& containing) {
    int n = 0;
    for (const auto& e : engine::Debug::Entries())
        n += e.text.find(containing) != std::string::npos;
    return n;
}

// Drives the garage through the operations its buttons call, then compares what is shown, what is
// stored in Prefs and which analytics events were sent. The helpers pick the matching operation or
// button for a category, so one table of cases can run over bikes, jets, guns and smokes. The
// operations act on the item being viewed, so a test views an item before it buys or selects.
class Garage : public GarageFixture {
  protected:
    // Opens the category and views the item through its button.
    void View(C c, int item) {
        // Bikes have no category to open here, so tests press a bike's button directly, after
        // going back if a category is open.
        if (c == C::Jet) garage->OnClickJetCategroiesBtn();
        if (c == C::Gun) garage->OnClickGunsCategroiesBtn();
        if (c == C::Smoke) garage->OnclickSmokeCategroies();
        Press(garage->ItemButton(c, item));
    }
    // Takes no item number: the purchase is for whatever was viewed last.
    void Buy(C c) {
        if (c == C::Bike) garage->BuyCar();
        if (c == C::Jet) garage->BuyJet();
        if (c == C::Gun) garage->BuyGun();
        if (c == C::Smoke) garage->BuySmoke();
    }
    GarageManager::Object BuyButton(C c) const {
        return c == C::Bike  ? garage->BuyCarBtn
               : c == C::Jet ? garage->BuyJetBtn
               : c == C::Gun ? garage->BuyGunBtn
                             : garage->BuyColorBtn;
    }
    GarageManager::Object SelectButton(C c) const {
        return c == C::Bike  ? garage->SelectCarBtn
               : c == C::Jet ? garage->SelectJetBtn
               : c == C::Gun ? garage->SelectGunBtn
                             : garage->SelectColorBtn;
    }
    // Any category other than Gun is looked up as a jet, so pass Jet or Gun. A bike without such a
    // model counts as not shown.
    bool ModelShown(int bike, C c, int item) const {
        const CarsShownObjects& s = garage->carsShownObjects[static_cast<size_t>(bike)];
        engine::GameObject* m = c == C::Gun ? s.GunModel(item) : s.JetModel(item);
        return m && m->activeSelf();
    }
};

// ---- buying -------------------------------------------------------------------------------------

TEST_F(Garage, BuyingWithEnoughCashPaysAndOwnsWithTooLittleChangesNothing) {
    // owned is the key of the purchase flag; selection is the key that holds the chosen item's
    // number.
    struct Case {
        C category;
        int item, cash, price;
        const char *owned, *selection;
    };
    // The refused cases include two that are one short, 2999 of 3000 and 599 of 600, and the paid
    // ones include two that end at exactly 0, so the comparison is held at its edge from both
    // sides.
    const Case cases[] = {
        {C::Bike, 1, 1000, 1000, "car_1", "Selectedcar"},  // exactly the price: 0 left
        {C::Bike, 3, 2999, 3000, "car_3", "Selectedcar"},
        {C::Jet, 2, 5000, 200, "car_0_jet_2", "car_0_jet"},
        {C::Gun, 3, 599, 600, "car_0_gun_3", "car_0_Gun"},
        {C::Smoke, 4, 200, 200, "car_0_smoke_4", "car_0_smoke"},
        {C::Smoke, 9, 10, 450, "car_0_smoke_9", "car_0_smoke"},
    };
    for (const Case& c : cases) {
        const char* x = GarageItems::EventName(c.category);
        SCOPED_TRACE(std::string(x) + " " + std::to_string(c.item));
        Prefs::Reset();
        sdk::AnalyticsLog::Reset();
        Prefs::SetInt("PlayerTotalCash", c.cash);
        // Enough levels that the jet and gun level locks do not hide the select button expected
        // after a purchase.
        Prefs::SetInt("unlockedLevels", 10);
        // The garage is reopened after the store is filled, so that it starts from these values.
        Reopen();
        if (c.category == C::Bike)
            Press(garage->ItemButton(C::Bike, c.item));
        else
            View(c.category, c.item);
        EXPECT_EQ(garage->priceOfItem, c.price);
        EXPECT_TRUE(Shown(BuyButton(c.category)));
        // A copy of the whole store, so a refusal that wrote any key would be noticed, not just a
        // changed balance.
        auto before = StoreLines();
        Buy(c.category);
        std::string n = std::to_string(c.item);
        // The click is counted whether or not the purchase goes through; success and failure have
        // events of their own.
        EXPECT_EQ(Events(std::string("Garage:") + x + ":UnlockClk:" + n), 1);
        if (c.cash >= c.price) {
            EXPECT_EQ(Prefs::GetInt("PlayerTotalCash"), c.cash - c.price);
            EXPECT_EQ(garage->playerTotalCash, c.cash - c.price);
            EXPECT_EQ(garage->PlayerCashText->text, std::to_string(c.cash - c.price));
            EXPECT_EQ(Prefs::GetInt(c.owned), 1);
            EXPECT_EQ(Prefs::GetInt(c.selection), c.item);
            EXPECT_FALSE(Prefs::Current().HasPendingWrites()) << "committed at once";
            EXPECT_FALSE(Shown(BuyButton(c.category)));
            EXPECT_TRUE(Shown(SelectButton(c.category)));
            // An owned item has no price, so the pending price drops to 0 with the purchase.
            EXPECT_EQ(garage->priceOfItem, 0);
            EXPECT_EQ(Events(std::string("Garage:") + x + ":UnlockSuccess:" + n), 1);
        } else {
            EXPECT_EQ(StoreLines(), before);
            EXPECT_FALSE(Prefs::HasKey(c.owned));
            EXPECT_EQ(garage->priceOfItem, c.price) << "the price stays";
            EXPECT_TRUE(Shown(BuyButton(c.category)));
            EXPECT_TRUE(Shown(garage->NotEnoughCash));
            EXPECT_EQ(Events(std::string("Garage:") + x + ":UnlockFail:" + n), 1);
            EXPECT_EQ(Events("Garage:NotEnoughCash:Shown"), 1);
            // A second refusal a second later keeps the message 2 s after itself.
            Seconds(1.f);
            Buy(c.category);
            // The refusals come at 0 s and 1 s. At 2.5 s the first one's 2 s are over but the
            // second's are not, so the message must still show; at 3.1 s it must be gone.
            Seconds(1.5f);
            EXPECT_TRUE(Shown(garage->NotEnoughCash));
            Seconds(0.6f);
            EXPECT_FALSE(Shown(garage->NotEnoughCash));
        }
    }
}

TEST_F(Garage, JetsGunsAndSmokesAreOwnedAndSelectedPerBike) {
    Prefs::SetInt("PlayerTotalCash", 5000);
    Open();
    // Free items offer select, never buy, with nothing stored.
    EXPECT_TRUE(Shown(garage->SelectCarBtn));
    EXPECT_FALSE(Shown(garage->BuyCarBtn));
    View(C::Smoke, 0);
    EXPECT_TRUE(Shown(garage->SelectColorBtn));
    EXPECT_FALSE(Shown(garage->BuyColorBtn));
    // Free items count as owned by rule, without a purchase flag being written for them.
    EXPECT_FALSE(Prefs::HasKey("car_0") || Prefs::HasKey("car_0_smoke_0"));
    garage->OnClickBackBtn();
    Press(garage->ItemButton(C::Bike, 1));
    // Buying also selects the bike, so the jet bought next is stored under car_1 and not car_0.
    garage->BuyCar();
    View(C::Jet, 2);
    garage->BuyJet();
    // The stored keys: the bike bought and selected, jet 2 bought for it and its jet.
    EXPECT_EQ(Prefs::GetInt("car_1"), 1);
    EXPECT_EQ(Prefs::GetInt("Selectedcar"), 1);
    EXPECT_EQ(Prefs::GetInt("car_1_jet_2"), 1);
    EXPECT_EQ(Prefs::GetInt("car_1_jet"), 2);
    // 5000 less 1000 for the bike and 200 for the jet leaves 3800.
    EXPECT_EQ(Prefs::GetInt("PlayerTotalCash"), 5000 - 1000 - 200);
    EXPECT_EQ(GameConstants::currentVehicle, 1);
    EXPECT_TRUE(ModelShown(1, C::Jet, 2));

    // Bike 0 owns no jet 2 and keeps no jet.
    garage->OnClickBackBtn();
    Press(garage->ItemButton(C::Bike, 0));
    View(C::Jet, 2);
    EXPECT_TRUE(Shown(garage->BuyJetBtn));
    // The locks follow the bike in view: jet 2 is owned by bike 1, yet locked and priced again for
    // bike 0.
    EXPECT_TRUE(Shown(garage->jetLocks[2]));
    EXPECT_EQ(garage->priceOfItem, 200);
    garage->OnClickBackBtn();
    // Viewing puts the jet's model on the bike for a look; going back returns to the stored
    // loadout.
    EXPECT_FALSE(ModelShown(0, C::Jet, 2)) << "only viewed, so dropped";
    EXPECT_EQ(GameConstants::currentJetId, 0);
}

TEST_F(Garage, SelectingIsStoredAndSurvivesARestart) {
    Prefs::SetInt("PlayerTotalCash", 5000);
    Prefs::SetInt("unlockedLevels", 10);
    Open();
    View(C::Gun, 2);
    garage->BuyGun();
    View(C::Gun, 3);
    // A purchase selects as well, so gun 3 replaces gun 2 as the stored gun.
    garage->BuyGun();
    // Viewing another gun and going back without selecting keeps the stored one.
    View(C::Gun, 2);
    garage->OnClickBackBtn();
    EXPECT_TRUE(ModelShown(0, C::Gun, 3));
    EXPECT_FALSE(ModelShown(0, C::Gun, 2));
    View(C::Gun, 2);
    garage->OnClickSelectGun();
    View(C::Smoke, 0);
    garage->OnClickSelectSmoke();
    EXPECT_EQ(Prefs::GetInt("car_0_Gun"), 2);
    EXPECT_EQ(Prefs::GetInt("smokeId"), 0);
    EXPECT_FALSE(Prefs::Current().HasPendingWrites());

    // Cleared by hand because it is static and outlives the garage; the 2 expected below must then
    // come from the store.
    GameConstants::currentGun = 0;
    Reopen();
    EXPECT_EQ(garage->selectedGun, 2);
    EXPECT_EQ(GameConstants::currentGun, 2);
    EXPECT_TRUE(ModelShown(0, C::Gun, 2));
    EXPECT_FALSE(ModelShown(0, C::Gun, 3));
    // An item never bought is not selected, whatever calls the select operation.
    View(C::Gun, 5);
    garage->OnClickSelectGun();
    // Gun 5 has no purchase flag, so the stored selection stays at 2.
    EXPECT_EQ(Prefs::GetInt("car_0_Gun"), 2);
}

TEST_F(Garage, JetAndGunSelectHideBelowTheirUnlockLevel) {
    struct Case {
        int unlocked;
        bool jetBar, jetSelect, gunBar, gunSelect;
    };
    // Select and the locked bar switch at different counts. Jets can be selected from 4 unlocked
    // levels while the bar stays until 5; guns follow one level later, at 5 and 6.
    const Case cases[] = {
        {0, true, false, true, false}, {3, true, false, true, false}, {4, true, true, true, false},
        {5, false, true, true, true},  {6, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked);
        Prefs::Reset();
        Prefs::SetInt("unlockedLevels", c.unlocked);
        Reopen();
        garage->OnClickJetCategroiesBtn();
        EXPECT_EQ(Shown(garage->LockedBar), c.jetBar);
        if (c.jetBar) {
            EXPECT_EQ(garage->LockedText->text, "Unlock at 5th level.");
        }
        EXPECT_EQ(Shown(garage->SelectJetBtn), c.jetSelect) << "jet 0, always owned";
        garage->OnClickBackBtn();
        // The bar belongs to the category and must not stay behind over the bike list.
        EXPECT_FALSE(Shown(garage->LockedBar));
        garage->OnClickGunsCategroiesBtn();
        EXPECT_EQ(Shown(garage->LockedBar), c.gunBar);
        if (c.gunBar) {
            EXPECT_EQ(garage->LockedText->text, "Unlock at 6th level.");
        }
        EXPECT_EQ(Shown(garage->SelectGunBtn), c.gunSelect);
        garage->OnClickBackBtn();
    }
    // Buying is not locked: a jet bought on a fresh profile is the bike's jet.
    Prefs::Reset();
    // Cash for the jet but no unlocked levels: the purchase stores jet 1 as the bike's jet while
    // the select button remains hidden by the level lock.
    Prefs::SetInt("PlayerTotalCash", 300);
    Reopen();
    View(C::Jet, 1);
    garage->BuyJet();
    EXPECT_EQ(Prefs::GetInt("car_0_jet"), 1);
    EXPECT_FALSE(Shown(garage->SelectJetBtn));
}

TEST_F(Garage, PreviousAndNextWrapAtTheListEnds) {
    struct Case {
        C category;
        int from;
        bool next;
        int to;
    };
    // The ends follow from the list sizes: five bikes wrap between 4 and 0, six jets and six guns
    // between 5 and 0, ten smokes between 9 and 0. The two middle cases check a plain step.
    const Case cases[] = {
        {C::Bike, 4, true, 0},   {C::Bike, 0, false, 4}, {C::Bike, 2, true, 3},
        {C::Jet, 5, true, 0},    {C::Jet, 0, false, 5},  {C::Gun, 5, true, 0},
        {C::Gun, 0, false, 5},   {C::Smoke, 9, true, 0}, {C::Smoke, 0, false, 9},
        {C::Smoke, 3, false, 2},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GarageItems::EventName(c.category)) + " " +
                     std::to_string(c.from));
        // Leaves the category the previous case opened, so each case starts from the bike list.
        garage->OnClickBackBtn();
        if (c.category == C::Bike)
            Press(garage->ItemButton(C::Bike, c.from));
        else
            View(c.category, c.from);
        using Op = void (GarageManager::*)();
        // Indexed by the category's numeric value, so both arrays must keep the order bike, jet,
        // gun, smoke of GarageCategory.
        Op next[] = {&GarageManager::NextCar, &GarageManager::NextJet, &GarageManager::NextGun,
                     &GarageManager::NextColor};
        Op previous[] = {&GarageManager::PreviousCar, &GarageManager::PreviousJet,
                         &GarageManager::PreviousGun, &GarageManager::PreviousColor};
        int k = static_cast<int>(c.category);
        (garage->*(c.next ? next[k] : previous[k]))();
        int viewed = c.category == C::Bike  ? garage->currentCar
                     : c.category == C::Jet ? garage->CurrentJet
                     : c.category == C::Gun ? garage->currentGun
                                            : garage->CurrentSmoke;
        EXPECT_EQ(viewed, c.to);
        // The highlight moved with it.
        auto sprite = [&](int i) {
            // Highlighting is a sprite swap on the item's button, so the old button must get its
            // plain sprite back as well.
            return garage->ItemButton(c.category, i)->GetComponent<engine::Image>()->sprite;
        };
        EXPECT_EQ(sprite(c.to), garage->selected);
        EXPECT_EQ(sprite(c.from), garage->UnSelected);
    }
}

// ---- play
// -----------------------------------------------------------------------------------------

TEST_F(Garage, PlayGoesToLevelSelectionOrOnTheFirstRunStraightIntoLevelOne) {
    // Two empty scenes stand in for the real ones: the test needs to know which scene was loaded,
    // not what is in it.
    ScratchDir content;
    content.Write("scenes/Gameplay_Region_1.scene.json", R"({"objects": []})");
    content.Write("scenes/UILevelSelection.scene.json", R"({"objects": []})");
    engine::Content::SetRoot(content.Path());
    struct Case {
        int unlocked;
        const char* scene;
        int startEvents;
    };
    // With no level unlocked, play skips level selection and sends the start event for level 1
    // itself; from one level on it sends none.
    const Case cases[] = {
        {0, "Gameplay_Region_1", 1}, {1, "UILevelSelection", 0}, {7, "UILevelSelection", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked);
        Prefs::Reset();
        sdk::AnalyticsLog::Reset();
        // For 0 the key is left unwritten, so the first case is a truly fresh profile.
        if (c.unlocked) Prefs::SetInt("unlockedLevels", c.unlocked);
        // Play refuses a bike that is not owned, so bike 2 needs its purchase flag.
        Prefs::SetInt("car_2", 1);
        Prefs::SetInt("car_2_Gun", 0);
        Reopen();
        Press(garage->ItemButton(C::Bike, 2));
        garage->OnClickSeletCar();
        EXPECT_TRUE(garage->ExitShown);
        EXPECT_EQ(Prefs::GetInt("Selectedcar"), 2);
        EXPECT_EQ(GameConstants::currentVehicle, 2);
        EXPECT_EQ(Events("Garage:PlayClk"), 1);
        EXPECT_EQ(Events("Region:1:Level:Start_1"), c.startEvents);
        // The requested scene is active after the next frame, so its name is read after one.
        Frames(1);
        ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), c.scene);
        // The load changed the active scene, so the fixture's pointer is moved along before the
        // next case reopens the garage.
        scene = engine::SceneManager::GetActiveScene();
    }
    // The content root is shared by the whole process; left alone, later tests would look in the
    // scratch directory.
    engine::Content::SetRoot(DIRTBIKE_CONTENT_DIR);
}

TEST_F(Garage, PlayRefusesABikeNotBoughtAndFitsThePlayedBikesOwnLoadout) {
    Prefs::SetInt("car_1", 1);
    // The purchase flag is needed beside the selection: a stored jet that was not bought is
    // rejected when the loadout is read.
    Prefs::SetInt("car_1_jet_3", 1);
    Prefs::SetInt("car_1_jet", 3);
    Open();
    Press(garage->ItemButton(C::Bike, 4));
    garage->OnClickSeletCar();
    EXPECT_FALSE(garage->ExitShown);
    EXPECT_EQ(Events("Garage:PlayClk"), 0);
    // A refused play must not store the viewed bike as the selected one either.
    EXPECT_FALSE(Prefs::HasKey("Selectedcar"));
    Press(garage->ItemButton(C::Bike, 1));
    garage->OnClickSeletCar();
    EXPECT_EQ(GameConstants::currentVehicle, 1);
    // Bike 4 was viewed before, but the jet fitted is the one stored for bike 1, the bike being
    // played.
    EXPECT_EQ(GameConstants::currentJetId, 3);
}

TEST_F(Garage, EscapeInACategoryGoesBackThenAsksToQuit) {
    Open();
    garage->OnClickJetCategroiesBtn();
    // The key stays down over both frames. The first leaves the jet category without opening the
    // exit panel; the second, now on the bike list, opens it.
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    Frames(1);
    EXPECT_TRUE(Shown(garage->CarScroll));
    EXPECT_FALSE(Shown(garage->JetScroll));
    EXPECT_FALSE(Shown(garage->exitPanel));
    Frames(1);
    EXPECT_TRUE(Shown(garage->exitPanel));
    EXPECT_TRUE(garage->ExitShown);
    // Released before answering no, so the held key cannot ask again.
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    garage->OnNoClick();
    EXPECT_FALSE(Shown(garage->exitPanel));
    EXPECT_FALSE(garage->ExitShown);
}

// ---- bad stored values
// ----------------------------------------------------------------------------

TEST_F(Garage, BadStoredValuesShowAValidItemAndAreLoggedOnce) {
    // logged is a part of the expected log line; the four numbers are what the garage must show in
    // spite of the bad value.
    struct Case {
        const char* key;
        engine::PrefValue value;
        const char* logged;
        int bike, gun, jet, cash;
    };
    // Bad selections fall back to item 0, whether the number is out of range or the item is not
    // bought. For the balance, a whole float such as 40 or the text 7 still counts, while 12.5,
    // 5e9, plain words and negatives read as 0. Purchase flags for items that do not exist are
    // reported and change nothing shown.
    const Case cases[] = {
        {"Selectedcar", 9, "\"Selectedcar\" = 9 names no bike", 0, 0, 0, 0},
        {"Selectedcar", 3, "\"Selectedcar\" = 3 names a not bought bike", 0, 0, 0, 0},
        {"car_0_Gun", -1, "\"car_0_Gun\" = -1 names no gun", 0, 0, 0, 0},
        {"car_0_jet", 77, "\"car_0_jet\" = 77 names no jet", 0, 0, 0, 0},
        {"car_0_jet", 4, "\"car_0_jet\" = 4 names a not bought jet", 0, 0, 0, 0},
        // A balance of another kind reads as every reader of the store reads it (the race too).
        {"PlayerTotalCash", 5e9f, "\"PlayerTotalCash\" holds the float 5", 0, 0, 0, 0},
        {"PlayerTotalCash", 12.5f, "\"PlayerTotalCash\" holds the float 12.5", 0, 0, 0, 0},
        {"PlayerTotalCash", 40.f, "\"PlayerTotalCash\" holds the float 40", 0, 0, 0, 40},
        {"PlayerTotalCash", std::string("7"), "\"PlayerTotalCash\" holds the text \"7\"", 0, 0, 0,
         7},
        {"PlayerTotalCash", std::string("lots"), "\"PlayerTotalCash\" holds the text", 0, 0, 0, 0},
        {"PlayerTotalCash", -50, "\"PlayerTotalCash\" = -50 is negative", 0, 0, 0, 0},
        {"car_7", 1, "\"car_7\"", 0, 0, 0, 0},
        {"car_0_gun_9", 1, "\"car_0_gun_9\"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        Prefs::Reset();
        engine::Debug::Clear();
        // Set takes a value of any stored kind, which is how a float or text gets under a key that
        // normally holds an int.
        Prefs::Current().Set(c.key, c.value);
        Reopen();
        EXPECT_EQ(garage->currentCar, c.bike);
        EXPECT_EQ(garage->currentGun, c.gun);
        EXPECT_EQ(garage->CurrentJet, c.jet);
        EXPECT_EQ(garage->playerTotalCash, c.cash);
        EXPECT_TRUE(garage->carsShownObjects[0].CarObject->activeSelf());
        // Every category reads the loadout again; the line stays one.
        garage->OnClickJetCategroiesBtn();
        garage->OnClickBackBtn();
        garage->OnClickGunsCategroiesBtn();
        garage->OnClickBackBtn();
        EXPECT_EQ(LogLines(c.logged), 1);
        // The expected line must also be the sole garage or store message, so one bad value does
        // not set off a second complaint.
        EXPECT_EQ(LogLines("Garage:") + LogLines("Store:"), 1);
    }
}

// Without catalogues the garage still opens, shows nothing for sale and says why once.
TEST_F(Garage, MissingCataloguesLeaveAnEmptyGarageAndOneLine) {
    // Built by hand without assigning any catalogue, and with just two buttons connected, so the
    // operations below must cope with empty lists and unset objects.
    GO* root = GO::Create("Garage");
    root->SetActive(false);
    garage = root->AddComponent<GarageManager>();
    garage->SelectCarBtn = Child(root, "Play", false);
    garage->BuyCarBtn = Child(root, "Buy", false);
    root->SetActive(true);
    Frames(2);
    // Stepping through an empty list is the risky part here, since wrapping has no item to land
    // on.
    garage->NextCar();
    garage->BuyCar();
    garage->OnClickJetCategroiesBtn();
    garage->NextJet();
    garage->BuyJet();
    EXPECT_EQ(garage->priceOfItem, 0);
    EXPECT_EQ(LogLines("no bike catalogue"), 1);
    EXPECT_FALSE(Prefs::Current().HasPendingWrites()) << "nothing bought";
    EXPECT_TRUE(StoreLines().empty());
}

}  // namespace
