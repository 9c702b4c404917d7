#include "engine/scene/ContentWriter.h"

namespace engine {
namespace {

// A value goes on one line when it is short and holds only plain values, lists of them, or small
// objects of those: a position, a colour, {"type": "BoxCollider"}, a waypoint.
constexpr size_t kOneLineWidth = 100;

bool Plain(const Json& v) {
    return v.is_number() || v.is_boolean() || v.is_null() || v.is_string();
}

// The one-line form of `v`, or empty when it has none within `room` characters.
std::string OneLine(const Json& v, size_t room) {
    std::string out;
    if (Plain(v)) {
        out = v.dump();
    } else if (v.is_array()) {
        out = "[";
        for (size_t i = 0; i < v.size(); ++i) {
            if (!Plain(v[i])) return {};
            out += (i ? ", " : "") + v[i].dump();
        }
        out += "]";
    } else {
        out = "{";
        size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) {
            if (it.value().is_object() && !it.value().empty()) return {};
            std::string item = OneLine(it.value(), room);
            if (item.empty()) return {};
            out += (i ? ", " : "") + Json(it.key()).dump() + ": " + item;
        }
        out += "}";
    }
    return out.size() <= room ? out : std::string();
}

void Write(const Json& v, int depth, std::string& out) {
    const std::string inner(static_cast<size_t>(depth + 1) * 2, ' ');
    const std::string outer(static_cast<size_t>(depth) * 2, ' ');
    size_t room = kOneLineWidth > outer.size() ? kOneLineWidth - outer.size() : 0;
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
