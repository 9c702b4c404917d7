/*
 * Picks one label by rank: fitted beats owned, owned beats the price, and a negative price shows
 * "-". Without a Price text the call does nothing.
 */
#include "game/garage/GarageItemButton.h"

#include <string>

#include "engine/core/Reflection.h"

void GarageItemButton::Show(int price, bool owned, bool fitted) {
    if (!Price) return;
    if (fitted)
        Price->text = "FITTED";
    else if (owned)
        Price->text = "OWNED";
    else
        Price->text = price < 0 ? "-" : std::to_string(price);
}

REGISTER_TYPE(GarageItemButton) {
    t.Base<engine::Behaviour>();
    t.Field("Price", &GarageItemButton::Price);
    t.Op("Show", &GarageItemButton::Show);
}
