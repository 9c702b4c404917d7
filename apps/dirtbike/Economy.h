// The economy as the tuning runs see it: a player who wins each level once the bot's way (the
// default setting's wins in the tuning table) and saves everything, from the starting wallet,
// buying the next bike as soon as the cash allows, as `dirtbike campaign` does. `dirtbike tune`
// prints the result under its table; the README's economy table is that print, and a test holds
// both to the committed table and the catalogue's prices.
#pragma once

#include <string>
#include <vector>

namespace dirtbike {

struct LevelPay {
    int region = 1, level = 1;
    double cash = 0;  // what winning it pays
};

// Each level's pay, read from the tuning table's rows ("| R-L | driver | won | ... | score | ...").
// A level pays the mean score of the default bot's wins; without one, of any setting's; without
// one, of any driver's (the autopilot's); a level nobody won pays 0.
std::vector<LevelPay> PayFromTable(const std::string& markdown);

struct BikeOnSale {
    std::string name;
    int price = 0;
};

struct Purchase {
    BikeOnSale bike;
    int region = 0, level = 0;  // bought after winning this level; region 0: not in the campaign
};

constexpr int kStartingWallet = 100;

// The catalogue's bikes after the free first one, bought in order.
std::vector<Purchase> BuyBikesInOrder(const std::vector<LevelPay>& pay,
                                      const std::vector<BikeOnSale>& bikes);

// The savings held when level `region`-`level` is reached, before anything is bought.
double SavingsBefore(const std::vector<LevelPay>& pay, int region, int level);

// The catalogue's bikes (after the free one) from content/assets, with their names.
std::vector<BikeOnSale> BikesOnSale();

// The Markdown economy table: bike, price, the level after which it is bought.
std::string EconomyTable(const std::vector<Purchase>& purchases);

}  // namespace dirtbike
