/*
 * Reads a region's scenery object into a SceneryStyle, gathering every complaint as a line of text
 * instead of stopping at the first. Each JSON object gets a Reader that remembers which keys were
 * asked for and reports the rest when it is destroyed, so all lookups must happen while it lives.
 * Missing fields keep their defaults, and a style comes back even when there were errors; only the
 * error list tells whether it can be used.
 */
#include "apps/tools/levelgen/SceneryStyle.h"

#include <algorithm>
#include <sstream>

#include "engine/render/PropField.h"

namespace levelgen {

using Json = nlohmann::ordered_json;

namespace {

// The names come from the engine's own enum, so a kind added there is accepted here too. The null
// pointer only says which enum is meant.
const std::vector<std::string>& PropKinds() {
    return ReflectEnumNames(static_cast<engine::PropKind*>(nullptr));
}

bool IsPropKind(const std::string& name) {
    const auto& kinds = PropKinds();
    return std::find(kinds.begin(), kinds.end(), name) != kinds.end();
}

std::string Listed(const std::vector<std::string>& names) {
    std::string all;
    for (const std::string& n : names) all += (all.empty() ? "" : ", ") + n;
    return all;
}

// A stream drops trailing zeros, so a limit reads as 3 and not 3.000000.
std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Reads the fields of one object, complaining about the ones it never asked for.
class Reader {
  public:
    // Keeps references to the object and the error list, so both must outlive the reader.
    Reader(const Json& obj, std::string where, std::vector<std::string>& errors)
        : obj_(obj), where_(std::move(where)), errors_(errors) {
        if (!obj_.is_object()) Error("must be an object {...}");
    }
    ~Reader() {
        // The constructor has already complained about a value that isn't an object.
        if (!obj_.is_object()) return;
        for (auto it = obj_.begin(); it != obj_.end(); ++it)
            if (std::find(asked_.begin(), asked_.end(), it.key()) == asked_.end())
                Error("unknown field \"" + it.key() + "\"");
    }
    // A copy would report the same unknown fields a second time.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    const Json* Get(const std::string& key) {
        // Noted even when the field is absent. Every optional field has to be asked for, or its
        // presence would be reported as unknown.
        asked_.push_back(key);
        if (!obj_.is_object()) return nullptr;
        auto it = obj_.find(key);
        return it == obj_.end() ? nullptr : &*it;
    }
    // A number from `lo` to `hi`; `value` is left as it is when the field is absent or wrong.
    void Number(const std::string& key, double lo, double hi, double& value) {
        const Json* v = Get(key);
        if (!v) return;
        // The type test must come first, because reading a string as a number throws. Both limits
        // are allowed values.
        if (!v->is_number() || v->get<double>() < lo || v->get<double>() > hi) {
            Error("\"" + key + "\" must be a number from " + Num(lo) + " to " + Num(hi) + " (got " +
                  v->dump() + ")");
            return;
        }
        value = v->get<double>();
    }
    void Error(const std::string& what) { errors_.push_back(where_ + what); }
    const std::string& where() const { return where_; }

  private:
    const Json& obj_;
    std::string where_;
    std::vector<std::string>& errors_;
    std::vector<std::string> asked_;
};

CountryProp ReadCountryProp(const Json& v, const std::string& where,
                            std::vector<std::string>& errors) {
    CountryProp p;
    Reader r(v, where, errors);
    const Json* kind = r.Get("kind");
    if (!kind || !kind->is_string() || !IsPropKind(kind->get<std::string>()))
        r.Error("\"kind\" must name a prop kind (" + Listed(PropKinds()) + ")");
    else
        p.kind = kind->get<std::string>();
    if (const Json* w = r.Get("weight")) {
        // 4.0 is refused as well, being stored as a floating-point number. The upper limit also
        // bounds the draw list, which holds a prop once per unit of weight.
        if (!w->is_number_integer() || w->get<int64_t>() < 1 || w->get<int64_t>() > 100)
            r.Error("\"weight\" must be a whole number from 1 to 100 (got " + w->dump() + ")");
        else
            p.weight = w->get<int>();
    }
    if (const Json* size = r.Get("size")) {
        // Each test relies on those before it. [1, 2] and [1, 1] pass, [2, 1] doesn't; both sizes
        // are taken or neither.
        bool ok = size->is_array() && size->size() == 2 && (*size)[0].is_number() &&
                  (*size)[1].is_number() && (*size)[0].get<double>() >= 0.1 &&
                  (*size)[0].get<double>() <= (*size)[1].get<double>() &&
                  (*size)[1].get<double>() <= 10;
        if (!ok)
            r.Error("\"size\" must be [smallest, largest], from 0.1 to 10 (got " + size->dump() +
                    ")");
        else {
            p.minSize = (*size)[0].get<double>();
            p.maxSize = (*size)[1].get<double>();
        }
    }
    return p;
}

}  // namespace

bool SceneryStyle::Keeps(const std::string& tracksideKind) const {
    return std::find(trackside.begin(), trackside.end(), tracksideKind) != trackside.end();
}

SceneryStyle ReadSceneryStyle(const Json& v, const std::string& prefix,
                              std::vector<std::string>& errors) {
    SceneryStyle style;
    Reader r(v, prefix + "scenery: ", errors);
    if (const Json* country = r.Get("country")) {
        if (!country->is_array() || country->empty()) {
            r.Error("\"country\" must list at least one prop [{\"kind\": ..., \"weight\": ...}]");
        } else {
            // A given list replaces the defaults instead of adding to them.
            style.country.clear();
            // Errors count props from 1, so the second one's lines carry "country 2: " after the
            // region's prefix.
            for (size_t i = 0; i < country->size(); ++i)
                style.country.push_back(ReadCountryProp(
                    (*country)[i], r.where() + "country " + std::to_string(i + 1) + ": ", errors));
        }
    }
    r.Number("density", 0, 3, style.density);
    if (const Json* kept = r.Get("trackside")) {
        const std::vector<std::string> known{"Fence", "TyreStack", "HayBale", "Flag"};
        // An empty list is valid and leaves the roadside without any of these props.
        style.trackside.clear();
        bool ok = kept->is_array();
        // Stops at the first bad entry, so a wrong list gives one error however many entries are
        // bad.
        for (size_t i = 0; ok && i < kept->size(); ++i) {
            const Json& k = (*kept)[i];
            ok = k.is_string() &&
                 std::find(known.begin(), known.end(), k.get<std::string>()) != known.end();
            if (ok) style.trackside.push_back(k.get<std::string>());
        }
        if (!ok) r.Error("\"trackside\" must list props from " + Listed(known));
    }
    r.Number("flagEvery", 12, 500, style.flagEvery);
    r.Number("hills", 2, 40, style.hills);
    // The reader is destroyed on the way out, and only then do unknown fields reach `errors`.
    return style;
}

}  // namespace levelgen
