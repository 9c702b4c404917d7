// The jet icons of the in-race screen: the icon of the selected jet, and on the jet-unlock level
// the lent jet's icon a moment after its announcement. The speed effect's boost flame follows the
// jet shown.
#pragma once

#include <vector>

#include "engine/core/World.h"

class ShowJetIcon : public engine::Behaviour {
    REFLECT_TYPE(ShowJetIcon)
  public:
    static inline engine::Handle<ShowJetIcon> instance;
    // JetIcons[j - 1] is the icon of jet j.
    std::vector<engine::Handle<engine::GameObject>> JetIcons;

    // The selected jet's icon; with `award`, jet 2's icon 1.5 s of game time later.
    void showIcon(bool award);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowJet(int jet);
    engine::Routine AwardJet();
};
