/*
 * Answers what the garage sells, what a bike owns and what is selected, by combining the catalogue
 * assets with the stored prefs. Price decides whether an item is for sale, IsOwned builds on it,
 * and both the checked reads of stored selections and Buy rely on IsOwned. Reads never repair the
 * store: a bad value is reported once and replaced by 0 in the result only. Buy is the one method
 * that writes, and it uses the same key helpers as the reads.
 */
#include "game/garage/GarageItems.h"

#include <algorithm>
#include <charconv>
#include <regex>
#include <string_view>
#include <vector>

#include "engine/platform/Debug.h"
#include "engine/store/Prefs.h"
#include "game/state/PrefKeys.h"

using engine::Prefs;

// Without their asset, jets and guns still count one item, the empty choice 0, while bikes and
// smokes count none.
int GarageItems::Count(GarageCategory c) const {
    switch (c) {
        case GarageCategory::Bike:
            return cars ? cars->Count() : 0;
        case GarageCategory::Jet:
            return jets ? jets->Count() : 1;
        case GarageCategory::Gun:
            return guns ? guns->Count() : 1;
        case GarageCategory::Smoke:
            return smokes ? smokes->Count() : 0;
    }
    return 0;
}

int GarageItems::Next(GarageCategory c, int item) const {
    int n = Count(c);
    // Clamping comes before the step, so a stale index still lands in the list: of 5 items, 4 goes
    // to 0, and so does 9.
    return n <= 0 ? 0 : (Clamp(c, item) + 1) % n;
}

int GarageItems::Previous(GarageCategory c, int item) const {
    int n = Count(c);
    if (n <= 0) return 0;
    // Wraps the other way: of 5 items, 0 goes to 4, while an out-of-range 9 is first clamped to 4
    // and goes to 3.
    int p = Clamp(c, item) - 1;
    return p < 0 ? n - 1 : p;
}

int GarageItems::Clamp(GarageCategory c, int item) const {
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp requires it not
    // to be below the lower one. The result is then 0 although no such item exists.
    return std::clamp(item, 0, std::max(0, Count(c) - 1));
}

bool GarageItems::Exists(GarageCategory c, int item) const {
    return item >= 0 && item < Count(c);
}

// A result of -1 means not for sale and is distinct from 0, which means free. Jet 0 and gun 0 are
// free even with no asset or record behind them.
int GarageItems::Price(GarageCategory c, int item) const {
    switch (c) {
        case GarageCategory::Bike:
            if (const Car* car = cars ? cars->Find(item) : nullptr) return car->price;
            return -1;
        case GarageCategory::Jet:
            if (item == 0) return 0;
            if (const JetData* j = jets ? jets->Find(item) : nullptr) return j->price;
            return -1;
        case GarageCategory::Gun:
            if (item == 0) return 0;
            if (const GunData* g = guns ? guns->Find(item) : nullptr) return g->Price;
            return -1;
        case GarageCategory::Smoke:
            if (const ColorData* s = smokes ? smokes->Find(item) : nullptr) return s->price;
            return -1;
    }
    return -1;
}

bool GarageItems::IsOwned(GarageCategory c, int bike, int item) const {
    int price = Price(c, item);
    // An item without a catalogue price is never owned, even if a purchase flag for it is still
    // stored.
    if (price < 0) return false;
    switch (c) {
        case GarageCategory::Bike:
            return price == 0 || Prefs::GetInt(PrefKeys::Car(item)) == 1;
        case GarageCategory::Jet:
        case GarageCategory::Gun:
            // Only item 0 comes free here; a jet or gun priced 0 at another index still needs its
            // stored flag, unlike a bike or smoke.
            return item == 0 || Prefs::GetInt(OwnedKey(c, bike, item)) == 1;
        case GarageCategory::Smoke:
            return price == 0 || Prefs::GetInt(OwnedKey(c, bike, item)) == 1;
    }
    return false;
}

// The order of the three figures matters, as the garage sets its headings by position: for guns
// damage, fire rate, range. An unknown item or a smoke gives the default figures.
GarageStats GarageItems::Stats(GarageCategory c, int item) const {
    switch (c) {
        case GarageCategory::Bike:
            if (const Car* r = cars ? cars->Find(item) : nullptr)
                return {r->Acceleration, r->Speed, r->Handling};
            break;
        case GarageCategory::Jet:
            if (const JetData* r = jets ? jets->Find(item) : nullptr)
                return {r->Turbo, r->Boost, r->Handling};
            break;
        case GarageCategory::Gun:
            if (const GunData* r = guns ? guns->Find(item) : nullptr)
                return {r->Damage, r->FireRate, r->Range};
            break;
        case GarageCategory::Smoke:
            break;
    }
    return {};
}

// ---- stored values ------------------------------------------------------------------------------

void GarageItems::ReportOnce(const std::string& key, const std::string& line) const {
    // The set is keyed by the stored key, not the message, so a second bad value under the same
    // key is not logged again by this object.
    if (reported_.insert(key).second) engine::Debug::LogWarning(line);
}

// Gives an index that can be used as it is: the stored one if it exists and is owned, otherwise 0.
// A negative `bike` means the stored value is itself the bike.
int GarageItems::StoredIndex(const std::string& key, GarageCategory c, int bike) const {
    int stored = Prefs::GetInt(key, 0);
    if (stored == 0) return 0;
    // Existence is tested first so that the log tells the cases apart: with 5 bikes, a stored 7
    // "names no bike", while an unbought 3 "names a not bought bike".
    const char* why = !Exists(c, stored)                              ? "names no"
                      : !IsOwned(c, bike < 0 ? stored : bike, stored) ? "names a not bought"
                                                                      : nullptr;
    if (!why) return stored;
    // Item 0 is always there and always owned: the free bike, no gun, no jet, the free smoke.
    ReportOnce(key, fmt::format("Garage: stored \"{}\" = {} {} {}; showing {} 0 instead", key,
                                stored, why, Word(c), Word(c)));
    return 0;
}

int GarageItems::StoredBike() const {
    return StoredIndex(std::string(PrefKeys::Selectedcar), GarageCategory::Bike, -1);
}

int GarageItems::StoredSelection(GarageCategory c, int bike) const {
    if (c == GarageCategory::Bike) return StoredBike();
    // Selections are kept per bike, so the same category can give different items for different
    // bikes.
    return StoredIndex(SelectionKey(c, bike), c, bike);
}

// A balance as the race pays into it: the store reads it (converting a balance stored as another
// kind the one way every reader does), and a negative one, which only a damaged store holds,
// counts as 0.
int GarageItems::StoredBalance(std::string_view key) const {
    int stored = Prefs::GetInt(key, 0);
    if (stored >= 0) return stored;
    ReportOnce(std::string(key),
               fmt::format("Garage: stored \"{}\" = {} is negative; reading it as 0", key, stored));
    return 0;
}

int GarageItems::StoredCash() const {
    return StoredBalance(PrefKeys::PlayerTotalCash);
}

int GarageItems::StoredGold() const {
    return StoredBalance(PrefKeys::PlayerTotalGold);
}

void GarageItems::ReportStrayKeys() const {
    // car_B, car_B_Gun/_jet/_smoke, car_B_gun_N/_jet_N/_smoke_N.
    static const std::regex pattern(R"(car_(-?\d+)(?:_(Gun|jet|smoke)|_(gun|jet|smoke)_(-?\d+))?)");
    std::vector<std::string> stray;
    for (const engine::PrefEntry& e : Prefs::AllKeys()) {
        std::smatch m;
        if (!std::regex_match(e.key, m, pattern)) continue;
        auto number = [](const std::string& s) {
            // A number too large for an int leaves n at -1, which no list contains, so such a key
            // counts as stray.
            int n = -1;
            std::from_chars(s.data(), s.data() + s.size(), n);
            return n;
        };
        // For a plain bike or selection key only the bike is checked here; the selected item is
        // the stored value, which StoredIndex checks when it is read.
        bool ok = Exists(GarageCategory::Bike, number(m[1]));
        if (ok && m[3].matched) {
            GarageCategory c = m[3] == "gun"   ? GarageCategory::Gun
                               : m[3] == "jet" ? GarageCategory::Jet
                                               : GarageCategory::Smoke;
            int item = number(m[4]);
            // Jet 0 and gun 0 are never bought.
            ok = Exists(c, item) && (c == GarageCategory::Smoke || item > 0);
        }
        if (!ok) stray.push_back(e.key);
    }
    if (stray.empty()) return;
    std::string list;
    for (const std::string& k : stray) list += (list.empty() ? "\"" : ", \"") + k + "\"";
    engine::Debug::LogWarning(
        "Garage: stored keys name items the garage does not have ({}); "
        "they are ignored",
        list);
}

// ---- writing ------------------------------------------------------------------------------------

std::string GarageItems::OwnedKey(GarageCategory c, int bike, int item) {
    // Jets, guns and smokes are owned per bike, so buying one for bike 0 does not give it to bike
    // 1. For a bike the item is the bike and `bike` is ignored.
    switch (c) {
        case GarageCategory::Bike:
            return PrefKeys::Car(item);
        case GarageCategory::Jet:
            return PrefKeys::CarJetOwned(bike, item);
        case GarageCategory::Gun:
            return PrefKeys::CarGunOwned(bike, item);
        case GarageCategory::Smoke:
            return PrefKeys::CarSmokeOwned(bike, item);
    }
    return {};
}

std::string GarageItems::SelectionKey(GarageCategory c, int bike) {
    switch (c) {
        case GarageCategory::Bike:
            return std::string(PrefKeys::Selectedcar);
        case GarageCategory::Jet:
            return PrefKeys::CarJet(bike);
        case GarageCategory::Gun:
            return PrefKeys::CarGun(bike);
        case GarageCategory::Smoke:
            return PrefKeys::CarSmoke(bike);
    }
    return {};
}

// `cash` is the caller's balance, lowered only when the result is Bought; each refusal returns
// before anything is changed or written.
GarageItems::Purchase GarageItems::Buy(GarageCategory c, int bike, int item, int& cash) const {
    int price = Price(c, item);
    // The bike an item is for must exist too, or the purchase would be stored under a key
    // ReportStrayKeys calls stray.
    if (price < 0 || (c != GarageCategory::Bike && !Exists(GarageCategory::Bike, bike)))
        return Purchase::NotForSale;
    if (IsOwned(c, bike, item)) return Purchase::AlreadyOwned;
    // An exact balance is enough: 500 for a price of 500 leaves 0. With the price known not to be
    // negative, this check also keeps the new balance from going below 0.
    if (cash < price) return Purchase::NotEnoughCash;
    // The store commits every cached write in one transaction: these three writes reach the disk
    // together at the Save, or not at all.
    cash -= price;
    Prefs::SetInt(PrefKeys::PlayerTotalCash, cash);
    Prefs::SetInt(OwnedKey(c, bike, item), 1);
    // A bought item is also selected at once, for a bike as the current bike, otherwise as that
    // bike's item.
    Prefs::SetInt(SelectionKey(c, bike), item);
    Prefs::Save();
    return Purchase::Bought;
}

const char* GarageItems::Word(GarageCategory c) {
    switch (c) {
        case GarageCategory::Bike:
            return "bike";
        case GarageCategory::Jet:
            return "jet";
        case GarageCategory::Gun:
            return "gun";
        case GarageCategory::Smoke:
            return "smoke";
    }
    return "";
}

// Becomes part of event names such as "Garage:JetCategory:Opened", so changing a word here changes
// the event that is sent.
const char* GarageItems::EventName(GarageCategory c) {
    switch (c) {
        case GarageCategory::Bike:
            return "Bike";
        case GarageCategory::Jet:
            return "Jet";
        case GarageCategory::Gun:
            return "Gun";
        case GarageCategory::Smoke:
            return "Smoke";
    }
    return "";
}
