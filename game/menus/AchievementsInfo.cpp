/*
 * Converts the achievements list to and from versioned JSON text. Encode writes the current
 * version; Decode checks the document from the outside in, then reads the records through ReadItem
 * and fills the list up from the scene's definitions. Bad input is reported in the error field of
 * the result, with an empty list, rather than thrown.
 */
#include "game/menus/AchievementsInfo.h"

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"

using nlohmann::json;

REGISTER_TYPE(AchievementsInfo) {
    t.Field("achievementsName", &AchievementsInfo::achievementsName);
    t.Field("achievementsDescription", &AchievementsInfo::achievementsDescription);
    t.Field("achievementId", &AchievementsInfo::achievementId);
    t.Field("stepsToUnlock", &AchievementsInfo::stepsToUnlock);
    t.Field("currentStep", &AchievementsInfo::currentStep);
    t.Field("status", &AchievementsInfo::status);
}

// Records keep the order of the list, which Decode relies on when it appends by position. The key
// names must match those in ReadItem. dump throws on text that is not valid UTF-8.
std::string AchievementsRecord::Encode(const std::vector<AchievementsInfo>& list) {
    json items = json::array();
    for (const AchievementsInfo& a : list)
        items.push_back({{"name", a.achievementsName},
                         {"description", a.achievementsDescription},
                         {"id", a.achievementId},
                         {"steps", a.stepsToUnlock},
                         {"current", a.currentStep},
                         {"unlocked", a.status}});
    return json{{"version", kVersion}, {"achievements", items}}.dump();
}

namespace {

// Returns the first definition with this identifier, or null; the pointer is into scene.
const AchievementsInfo* SceneDefinition(const std::vector<AchievementsInfo>& scene,
                                        const std::string& id) {
    for (const AchievementsInfo& a : scene)
        if (a.achievementId == id) return &a;
    return nullptr;
}

// One stored record; throws json::exception on a missing key or a wrong type.
AchievementsInfo ReadItem(const json& item, int version,
                          const std::vector<AchievementsInfo>& scene) {
    AchievementsInfo a;
    a.achievementsName = item.at("name").get<std::string>();
    a.achievementId = item.at("id").get<std::string>();
    a.stepsToUnlock = item.at("steps").get<int>();
    a.currentStep = item.at("current").get<int>();
    a.status = item.at("unlocked").get<bool>();
    if (version >= 2) {
        a.achievementsDescription = item.at("description").get<std::string>();
    } else if (const AchievementsInfo* def = SceneDefinition(scene, a.achievementId)) {
        a.achievementsDescription = def->achievementsDescription;
    }
    return a;
}

}  // namespace

AchievementsRecord::Decoded AchievementsRecord::Decode(std::string_view bytes,
                                                       const std::vector<AchievementsInfo>& scene) {
    Decoded out;
    // The false argument makes the parser return a discarded value instead of throwing on
    // malformed text.
    json doc = json::parse(bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        out.error = "not an achievements record";
        return out;
    }
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) {
        out.error = "no version";
        return out;
    }
    out.version = version->get<int>();
    // With kVersion at 2, versions 1 and 2 pass, while 0 and 3 are refused.
    if (out.version < 1 || out.version > kVersion) {
        out.error = "version " + std::to_string(out.version) + " is not one this build reads";
        return out;
    }
    auto items = doc.find("achievements");
    if (items == doc.end() || !items->is_array()) {
        out.error = "no achievements list";
        return out;
    }
    if (items->size() > scene.size()) {
        out.error = std::to_string(items->size()) + " achievements stored, the game has " +
                    std::to_string(scene.size());
        return out;
    }
    try {
        for (const json& item : *items) out.list.push_back(ReadItem(item, out.version, scene));
    } catch (const json::exception& e) {
        // Drops the records read before the damaged one, so no partial list gets out.
        out.list.clear();
        out.error = std::string("a damaged achievement: ") + e.what();
        return out;
    }
    // Appends by position, not by identifier: with 8 stored and 10 defined, scene[8] and scene[9]
    // are added. New definitions therefore belong at the end of the scene's list.
    for (size_t i = out.list.size(); i < scene.size(); ++i) out.list.push_back(scene[i]);
    return out;
}
