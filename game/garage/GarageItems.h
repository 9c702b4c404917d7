// The garage's rules on catalogue data and the stored keys, apart from any scene: how many items
// each category has, previous/next with wrapping, what an item costs, whether the viewed bike owns
// it, its three statistics, the stored loadout read back safely, and the purchase.
//
// Stored values come from outside (an old profile, a hand-edited store): a selection outside its
// list, or of an item never bought, is read as item 0 (the free bike, no gun, no jet, the free
// smoke), a cash value that is not a whole number in the 32-bit
// range is brought into it, and each such key is reported once in the debug log.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "game/state/CarsData.h"
#include "game/state/GunsData.h"
#include "game/state/JetsData.h"
#include "game/state/SmokeColorsData.h"

enum class GarageCategory { Bike, Jet, Gun, Smoke };

struct GarageStats {
    int one = 0, two = 0, three = 0;
    bool operator==(const GarageStats&) const = default;
};

class GarageItems {
  public:
    std::shared_ptr<CarsData> cars;
    std::shared_ptr<JetsData> jets;
    std::shared_ptr<GunsData> guns;
    std::shared_ptr<SmokeColorsData> smokes;

    // Items in the category: bikes and smokes one per record, jets and guns one per record plus
    // "none" (item 0). 0 for a category without a catalogue.
    int Count(GarageCategory c) const;
    // (item + 1) mod count and item - 1 with the last when below 0.
    int Next(GarageCategory c, int item) const;
    int Previous(GarageCategory c, int item) const;
    // The item, or the nearest one in the list (0 for an empty list).
    int Clamp(GarageCategory c, int item) const;
    bool Exists(GarageCategory c, int item) const;

    // Price in cash; 0 for jet 0 and gun 0. An item without a record cannot be bought: -1.
    int Price(GarageCategory c, int item) const;
    // Owned by `bike`: bikes once for the game (bought, or free); jets, guns and smokes per bike
    // (bought for it, jet 0 and gun 0 always, a free smoke always).
    bool IsOwned(GarageCategory c, int bike, int item) const;
    // The three statistics bars; all 0 for jet 0, gun 0, smokes and missing records.
    GarageStats Stats(GarageCategory c, int item) const;

    // ---- stored loadout, read back within the lists
    int StoredBike() const;
    // The bike's stored gun, jet or smoke.
    int StoredSelection(GarageCategory c, int bike) const;
    int StoredCash() const;
    int StoredGold() const;
    // Stored keys that name bikes or items the catalogues do not have ("car_7", "car_0_gun_9"):
    // one debug line lists them. They are left alone: nothing reads them.
    void ReportStrayKeys() const;

    // ---- writing
    // The key that marks `item` bought (for `bike`), and the bike's selection key of the
    // category (bikes: "Selectedcar").
    static std::string OwnedKey(GarageCategory c, int bike, int item);
    static std::string SelectionKey(GarageCategory c, int bike);

    enum class Purchase { Bought, NotEnoughCash, AlreadyOwned, NotForSale };
    // Buys `item` for `bike` out of `cash`: the new balance, the ownership key and the selection
    // key go to the store together and are committed in one transaction, so a crash leaves either
    // all of them or none. On Bought `cash` is the new balance.
    Purchase Buy(GarageCategory c, int bike, int item, int& cash) const;

    // "Bike", "Jet", "Gun" or "Smoke": the category's word in design events.
    static const char* EventName(GarageCategory c);

  private:
    int StoredBalance(std::string_view key) const;
    // bike < 0: the key is the bike selection itself.
    int StoredIndex(const std::string& key, GarageCategory c, int bike) const;
    static const char* Word(GarageCategory c);
    void ReportOnce(const std::string& key, const std::string& line) const;
    mutable std::set<std::string> reported_;
};
