/*
 * Holds the keyboard, axis, button and pointer state of the process and answers the per-frame
 * queries on it. Setters compare with the stored state, update it and then pass the change to one
 * optional observer. Named axes and buttons merge two sources at query time: fixed key bindings
 * and values set by name. Down and up flags pile up until EndFrame clears them, so it has to run
 * after the frame's queries. Nothing here takes a lock.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/platform/Debug.h"

namespace engine {
namespace {

// Mirrors the three key sets for a button set by name: held lasts, while down and up mark changes
// since the last EndFrame.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct InputState {
    std::bitset<kKeyCodeCount> held, down, up;
    // The transparent comparator lets these containers be searched with a string_view without
    // building a string.
    std::map<std::string, float, std::less<>> axisOverrides;
    std::map<std::string, ButtonState, std::less<>> buttons;
    std::set<std::string, std::less<>> reported;
    Input::Pointer mouse;
};

InputState& State() {
    static InputState state;
    return state;
}

// Kept apart from InputState so that Reset, which replaces the whole state, leaves the observer in
// place.
std::function<void(const Input::Change&)>& Observer() {
    static std::function<void(const Input::Change&)> observer;
    return observer;
}

void Tell(const Input::Change& c) {
    if (Observer()) Observer()(c);
}

// Clamping keeps the bitset access in range, but it would turn a bad key into the first or last
// one, so callers test Valid first.
size_t Index(KeyCode key) {
    int i = static_cast<int>(key);
    return static_cast<size_t>(std::clamp(i, 0, kKeyCodeCount - 1));
}

bool Valid(KeyCode key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCodeCount;
}

struct KeyPair {
    KeyCode positive;
    KeyCode positiveAlt;
    KeyCode negative;
    KeyCode negativeAlt;
};

// Null means the name has no keys bound; such an axis exists only while it has an override.
const KeyPair* AxisKeys(std::string_view name) {
    static constexpr KeyPair kHorizontal{KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow,
                                         KeyCode::A};
    static constexpr KeyPair kVertical{KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow,
                                       KeyCode::S};
    if (name == "Horizontal") return &kHorizontal;
    if (name == "Vertical") return &kVertical;
    return nullptr;
}

std::optional<KeyCode> ButtonKey(std::string_view name) {
    if (name == "Jump") return KeyCode::Space;
    if (name == "Submit") return KeyCode::Return;
    if (name == "Cancel") return KeyCode::Escape;
    if (name == "Fire1") return KeyCode::LeftControl;
    return std::nullopt;
}

void ReportOnce(std::string_view what, std::string_view name) {
    InputState& s = State();
    // The kind is part of the id, so "Foo" asked for as an axis and as a button gives one warning
    // for each.
    std::string id = std::string(what) + ":" + std::string(name);
    if (s.reported.insert(id).second) {
        Debug::LogWarning("Input: unknown {} \"{}\"", what, name);
    }
}

float Clamp1(float v) {
    // std::clamp would hand a NaN back unchanged, and a stored NaN never equals itself, so SetAxis
    // would see a change every time.
    if (std::isnan(v)) return 0.f;
    return std::clamp(v, -1.f, 1.f);
}

}  // namespace

void Input::SetKey(KeyCode key, bool down) {
    if (!Valid(key)) return;
    InputState& s = State();
    size_t i = Index(key);
    if (down == s.held[i]) return;
    // Only the flag for this edge is set and the other is left alone, so a key pressed and
    // released within one frame reads both down and up.
    s.held[i] = down;
    (down ? s.down : s.up)[i] = true;
    Input::Change c;
    c.kind = Input::Change::Kind::Key;
    c.key = key;
    c.down = down;
    Tell(c);
}

bool Input::GetKey(KeyCode key) {
    return Valid(key) && State().held[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return Valid(key) && State().down[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return Valid(key) && State().up[Index(key)];
}

bool Input::AnyKey() {
    InputState& s = State();
    if (s.held.any()) return true;
    // Buttons set by name count as keys here.
    return std::any_of(s.buttons.begin(), s.buttons.end(),
                       [](const auto& b) { return b.second.held; });
}

bool Input::AnyKeyDown() {
    InputState& s = State();
    if (s.down.any()) return true;
    return std::any_of(s.buttons.begin(), s.buttons.end(),
                       [](const auto& b) { return b.second.down; });
}

float Input::GetAxis(std::string_view name) {
    return GetAxisRaw(name);
}

float Input::GetAxisRaw(std::string_view name) {
    InputState& s = State();
    const KeyPair* keys = AxisKeys(name);
    auto over = s.axisOverrides.find(name);
    if (!keys && over == s.axisOverrides.end()) {
        ReportOnce("axis", name);
        return 0.f;
    }
    float fromKeys = 0.f;
    if (keys) {
        bool pos = GetKey(keys->positive) || GetKey(keys->positiveAlt);
        bool neg = GetKey(keys->negative) || GetKey(keys->negativeAlt);
        // Opposite keys cancel to 0, which lets any non-zero override win below.
        fromKeys = (pos ? 1.f : 0.f) - (neg ? 1.f : 0.f);
    }
    if (over == s.axisOverrides.end()) return fromKeys;
    // Strength is compared without sign and a tie goes to the keys: 1 from D beats an override of
    // -1, while -0.4 beats no keys at all.
    return std::fabs(over->second) > std::fabs(fromKeys) ? over->second : fromKeys;
}

void Input::SetAxis(std::string_view name, float value) {
    InputState& s = State();
    float v = Clamp1(value);
    auto it = s.axisOverrides.find(name);
    if (it == s.axisOverrides.end()) {
        // A new axis is reported to the observer even at 0, since from here on the name is known.
        s.axisOverrides.emplace(std::string(name), v);
    } else {
        if (it->second == v) return;
        it->second = v;
    }
    Input::Change c;
    c.kind = Input::Change::Kind::Axis;
    // The name is a view of the caller's text, so an observer that wants it after the call must
    // copy it.
    c.name = name;
    c.value = v;
    Tell(c);
}

void Input::ClearAxis(std::string_view name) {
    InputState& s = State();
    auto it = s.axisOverrides.find(name);
    if (it == s.axisOverrides.end()) return;
    // An axis without keys becomes unknown again, while Horizontal and Vertical fall back to their
    // keys.
    s.axisOverrides.erase(it);
    Input::Change c;
    c.kind = Input::Change::Kind::ClearAxis;
    c.name = name;
    Tell(c);
}

namespace {

// Looks the button up; false when the name is neither a built-in nor a set button.
bool ButtonParts(std::string_view name, std::optional<KeyCode>& key, const ButtonState*& state) {
    InputState& s = State();
    key = ButtonKey(name);
    auto it = s.buttons.find(name);
    // Points into the map, whose nodes stay put when other buttons are added; null when the name
    // was never set.
    state = it == s.buttons.end() ? nullptr : &it->second;
    if (!key && !state) {
        ReportOnce("button", name);
        return false;
    }
    return true;
}

}  // namespace

bool Input::GetButton(std::string_view name) {
    std::optional<KeyCode> key;
    const ButtonState* state = nullptr;
    if (!ButtonParts(name, key, state)) return false;
    return (key && GetKey(*key)) || (state && state->held);
}

bool Input::GetButtonDown(std::string_view name) {
    std::optional<KeyCode> key;
    const ButtonState* state = nullptr;
    if (!ButtonParts(name, key, state)) return false;
    return (key && GetKeyDown(*key)) || (state && state->down);
}

bool Input::GetButtonUp(std::string_view name) {
    std::optional<KeyCode> key;
    const ButtonState* state = nullptr;
    if (!ButtonParts(name, key, state)) return false;
    return (key && GetKeyUp(*key)) || (state && state->up);
}

void Input::SetButton(std::string_view name, bool down) {
    InputState& s = State();
    auto it = s.buttons.find(name);
    bool made = it == s.buttons.end();
    // The entry is made even for a release, so SetButton with false defines a name that then reads
    // false without a warning. It is reported to the observer, but no edge flag is set.
    if (made) it = s.buttons.emplace(std::string(name), ButtonState{}).first;
    ButtonState& b = it->second;
    if (!made && down == b.held) return;
    if (down != b.held) {
        b.held = down;
        (down ? b.down : b.up) = true;
    }
    Input::Change c;
    c.kind = Input::Change::Kind::Button;
    c.name = name;
    c.down = down;
    Tell(c);
}

Input::Pointer Input::mousePosition() {
    return State().mouse;
}

void Input::SetMousePosition(float x, float y) {
    Pointer& m = State().mouse;
    // The test of present lets a first position of 0, 0 through, though it equals the default
    // coordinates.
    if (m.present && m.x == x && m.y == y) return;
    m = {x, y, true};
    Input::Change c;
    c.kind = Input::Change::Kind::Pointer;
    c.x = x;
    c.y = y;
    Tell(c);
}

// The observer is not told, so a recorder has to follow frame ends by other means.
void Input::EndFrame() {
    InputState& s = State();
    s.down.reset();
    s.up.reset();
    for (auto& [name, b] : s.buttons) {
        b.down = false;
        b.up = false;
    }
}

void Input::ReleaseAll() {
    InputState& s = State();
    // Worked out before the flags are cleared. The up flags are not looked at because this call
    // never takes one away.
    bool changes = s.held.any() || s.down.any() ||
                   std::any_of(s.buttons.begin(), s.buttons.end(),
                               [](const auto& b) { return b.second.held || b.second.down; });
    // Or-ed in before held is cleared, so keys let go earlier in the frame keep their released
    // flag beside those let go now.
    s.up |= s.held;
    s.held.reset();
    s.down.reset();
    for (auto& [name, b] : s.buttons) {
        b.up = b.up || b.held;
        b.held = false;
        b.down = false;
    }
    if (!changes) return;
    Input::Change c;
    c.kind = Input::Change::Kind::ReleaseAll;
    Tell(c);
}

void Input::Reset() {
    // Replaces everything in one go without telling the observer.
    State() = InputState{};
}

void Input::SetObserver(std::function<void(const Change&)> observer) {
    Observer() = std::move(observer);
}

}  // namespace engine
