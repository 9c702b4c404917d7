/*
 * Turns a JSON value into indented text by recursion. Write first asks Inline for the value's
 * one-line form and keeps it when it fits the width; otherwise it opens the object or list and
 * calls itself for the members, two columns deeper. Keys come out in the order they were inserted,
 * so equal input gives equal text.
 */
#include "apps/tools/levelgen/JsonLayout.h"

#include <vector>

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

// One-line form with a blank after each comma and colon, as people write it.
std::string Inline(const Json& v) {
    if (v.is_object()) {
        std::string s = "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) s += ", ";
            first = false;
            s += Json(it.key()).dump() + ": " + Inline(it.value());
        }
        return s + "}";
    }
    if (v.is_array()) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + Inline(v[i]);
        return s + "]";
    }
    return v.dump();
}

void Write(const Json& v, size_t indent, size_t width, std::string& out) {
    std::string one = Inline(v);
    // Scalars and empty containers cannot be broken further, so they go out whole even when too
    // long. At indent 4 and width 120, a list of 116 characters stays on one line and one of 117
    // is opened.
    if (indent + one.size() <= width || (!v.is_object() && !v.is_array()) || v.empty()) {
        out += one;
        return;
    }
    std::string pad(indent + 2, ' ');
    if (v.is_object()) {
        out += "{\n";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            std::string key = Json(it.key()).dump() + ": ";
            out += pad + key;
            Write(it.value(), indent + 2, width, out);
        }
        out += "\n" + std::string(indent, ' ') + "}";
        return;
    }
    // A list whose elements each fit on a line: pack them.
    bool pack = true;
    std::vector<std::string> parts;
    for (const Json& e : v) {
        parts.push_back(Inline(e));
        if (pad.size() + parts.back().size() > width) pack = false;
    }
    out += "[\n";
    if (pack) {
        std::string line = pad;
        for (size_t i = 0; i < parts.size(); ++i) {
            std::string piece = parts[i] + (i + 1 < parts.size() ? "," : "");
            // A line that holds nothing but padding takes the next piece whatever its length, so
            // no blank line is written. The 1 counts the blank between pieces.
            if (line.size() > pad.size() && line.size() + 1 + piece.size() > width) {
                out += line + "\n";
                line = pad;
            }
            line += (line.size() > pad.size() ? " " : "") + piece;
        }
        out += line;
    } else {
        for (size_t i = 0; i < v.size(); ++i) {
            out += pad;
            Write(v[i], indent + 2, width, out);
            if (i + 1 < v.size()) out += ",";
            out += "\n";
        }
        // Drops the newline after the last element, because the closing bracket brings its own.
        out.pop_back();
    }
    out += "\n" + std::string(indent, ' ') + "]";
}

}  // namespace

std::string LayoutJson(const nlohmann::ordered_json& value, size_t lineWidth) {
    std::string out;
    Write(value, 0, lineWidth, out);
    return out + "\n";
}

}  // namespace levelgen
