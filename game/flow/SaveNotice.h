// A short notice that the player's progress could not be saved (a full disk, an I/O error): shown
// while the profile's last save has failed, hidden again once a later save point got through
// (the store keeps what it could not write and tries again at every save). It stands on the
// garage and the result screens; with `shownWith` set, only while one of those objects is active
// (the race's result panels, not the ride itself).
#pragma once

#include <vector>

#include "engine/core/World.h"

class SaveNotice : public engine::Behaviour {
    REFLECT_TYPE(SaveNotice)
  public:
    engine::Handle<engine::GameObject> notice;  // the banner, shown and hidden
    std::vector<engine::Handle<engine::GameObject>> shownWith;

    void Update() override;

  private:
    bool Wanted() const;
};
