/*
 * Estimates from a Markdown table of rides what each level pays and after which level each bike
 * can be bought. PayFromTable averages the scores of won rides into a list sorted by region and
 * level, and BuyBikesInOrder and SavingsBefore walk such a list, adding to kStartingWallet as they
 * go. BikesOnSale supplies the prices and EconomyTable prints the purchases.
 */
#include "apps/dirtbike/Economy.h"

#include <fmt/format.h>

#include <map>
#include <sstream>

#include "engine/scene/Assets.h"
#include "game/bot/RaceBot.h"
#include "game/state/BikeSpecificationAsset.h"
#include "game/state/CarsData.h"

namespace dirtbike {

namespace {

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The cells of a table row, or none for a line that is not a row.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> out;
    // Dropping the leading bar makes index 0 the first column. The closing bar adds no empty cell:
    // "| a | b |" gives "a" and "b".
    if (line.size() < 2 || line.front() != '|') return out;
    std::stringstream in(line.substr(1));
    std::string cell;
    while (std::getline(in, cell, '|')) out.push_back(Trim(cell));
    return out;
}

struct Wins {
    double sum = 0;
    int n = 0;
    double Mean() const { return n ? sum / n : 0; }
};

}  // namespace

std::vector<LevelPay> PayFromTable(const std::string& markdown) {
    // The trailing space ends the number, so a prefix "bot 0.5 " would not match a row of "bot
    // 0.55 x".
    const std::string defaultBot = fmt::format("bot {:.2g} ", RaceBot::kDefaultReckless);
    std::map<std::pair<int, int>, Wins[3]> wins;  // [0] default bot, [1] any bot, [2] anyone
    std::stringstream in(markdown);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> c = Cells(line);
        int region = 0, level = 0;
        if (c.size() < 7 || std::sscanf(c[0].c_str(), "%d-%d", &region, &level) != 2) continue;
        if (c[1].rfind("bot ", 0) != 0 && c[1] != "autopilot") continue;  // not a ride's row
        // Looked up before the win test, so a level that was ridden but not won still gets an
        // entry, with a mean of 0.
        Wins(&w)[3] = wins[{region, level}];
        if (c[2] != "yes") continue;
        const double score = std::stod(c[6]);
        for (int k = 0; k < 3; ++k) {
            // The groups nest: a default bot's win counts in all three, another bot's in the last
            // two, an autopilot's in the last alone.
            const bool counts =
                k == 2 || (k == 1 ? c[1].rfind("bot ", 0) == 0 : c[1].rfind(defaultBot, 0) == 0);
            if (counts) w[k].sum += score, ++w[k].n;
        }
    }
    std::vector<LevelPay> out;
    for (const auto& [at, w] : wins) {
        // The narrowest group with a win decides. Default bot wins of 100 and 200 beside an
        // autopilot's 600 give 150, not 300.
        const Wins& best = w[0].n ? w[0] : w[1].n ? w[1] : w[2];
        out.push_back({at.first, at.second, best.Mean()});
    }
    return out;
}

std::vector<Purchase> BuyBikesInOrder(const std::vector<LevelPay>& pay,
                                      const std::vector<BikeOnSale>& bikes) {
    std::vector<Purchase> out;
    for (const BikeOnSale& b : bikes) out.push_back({b});
    double cash = kStartingWallet;
    size_t next = 0;
    for (const LevelPay& p : pay) {
        cash += p.cash;
        // Bikes are bought strictly in list order, so a dear one holds back cheaper ones after it.
        // One level can pay for several: 450 in cash buys bikes at 100 and 300 and leaves 50.
        while (next < out.size() && cash >= out[next].bike.price) {
            cash -= out[next].bike.price;
            out[next].region = p.region;
            out[next].level = p.level;
            ++next;
        }
    }
    return out;
}

double SavingsBefore(const std::vector<LevelPay>& pay, int region, int level) {
    double cash = kStartingWallet;
    for (const LevelPay& p : pay) {
        // Stopping here relies on the sorted order. For region 2, level 3, the pay of 2-2 is added
        // and that of 2-3 is not. Purchases are not deducted.
        if (p.region > region || (p.region == region && p.level >= level)) break;
        cash += p.cash;
    }
    return cash;
}

std::vector<BikeOnSale> BikesOnSale() {
    std::vector<BikeOnSale> out;
    auto cars = engine::Assets::Load<CarsData>("CarsData.json");
    auto figures = engine::Assets::Load<BikeSpecificationAsset>("BikeSpecificationAsset.json");
    if (!cars) return out;
    // Entry 0 is left out of the sale. Names count from 1, so entry 1 is "bike 2" unless the
    // specifications name it.
    for (size_t b = 1; b < cars->cars.size(); ++b) {
        std::string name = fmt::format("bike {}", b + 1);
        if (const Specs* bike = figures ? figures->Find(static_cast<int>(b)) : nullptr)
            name = bike->VehicleName;
        out.push_back({name, cars->cars[b].price});
    }
    return out;
}

std::string EconomyTable(const std::vector<Purchase>& purchases) {
    std::string out = "| bike | price | bought after level |\n|---|---|---|\n";
    for (const Purchase& p : purchases)
        out += fmt::format("| {} | {} | {} |\n", p.bike.name, p.bike.price,
                           p.region ? fmt::format("{}-{}", p.region, p.level) : "-");
    return out;
}

}  // namespace dirtbike
