/*
 * Writes each new label over the slot at next_, which wraps after kCapacity, so the oldest goes
 * first.
 */
#include "engine/render/WorldLabels.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void WorldLabels::Add(std::string_view text, Vector3 at, Color color, float life) {
    Label& l = labels_[static_cast<size_t>(next_)];
    next_ = (next_ + 1) % kCapacity;
    // Leaves room for the terminating zero: 20 characters are cut to 15.
    size_t n = std::min(text.size(), static_cast<size_t>(kLength - 1));
    std::copy_n(text.data(), n, l.text.begin());
    l.text[n] = '\0';
    l.at = at;
    l.color = color;
    l.born = Time::time;
    l.life = life;
    l.used = true;
}

}  // namespace engine
