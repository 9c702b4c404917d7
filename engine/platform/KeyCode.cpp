/*
 * Converts key codes to names and back through a single table indexed by the enum's value, so both
 * directions agree on spelling.
 */
#include "engine/platform/KeyCode.h"

#include <array>

namespace engine {
namespace {

// Entries must follow the enum's order exactly. A missing entry still compiles: later names shift
// and the last one is left empty.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    // clang-format off
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",
    "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "Return", "Escape", "LeftShift", "RightShift", "LeftControl", "Tab", "Backspace",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "PageUp", "PageDown",
    // clang-format on
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, independent of locale: 'A' (65) becomes 'a' (97).
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    // Count also lands here. "None" does not convert back; KeyCodeFromName gives nullopt for it.
    if (i < 0 || i >= kKeyCodeCount) return "None";
    return kNames[static_cast<size_t>(i)];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        // Relies on Alpha0 to Alpha9 being consecutive: '7' - '0' is 7, giving Alpha7.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    }
    if (EqualsNoCase(name, "Enter")) return KeyCode::Return;
    for (int i = 0; i < kKeyCodeCount; ++i) {
        if (EqualsNoCase(name, kNames[static_cast<size_t>(i)])) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

}  // namespace engine
