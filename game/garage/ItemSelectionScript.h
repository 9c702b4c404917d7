// The vehicle carousel: one vehicle at a time with previous and next, its name, three fill bars
// and price, bought with cash and selected for level selection.
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/GarageItems.h"

class ItemSelectionScript : public engine::Behaviour {
    REFLECT_TYPE(ItemSelectionScript)
  public:
    struct Specifications {
        REFLECT_RECORD(Specifications)
        engine::Handle<engine::GameObject> Model;
        std::string Name;
        float Speed = 0.f;  // 0-100, each bar
        float Break = 0.f;
        float Power = 0.f;
        int Price = 0;
    };

    std::vector<Specifications> items;  // index 0 is the free vehicle
    engine::Handle<engine::Text> your_Balnce;
    engine::Handle<engine::Text> titemName;
    engine::Handle<engine::Image> titemPower, titemBrake, titemSpeed;
    engine::Handle<engine::Text> titemPrice;
    int vehicleIndex_counter = 0;
    int endCounter = 0;
    engine::Handle<engine::GameObject> Nobalance_Panel;
    engine::Handle<engine::GameObject> forwardButton, previousButton;
    engine::Handle<engine::GameObject> buy_button, select_button;
    engine::Handle<engine::ParticleSystem> CofetiParticles;

    void Start() override;
    void Update() override;

    void OnForwardClick();
    void OnPreviousClick();
    void OnBuyClick();
    void OnSelectClick();
    void OnBackClick();
    void CurrentObject(Specifications item);

    // Vehicle k is owned when it is the free one or any "car_" + k key exists.
    static bool IsOwned(int k);

  private:
    Specifications* Shown();
    void ShowModel(bool on);
    void ShowBuyOrSelect();
    engine::Routine NoBalance();
    void Click();
    GarageItems wallet_;
};
