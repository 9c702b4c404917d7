// Short texts shown for a moment at a place in the world, rising and fading as they go (points
// where they were scored). A front end draws them; nothing in the simulation reads them back.
//
// The last kCapacity labels are kept in place, each text cut to kLength - 1 characters, so adding
// one mid-race allocates nothing; a full set gives way to its oldest. Ages run on game time.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

class WorldLabels final : public WorldService {
  public:
    static constexpr int kCapacity = 16;
    static constexpr int kLength = 16;
    // How fast a label rises, metres a second.
    static constexpr float kRise = 1.6f;

    struct Label {
        std::array<char, kLength> text{};
        Vector3 at;
        Color color = Color::white();
        float born = 0.f, life = 0.f;
        bool used = false;
        // How far through its life it is at game time `now`: 0 new, 1 or more gone.
        float Age(float now) const { return life > 0.f ? (now - born) / life : 1.f; }
        // Where it stands at `now`, risen from where it was put.
        Vector3 Where(float now) const { return at + Vector3::up() * (kRise * (now - born)); }
    };

    explicit WorldLabels(World&) {}
    void Add(std::string_view text, Vector3 at, Color color, float life = 1.4f);
    const std::array<Label, kCapacity>& labels() const { return labels_; }

  private:
    std::array<Label, kCapacity> labels_{};
    int next_ = 0;
};

}  // namespace engine
