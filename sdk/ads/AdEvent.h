// An SDK event: handlers are added and removed, and run on the main thread in the order they
// were added. The ad SDK queues what happened and invokes its events from the frame loop, never
// from inside the call that caused them.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace sdk {

template <class... A>
class AdEvent {
  public:
    using Handler = std::function<void(A...)>;

    // Returns an id for Remove. Adding the same handler twice makes it run twice.
    int Add(Handler handler) { return AddKeyed(Key{}, std::move(handler)); }
    // A method of an object; Remove(owner, method) takes it off again.
    template <class C>
    int Add(C* owner, void (C::*method)(A...)) {
        return AddKeyed(MakeKey(owner, method),
                        [owner, method](A... a) { (owner->*method)(a...); });
    }

    bool Remove(int id) {
        for (Entry& e : entries_)
            if (e.id == id && !e.removed) return Drop(e);
        return false;
    }
    // Takes off the latest registration of that method on that object.
    template <class C>
    bool Remove(C* owner, void (C::*method)(A...)) {
        Key k = MakeKey(owner, method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (!it->removed && it->key.owner && it->key == k) return Drop(*it);
        return false;
    }
    void Clear() {
        for (Entry& e : entries_) e.removed = true;
        Compact();
    }

    size_t size() const {
        size_t n = 0;
        for (const Entry& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }

    // Runs every handler registered now, in order. A handler removed while this runs is not
    // called any more; one added while it runs waits for the next time.
    void Invoke(A... args) {
        ++depth_;
        size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (entries_[i].removed) continue;
            Handler h = entries_[i].fn;  // the list may grow while it runs
            h(args...);
        }
        --depth_;
        Compact();
    }

  private:
    struct Key {
        const void* owner = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Key& o) const { return owner == o.owner && method == o.method; }
    };
    struct Entry {
        int id;
        Key key;
        Handler fn;
        bool removed = false;
    };
    template <class C, class M>
    static Key MakeKey(C* owner, M method) {
        static_assert(sizeof(M) <= sizeof(Key::method));
        Key k;
        k.owner = owner;
        std::memcpy(k.method.data(), &method, sizeof(M));
        return k;
    }
    int AddKeyed(Key key, Handler fn) {
        int id = ++nextId_;
        entries_.push_back(Entry{id, key, std::move(fn)});
        return id;
    }
    bool Drop(Entry& e) {
        e.removed = true;
        Compact();
        return true;
    }
    void Compact() {
        if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    int nextId_ = 0;
    int depth_ = 0;
};

// A listener that follows events only while it is enabled lists each event with its handler once,
// in one function called with `on` true when it is enabled and false when it is disabled.
template <class C, class... A>
void Follow(AdEvent<A...>& event, bool on, C* owner, void (C::*method)(A...)) {
    if (on)
        event.Add(owner, method);
    else
        event.Remove(owner, method);
}

}  // namespace sdk
