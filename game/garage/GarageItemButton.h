// The labels on one item button of a garage list: the price of an item not yet owned, "OWNED" or
// "FITTED" otherwise. The garage fills them from the catalogue, so a button never shows a price
// the purchase would not charge.
#pragma once

#include "engine/core/World.h"
#include "engine/ui/Text.h"

class GarageItemButton : public engine::Behaviour {
    REFLECT_TYPE(GarageItemButton)
  public:
    engine::Handle<engine::Text> Price;

    // price < 0: an item the catalogue does not sell.
    void Show(int price, bool owned, bool fitted);
};
