/*
 * Turns a content mistake into a log line, a stored record and a call to each registered handler,
 * in that order. The static methods share one state object, built on first use and kept until the
 * program ends. Nothing here locks it, so calls must not overlap between threads.
 */
#include "engine/scene/ContentError.h"

#include <algorithm>

#include "engine/platform/Debug.h"
#include "engine/platform/Text.h"

namespace engine {
namespace {
struct HandlerEntry {
    ContentErrors::HandlerId id;
    ContentErrors::Handler handler;
};
struct ErrorState {
    std::vector<HandlerEntry> handlers;
    std::vector<ContentError> errors;
    ContentErrors::HandlerId nextId = 1;
};
ErrorState& State() {
    static ErrorState s;
    return s;
}
}  // namespace

std::string ContentError::ToString() const {
    std::string out = file;
    // The test on `out` keeps a separator from leading the text when `file` is empty. With file
    // "a.json", no object path, field "tag" and message "bad", the result is "a.json: tag: bad".
    for (const std::string* part : {&objectPath, &field, &message}) {
        if (part->empty()) continue;
        if (!out.empty()) out += ": ";
        out += *part;
    }
    return out;
}

ContentErrors::HandlerId ContentErrors::AddHandler(Handler h) {
    ErrorState& s = State();
    // Ids count up from 1 and are not handed out again, so removing a stale id removes nothing.
    HandlerId id = s.nextId++;
    s.handlers.push_back({id, std::move(h)});
    return id;
}

void ContentErrors::RemoveHandler(HandlerId id) {
    std::erase_if(State().handlers, [id](const HandlerEntry& e) { return e.id == id; });
}

void ContentErrors::Report(const ContentError& given) {
    ErrorState& s = State();
    // A name or value from a file may be huge; messages carry a readable cut of it.
    ContentError e = given;
    for (std::string* part : {&e.objectPath, &e.field, &e.message}) *part = ShortenWords(*part);
    Debug::LogError(e.ToString());
    // Stored before the handlers run, so a handler that asks for Count() already finds this error
    // included.
    s.errors.push_back(e);
    // A handler may add or remove handlers; call the ones present now.
    std::vector<HandlerEntry> handlers = s.handlers;
    for (auto& h : handlers) {
        if (!h.handler) continue;
        try {
            h.handler(e);
        } catch (const std::exception& ex) {
            Debug::LogError(std::string("content error handler failed: ") + ex.what());
        } catch (...) {
            Debug::LogError("content error handler failed");
        }
    }
}

void ContentErrors::Report(std::string file, std::string objectPath, std::string field,
                           std::string message) {
    Report(
        ContentError{std::move(file), std::move(objectPath), std::move(field), std::move(message)});
}

const std::vector<ContentError>& ContentErrors::All() {
    return State().errors;
}
size_t ContentErrors::Count() {
    return State().errors.size();
}
void ContentErrors::Clear() {
    State().errors.clear();
}

}  // namespace engine
