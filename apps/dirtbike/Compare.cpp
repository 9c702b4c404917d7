/*
 * Compares two JSON values for a script's expectation and explains mismatched kinds in a note.
 * Compare sends equality tests to Equal, which walks lists and records recursively, and handles
 * ordering itself for numbers alone. Both routes use NumbersEqual, so one tolerance applies at
 * every depth.
 */
#include "apps/dirtbike/Compare.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace dirtbike {
namespace {

const char* KindName(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "a record";
        default:
            return "a number";
    }
}

// Numbers match by value whatever their stored type, so 1 equals 1.0. Lists must agree in order,
// records in keys and values.
bool Equal(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return NumbersEqual(a.get<double>(), b.get<double>());
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!Equal(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size()) return false;
        // With equal sizes, finding each key of a in b is enough; b can have no extra ones.
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !Equal(it.value(), b[it.key()])) return false;
        return true;
    }
    if (a.type() != b.type()) return false;
    return a == b;
}

}  // namespace

bool NumbersEqual(double a, double b) {
    // The tolerance scales with the operands, so infinity would equal every number.
    if (!std::isfinite(a) || !std::isfinite(b)) return a == b;
    // The floor of 1 makes the tolerance absolute for small values, so it does not vanish near
    // zero; for larger ones it is relative.
    double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= kNumberTolerance * scale;
}

// The note is informative and does not decide the result: text against a number is unequal, so Ne
// still returns true with a note set. Null may be compared with anything without one.
bool Compare(const Json& actual, CompareOp op, const Json& expected, std::string& note) {
    note.clear();
    if (op == CompareOp::Eq || op == CompareOp::Ne) {
        bool comparable = actual.is_null() || expected.is_null() ||
                          (actual.is_number() && expected.is_number()) ||
                          actual.type() == expected.type();
        if (!comparable)
            note = std::string("the value is ") + KindName(actual) + ", the script wrote " +
                   KindName(expected);
        bool eq = Equal(actual, expected);
        return op == CompareOp::Eq ? eq : !eq;
    }
    if (!actual.is_number() || !expected.is_number()) {
        note = std::string("only numbers can be ordered; the value is ") + KindName(actual) +
               ", the script wrote " + KindName(expected);
        return false;
    }
    double a = actual.get<double>(), b = expected.get<double>();
    // Values within tolerance count as equal, so Lt and Gt reject them while Le and Ge accept
    // them.
    bool eq = NumbersEqual(a, b);
    switch (op) {
        case CompareOp::Lt:
            return !eq && a < b;
        case CompareOp::Le:
            return eq || a < b;
        case CompareOp::Gt:
            return !eq && a > b;
        case CompareOp::Ge:
            return eq || a > b;
        default:
            return false;
    }
}

}  // namespace dirtbike
