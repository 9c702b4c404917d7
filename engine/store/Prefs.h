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
    // Commits every cached write in one transaction. False when they could not reach the
    // profile on disk: they stay cached and the next Save tries again.
    static bool Save();
    // Why the progress the game has made is not safe on disk, empty while it is: the profile's
    // last save failed (a full disk, an I/O error), or the profile could not be opened and
    // something was to be saved in this run. The game tells the player while it is not empty.
    static const std::string& SaveProblem();

    // Every key with its value, sorted by key (pending writes included): the scenario report.
    static std::vector<PrefEntry> AllKeys();

    struct OpenReport {
        bool usingFile = false;            // false: still on the in-memory store
        std::filesystem::path path;        // <data dir>/profile.db
        std::string error;                 // why the file on disk was not used as it was
        std::filesystem::path movedAside;  // where a bad store went, empty when none
        bool inUse = false;                // another instance of the game holds the profile
    };
    // Opens <data dir>/profile.db (see Paths) and makes it current, owned by Prefs, after closing
    // the current store. When the data directory or the store cannot be used, this is logged and
    // Prefs stays on an in-memory store, whose saves then report the failure (SaveProblem). A
    // profile in use by another instance is not logged: the caller decides what to do (the game
    // refuses to play on it).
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
