#include "engine/scene/ContentWriter.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A value goes on one line when it is short and holds only plain values, lists of them, or small
// objects of those: a position, a colour, {"type": "BoxCollider"}, a waypoint.
constexpr size_t kOneLineWidth = 100;

bool Plain(const Json& v) {
    return v.is_number() || v.is_boolean() || v.is_null() || v.is_string();
}

// Plain, a list of plain values, or an object of those.
bool Flat(const Json& v) {
    if (Plain(v)) return true;
    if (v.is_array()) return std::all_of(v.begin(), v.end(), Plain);
    for (const Json& item : v)
        if (!Plain(item) && !(item.is_array() && Flat(item))) return false;
    return true;
}

std::string Dump(const Json& v) {
    if (Plain(v)) return v.dump();
    std::string out = v.is_array() ? "[" : "{";
    size_t i = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
        out += i ? ", " : "";
        if (v.is_object()) out += Json(it.key()).dump() + ": ";
        out += Dump(it.value());
    }
    return out + (v.is_array() ? "]" : "}");
}

// The one-line form of `v`, or empty when it has none within `room` characters: flat values, and
// lists or objects of flat values (a component with a position, a list of one such component).
std::string OneLine(const Json& v, size_t room) {
    bool fits =
        Flat(v) || std::all_of(v.begin(), v.end(), [](const Json& item) { return Flat(item); });
    if (!fits) return {};
    std::string out = Dump(v);
    return out.size() <= room ? out : std::string();
}

void Write(const Json& v, int depth, std::string& out) {
    const std::string inner(static_cast<size_t>(depth + 1) * 2, ' ');
    const std::string outer(static_cast<size_t>(depth) * 2, ' ');
    // What is left of the line after the indent and the key already written on it (the comma
    // after the value takes one more).
    size_t lineStart = out.rfind('\n');
    size_t column = out.size() - (lineStart == std::string::npos ? 0 : lineStart + 1);
    size_t room = kOneLineWidth > column + 1 ? kOneLineWidth - column - 1 : 0;
    if (std::string line = OneLine(v, room); !line.empty()) {
        out += line;
        return;
    }
    if (v.is_object()) {
        out += "{\n";
        size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) {
            out += inner + Json(it.key()).dump() + ": ";
            Write(it.value(), depth + 1, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += outer + "}";
    } else if (v.is_array()) {
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            out += inner;
            Write(v[i], depth + 1, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += outer + "]";
    } else {
        out += v.dump();
    }
}

}  // namespace

std::string WriteContentText(const Json& doc) {
    std::string out;
    Write(doc, 0, out);
    out += "\n";
    return out;
}

}  // namespace engine
