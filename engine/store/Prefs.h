#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/Store.h"

namespace engine {

// The preference store as game code sees it, in the manner of the engine players know: typed
// getters with a default, setters that are cached until Save(), which is the flush.
//
// Until a store is opened, Prefs works on an in-memory store, so tests and tools need no files.
// Switching stores does not carry values over.
class Prefs {
  public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits every cached write in one transaction.
    static bool Save();

    // Every key with its value, sorted by key (pending writes included): the scenario report.
    static std::vector<PrefEntry> AllKeys();

    struct OpenReport {
        bool usingFile = false;            // false: still on the in-memory store
        std::filesystem::path path;        // <data dir>/profile.db
        std::string error;                 // why the file on disk was not used as it was
        std::filesystem::path movedAside;  // where a bad store went, empty when none
    };
    // Opens <data dir>/profile.db (see Paths) and makes it current, owned by Prefs. When the data
    // directory or the store cannot be used, this is logged and Prefs stays on the in-memory
    // store.
    static OpenReport OpenDefault();
    // Makes `store` current without owning it; nullptr goes back to a fresh in-memory store.
    // A store Prefs owned is flushed and closed.
    static void Use(Store* store);
    static void Use(std::unique_ptr<Store> store);
    static Store& Current();
    // Drops the current store (flushing it when Prefs owns it) for a fresh in-memory one.
    static void Reset();
};

}  // namespace engine
