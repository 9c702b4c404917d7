// Errors in content files: what file, which object, which field, what is wrong. Loaders never
// throw and never skip a mistake silently; every error goes through ContentErrors, which logs
// it, keeps it for the report and tells the registered handlers.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ContentError {
    std::string file;  // as Content::Display shows it, e.g. "content/scenes/Garage.scene.json"
    std::string objectPath;  // "Canvas/Panel/Play"; empty for file-level errors
    std::string field;       // "Button.onClik", "position", "components[2]"; may be empty
    std::string message;     // "unknown field \"onClik\""

    // "content/scenes/Garage.scene.json: Canvas/Panel/Play: Button.onClik: unknown field
    // \"onClik\"" (empty parts left out).
    std::string ToString() const;
};

class ContentErrors {
  public:
    using Handler = std::function<void(const ContentError&)>;
    using HandlerId = int;

    // Handlers run in the order they were added, after the error is logged and recorded.
    static HandlerId AddHandler(Handler h);
    static void RemoveHandler(HandlerId id);

    // Logs (Debug::LogError with ToString()), records and hands the error to every handler.
    static void Report(const ContentError& e);
    static void Report(std::string file, std::string objectPath, std::string field,
                       std::string message);

    // Every error reported since the last Clear, oldest first.
    static const std::vector<ContentError>& All();
    static size_t Count();
    static void Clear();
};

}  // namespace engine
