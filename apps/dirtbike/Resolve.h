// Finding what a script names in the running world: objects by hierarchy path or name, the first
// live component of a type, and targets (TYPE.member.member...) read, written and called through
// the reflection registry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "apps/dirtbike/Script.h"
#include "engine/core/World.h"

namespace dirtbike {

// A target that cannot be reached right now: no live component of its type, a null reference on
// the way, an index past the end. For an expectation that is a failure (the world is not as
// expected); for set and call, which need the place to exist, the runner makes it a script error.
struct Unreachable {
    std::string why;
};

// Scenes a script can see, in search order: the active scene, the other loaded scenes, then the
// persistent one. The template scene of the prefab cache is never among them.
std::vector<engine::Scene*> VisibleScenes();

// "Canvas/Panel/Play": names from a root object down, inactive objects included; the first match
// in creation order wins. A leading "/" is allowed.
engine::GameObject* FindByPath(std::string_view path);
// A hierarchy path, else the first object (creation order) of that name.
engine::GameObject* FindByNameOrPath(std::string_view name);

// The first live component of `type` (creation order) on an active object, else on an inactive
// one; null when there is none.
engine::Component* FirstLive(const engine::TypeInfo& type);

// Resolves @NAME / @NAME.TYPE and scheme:NAME while values are written.
class ScriptRefs : public engine::RefResolver {
  public:
    engine::GameObject* ResolveObject(const Json& ref, std::string& error) override;
    std::shared_ptr<engine::Asset> ResolveAsset(const std::string& ref,
                                                const engine::TypeInfo& type,
                                                std::string& error) override;
};

// The JSON to hand to a value type's write for `v`: checks that the kind of value fits (an object
// reference only where a reference is expected, and so on). Throws ScriptFault.
Json ValueFor(const Literal& v, const engine::ValueType& type, std::string_view where);

// What a literal reads as when it is compared with a value read from the world: @NAME is the
// object's hierarchy path, @NAME.TYPE that path + "." + TYPE (as references read), an asset its
// name. Throws ScriptFault for a literal that names nothing.
Json ComparableValue(const Literal& v);

// These throw ScriptFault (the script is wrong) or Unreachable (the world lacks the place).
Json ReadTarget(const Target& t);
void WriteTarget(const Target& t, const Literal& value);
// Runs the operation the target's last step names; its result (null for none).
Json CallTarget(const Target& t);

}  // namespace dirtbike
