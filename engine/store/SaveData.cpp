/*
 * Forwards named entries to the current Prefs store, so switching stores there switches the save
 * data too. The JSON functions are layered on Load and Save: LoadJson parses what Load returns,
 * and SaveJson writes only once the whole value has become text.
 */
#include "engine/store/SaveData.h"

#include "engine/platform/Debug.h"
#include "engine/store/Prefs.h"

namespace engine {

bool SaveData::Exists(std::string_view name) {
    return Prefs::Current().HasEntry(name);
}

std::optional<std::string> SaveData::Load(std::string_view name) {
    return Prefs::Current().LoadEntry(name);
}

bool SaveData::Save(std::string_view name, std::string_view data) {
    return Prefs::Current().SaveEntry(name, data);
}

bool SaveData::Delete(std::string_view name) {
    return Prefs::Current().DeleteEntry(name);
}

std::vector<std::string> SaveData::Names() {
    return Prefs::Current().EntryNames();
}

std::optional<nlohmann::json> SaveData::LoadJson(std::string_view name) {
    auto text = Load(name);
    // A missing entry is an ordinary result, so it returns without a report.
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        ReportBadEntry(name, e.what());
        return std::nullopt;
    }
}

bool SaveData::SaveJson(std::string_view name, const nlohmann::json& value) {
    std::string text;
    try {
        // Invalid UTF-8 in a string is replaced rather than thrown on: a save must not fail
        // because of one odd character in a name.
        text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const nlohmann::json::exception& e) {
        ReportBadEntry(name, e.what());
        return false;
    }
    // False here means the store could not write now; it keeps the text in memory for its next
    // Flush.
    return Save(name, text);
}

void SaveData::ReportBadEntry(std::string_view name, std::string_view why) {
    Debug::LogError("SaveData: entry \"{}\" cannot be read: {}", name, why);
}

}  // namespace engine
