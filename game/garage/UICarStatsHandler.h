// The garage's statistics panel: three bars with a heading and a number each, and a price bar.
// Each bar is three stacked sliders: the normal layer, a red layer and a green layer. The panel
// compares the viewed item (the targets) with the reference it was last set to, moving the layers
// one unit a step, so that a better item grows a green extension beyond the reference and a worse
// one leaves a red remainder above its own value, while the number counts to the viewed value.
#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class UICarStatsHandler : public engine::Behaviour {
    REFLECT_TYPE(UICarStatsHandler)
  public:
    using SliderRef = engine::Handle<engine::Slider>;
    using TextRef = engine::Handle<engine::Text>;

    static inline engine::Handle<UICarStatsHandler> instance;

    SliderRef SliderOne, SliderTwo, SliderThree;
    SliderRef SliderOneRed, SliderTwoRed, SliderThreeRed;
    SliderRef SliderOneGreen, SliderTwoGreen, SliderThreeGreen;
    TextRef SliderOneTextValue, SliderTwoText, SliderThreeText;
    TextRef SliderOneHeading, SliderTwoHeading, SliderThreeHeading;
    // The box's title: the viewed bike's name, or what the box shows for the other items.
    TextRef TitleText;
    // A line under the title: the viewed bike's measured figures, empty for the other lists.
    TextRef FiguresText;
    float currentValueOne = 0.f, currentValueTwo = 0.f, currentValueThree = 0.f;
    float finalSliderOneValue = 0.f, finalSliderTwoValue = 0.f, finalSliderThreeValue = 0.f;
    engine::Handle<engine::GameObject> PriceBar;
    // The price bar's attention animation, restarted with every shown price.
    engine::Handle<engine::GameObject> TweenBar;
    TextRef PriceText;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetCurrentValues(float val1, float val2, float val3);
    void ChangeCarStatus(float val1, float val2, float val3, int price);
    void ChangeHeading(std::string headingOne, std::string HeadingTwo, std::string HeadingThree);
    void OnOffBars(bool val);
    void ChangeTitle(std::string title);
    void ChangeFigures(std::string figures);

    // Animation runs still stepping.
    int runningRuns() const { return runs_; }

  private:
    struct Bar {
        SliderRef normal, red, green;
        TextRef number;
        float reference, target;
    };
    Bar BarAt(int k) const;
    // One step of bar k; false when none of its three layers moved.
    bool StepBar(const Bar& bar);
    engine::Routine Run();
    int runs_ = 0;
};
