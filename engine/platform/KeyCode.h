#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The keys the game and its tools read. Names follow the engine players know ("Alpha0",
// "UpArrow", "Return"), which is also how scenario scripts spell them.
enum class KeyCode {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Return, Escape, LeftShift, RightShift, LeftControl, Tab, Backspace,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    PageUp, PageDown,
    // clang-format on
    Count  // not a key: the number of key codes
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

std::string_view KeyCodeName(KeyCode key);

// Case-insensitive. Besides the names above, a bare digit ("7") and "Enter" are accepted.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
