// What the loader, the prefab and asset caches and the scene manager share: reading a content
// file's text and JSON with clear messages, suggestions for misspelt names, safe names, asset
// references and the prefabs a document names.
#include "engine/scene/LoaderDetail.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Limits.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Content.h"

namespace engine::scene_detail {

bool ReadText(const std::filesystem::path& file, std::string& out, std::string& error) {
    return limits::ReadRegularFile(file, out, error);
}

namespace {
// JSON keeps only the last of two equal keys, so a repeated key would drop a setting without a
// word. While parsing, each object remembers its keys, its "name" and its "type": a repeat is an
// error naming the object, and a repeated "type" in a component (whose "type" names the
// component) points at the field names of that component that hold its own type.
class DuplicateKeys {
  public:
    void Open(bool isObject) { Push(isObject); }
    void Close() {
        if (depth_ > 0) --depth_;
    }
    void Key(const std::string& key) {
        if (depth_ > 0 && Top().object) Remember(key);
    }
    void String(const std::string& text) {
        if (depth_ == 0 || !Top().object) return;
        Frame& f = Top();
        if (f.lastKey == "name" && f.name.empty()) f.name = text;
        if (f.lastKey == "type" && f.type.empty()) f.type = text;
    }
    std::vector<ContentError> errors;

  private:
    // One open object or array. The frames stay in `frames_` when they close, their strings
    // keeping their room for the next object at that depth: a big scene's objects cost no
    // allocation each for this check.
    struct Frame {
        bool object = false;
        std::string lastKey, name, type;
        std::vector<std::string> keys;  // the first `keyCount` are this object's
        size_t keyCount = 0;
    };

    Frame& Top() { return frames_[depth_ - 1]; }
    void Push(bool isObject) {
        if (depth_ == frames_.size()) frames_.emplace_back();
        Frame& f = frames_[depth_++];
        f.object = isObject;
        f.lastKey.clear();
        f.name.clear();
        f.type.clear();
        f.keyCount = 0;
    }

    void Remember(const std::string& key) {
        Frame& f = Top();
        f.lastKey = key;
        const auto seen = f.keys.begin() + static_cast<std::ptrdiff_t>(f.keyCount);
        if (std::find(f.keys.begin(), seen, key) == seen) {
            if (f.keyCount == f.keys.size())
                f.keys.push_back(key);
            else
                f.keys[f.keyCount] = key;
            ++f.keyCount;
            return;
        }
        std::string message =
            "the key \"" + key + "\" appears twice in one object (only the last would count)";
        if (key == "type" && !f.type.empty()) message += TypeFieldHint(f.type);
        errors.push_back({"", Path(), key, message});
    }

    // Where a component's own "type" goes: its fields named like "...Type".
    static std::string TypeFieldHint(const std::string& component) {
        const TypeInfo* t = TypeRegistry::Find(component);
        if (!t || t->kind != TypeInfo::Kind::Component) return {};
        std::string names;
        for (const FieldInfo* field : t->AllFields()) {
            std::string lower = field->name;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (lower.size() > 4 && lower.ends_with("type"))
                names += (names.empty() ? "\"" : " or \"") + field->name + "\"";
        }
        std::string hint = "; in a component \"type\" names the component";
        if (!names.empty()) hint += ", and the " + component + "'s own type is written " + names;
        return hint;
    }

    // The names of the enclosing objects, outermost first: the object's path in a scene file.
    std::string Path() const {
        std::string out;
        for (size_t i = 0; i < depth_; ++i)
            if (!frames_[i].name.empty()) out += (out.empty() ? "" : "/") + frames_[i].name;
        return out;
    }

    std::vector<Frame> frames_;
    size_t depth_ = 0;
};

// The library's own document builder, telling the check above what it meets on the way: the
// document is built as a plain parse builds it, with no callback per value.
class CheckedDocument : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

  public:
    CheckedDocument(Json& out, DuplicateKeys& keys) : Base(out), keys_(keys) {}
    bool string(std::string& value) {
        keys_.String(value);
        return Base::string(value);
    }
    bool start_object(std::size_t n) {
        keys_.Open(true);
        return Base::start_object(n);
    }
    bool end_object() {
        keys_.Close();
        return Base::end_object();
    }
    bool start_array(std::size_t n) {
        keys_.Open(false);
        return Base::start_array(n);
    }
    bool end_array() {
        keys_.Close();
        return Base::end_array();
    }
    bool key(std::string& name) {
        keys_.Key(name);
        return Base::key(name);
    }

  private:
    DuplicateKeys& keys_;
};

std::string ParseMessage(const std::string& what) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." -> from "parse
    // error".
    size_t close = what.find("] ");
    if (what.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
        return what.substr(close + 2);
    return what;
}
}  // namespace

bool ParseText(std::string_view text, const std::string& label, Json& out,
               std::vector<ContentError>& errors) {
    if (std::string deep = limits::CheckNesting(text); !deep.empty()) {
        errors.push_back({label, "", "", deep});
        return false;
    }
    try {
        DuplicateKeys duplicates;
        Json parsed;
        CheckedDocument document(parsed, duplicates);
        Json::sax_parse(text.begin(), text.end(), &document);
        out = std::move(parsed);
        for (ContentError& e : duplicates.errors) {
            e.file = label;
            errors.push_back(std::move(e));
        }
        return duplicates.errors.empty();
    } catch (const Json::parse_error& e) {
        errors.push_back({label, "", "", ParseMessage(e.what())});
    } catch (const std::exception& e) {
        errors.push_back(
            {label, "", "", std::string("cannot read the JSON: ") + ParseMessage(e.what())});
    }
    return false;
}

namespace {
// Edits between two names, a swap of neighbours counting as one and case not counting.
size_t Distance(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    size_t w = b.size() + 1;
    std::vector<size_t> d((a.size() + 1) * w);
    for (size_t i = 0; i <= a.size(); ++i) d[i * w] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            size_t v = std::min(
                {d[(i - 1) * w + j] + 1, d[i * w + j - 1] + 1, d[(i - 1) * w + j - 1] + cost});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
                lower(a[i - 2]) == lower(b[j - 1]))
                v = std::min(v, d[(i - 2) * w + j - 2] + 1);
            d[i * w + j] = v;
        }
    return d[a.size() * w + b.size()];
}
}  // namespace

std::string Suggest(std::string_view word, const std::vector<std::string_view>& candidates) {
    // Names are short: a long word is no typo of one, and a candidate whose length differs by
    // more than the allowed edits cannot be the one, so the table stays small.
    constexpr size_t kLongestName = 64;
    if (word.size() > kLongestName) return {};
    std::string_view best;
    size_t bestDistance = std::string::npos;
    for (std::string_view c : candidates) {
        size_t shorter = std::min(word.size(), c.size());
        size_t gap = std::max(word.size(), c.size()) - shorter;
        if (gap > 1 + shorter / 4) continue;
        size_t d = Distance(word, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    size_t allowed = 1 + std::min(word.size(), best.size()) / 4;
    if (best.empty() || bestDistance > allowed || best == word) return {};
    return std::string(best);
}

std::string DidYouMean(std::string_view word, const std::vector<std::string_view>& candidates) {
    std::string s = Suggest(word, candidates);
    return s.empty() ? std::string() : " (did you mean \"" + s + "\"?)";
}

bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        std::string_view part = name.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

void ReportAll(const std::vector<ContentError>& errors) {
    for (const auto& e : errors) ContentErrors::Report(e);
}

std::shared_ptr<Asset> ResolveAssetRef(const std::string& ref, const TypeInfo& type,
                                       std::string& error) {
    size_t colon = ref.find(':');
    std::string_view scheme = "asset", name = ref;
    if (colon != std::string::npos) {
        scheme = std::string_view(ref).substr(0, colon);
        name = std::string_view(ref).substr(colon + 1);
    }
    if (name.empty()) {
        error = "expected \"asset:FILE\" or \"KIND:NAME\", got \"" + ref + "\"";
        return nullptr;
    }
    auto asset = AssetSchemes::Resolve(scheme, name, type, error);
    if (!asset && error.empty()) error = "no asset \"" + ref + "\"";
    return asset;
}

void CollectPrefabNames(const Json& doc, std::vector<std::string>& out) {
    if (doc.is_array()) {
        for (const auto& v : doc) CollectPrefabNames(v, out);
    } else if (doc.is_object()) {
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() == "prefab" && it.value().is_string()) {
                const std::string& n = it.value().get_ref<const std::string&>();
                if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
            } else {
                CollectPrefabNames(it.value(), out);
            }
        }
    }
}

}  // namespace engine::scene_detail
