// One achievement: its text, the identifier step reports are matched against, the steps it needs
// and how far it has come. Also the stored form of the whole list, a record with a version so a
// later build reads what an earlier one saved.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeDecl.h"

struct AchievementsInfo {
    REFLECT_RECORD(AchievementsInfo)
    std::string achievementsName;
    std::string achievementsDescription;
    std::string achievementId;  // matched exactly, case included
    int stepsToUnlock = 1;
    int currentStep = 0;
    bool status = false;  // unlocked

    bool operator==(const AchievementsInfo&) const = default;
};

// The stored list:
//   {"version": 2, "achievements": [{"name", "description", "id", "steps", "current",
//                                    "unlocked"}, ...]}
// Version 1 (the first builds) kept no descriptions: {"version": 1, "achievements": [{"name",
// "id", "steps", "current", "unlocked"}]}; its records take their descriptions from the scene's
// definition of the same identifier.
class AchievementsRecord {
  public:
    static constexpr int kVersion = 2;

    static std::string Encode(const std::vector<AchievementsInfo>& list);

    struct Decoded {
        std::vector<AchievementsInfo> list;  // valid when error is empty
        std::string error;                   // why the stored bytes cannot be used
        int version = 0;
    };
    // `scene` is the scene's own definitions: an entry may not hold more records than it, and
    // the definitions beyond the stored count (added to the scene after the save) are appended.
    static Decoded Decode(std::string_view bytes, const std::vector<AchievementsInfo>& scene);
};
