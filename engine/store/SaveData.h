#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named save-data entries (an achievements list, say) in the current profile store, next to the
// preferences. Save() commits its entry at once in its own transaction, as game code calling a
// save expects; it neither waits for nor commits pending preference writes.
class SaveData {
  public:
    static bool Exists(std::string_view name);
    static std::optional<std::string> Load(std::string_view name);
    static bool Save(std::string_view name, std::string_view data);
    static bool Delete(std::string_view name);
    static std::vector<std::string> Names();

    // JSON entries. A stored entry that does not parse (or does not convert to T) is reported
    // and reads as nullopt; the entry itself is left as it is.
    static std::optional<nlohmann::json> LoadJson(std::string_view name);
    static bool SaveJson(std::string_view name, const nlohmann::json& value);

    template <typename T>
    static std::optional<T> LoadAs(std::string_view name) {
        auto json = LoadJson(name);
        if (!json) return std::nullopt;
        try {
            return json->get<T>();
        } catch (const nlohmann::json::exception& e) {
            ReportBadEntry(name, e.what());
            return std::nullopt;
        }
    }
    template <typename T>
    static bool SaveAs(std::string_view name, const T& value) {
        return SaveJson(name, nlohmann::json(value));
    }

  private:
    static void ReportBadEntry(std::string_view name, std::string_view why);
};

}  // namespace engine
