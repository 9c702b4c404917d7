/*
 * Animates the garage's comparison bars from a stored reference toward the values of the item
 * being viewed. SetCurrentValues stores the reference and ChangeCarStatus stores the targets, both
 * rounded; ChangeCarStatus then starts Run, a coroutine that steps the bars through BarAt and
 * StepBar until no layer moves. Reference and targets are shared members, so a run already under
 * way follows whatever was stored last. The price bar, headings, title and figures are set
 * directly, without a run.
 */
#include "game/garage/UICarStatsHandler.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Reflection.h"
#include "sdk/tween/Tweener.h"

using engine::Slider;

namespace {
// Moves the slider one unit toward `to` (less when nearer); true when its value changed. A
// value the slider cannot take (outside its range) is never reached: the slider stops at its end
// and the layer counts as done, so a run cannot loop for ever.
bool MoveToward(Slider* s, float to) {
    if (!s || s->value == to) return false;
    float from = s->value;
    // The last step is cut to the distance left, so 58 to 60 takes two steps of 1, and 59.5 to 60
    // one step of 0.5 rather than overshooting.
    float step = std::fmin(1.f, std::fabs(to - from));
    s->SetValue(to > from ? from + step : from - step);
    return s->value != from;
}

// Writes the layer's present value, not its target, so the number counts along with the moving
// bar.
void ShowNumber(engine::Text* label, const Slider* layer) {
    if (label && layer) label->text = fmt::format("{}%", layer->value);
}

void SetAll(const engine::Handle<Slider>& s, float v) {
    if (s) s->SetValue(v);
}
}  // namespace

void UICarStatsHandler::Awake() {
    instance = this;
}

void UICarStatsHandler::OnDestroy() {
    // Clears the shared handle only while it still names this panel; a panel that has since put
    // itself there keeps its place.
    if (instance == this) instance = nullptr;
}

// The normal layers start empty, so the first run fills them up from zero.
void UICarStatsHandler::Start() {
    SetAll(SliderOne, 0.f);
    SetAll(SliderTwo, 0.f);
    SetAll(SliderThree, 0.f);
}

// Gathers bar k's layers, label, reference and target by value, so one step works with one
// consistent set. Run passes 0 to 2; anything other than 0 or 1 yields the third bar.
UICarStatsHandler::Bar UICarStatsHandler::BarAt(int k) const {
    switch (k) {
        case 0:
            return {SliderOne,          SliderOneRed,    SliderOneGreen,
                    SliderOneTextValue, currentValueOne, finalSliderOneValue};
        case 1:
            return {SliderTwo,     SliderTwoRed,    SliderTwoGreen,
                    SliderTwoText, currentValueTwo, finalSliderTwoValue};
        default:
            return {SliderThree,     SliderThreeRed,    SliderThreeGreen,
                    SliderThreeText, currentValueThree, finalSliderThreeValue};
    }
}

void UICarStatsHandler::SetCurrentValues(float val1, float val2, float val3) {
    currentValueOne = std::round(val1);
    currentValueTwo = std::round(val2);
    currentValueThree = std::round(val3);
    SetAll(SliderOne, currentValueOne);
    SetAll(SliderOneRed, currentValueOne);
    SetAll(SliderOneGreen, currentValueOne);
    // With the targets equal to the new reference, the run brings the layers together, and price 0
    // hides the price bar.
    ChangeCarStatus(val1, val2, val3, 0);
}

void UICarStatsHandler::ChangeCarStatus(float val1, float val2, float val3, int price) {
    // The statistics are whole numbers; a fraction would leave a whole-number slider stepping
    // around its target.
    finalSliderOneValue = std::round(val1);
    finalSliderTwoValue = std::round(val2);
    finalSliderThreeValue = std::round(val3);
    // An inactive panel starts no run, but the targets are stored all the same. An earlier run is
    // not stopped: it heads for the new targets too, and each live run adds its own steps.
    if (isActiveAndEnabled()) StartCoroutine(Run());
    // Zero stands for nothing to pay; the price text then keeps its old content behind the hidden
    // bar.
    if (price == 0) {
        if (PriceBar) PriceBar->SetActive(false);
        return;
    }
    if (PriceBar) PriceBar->SetActive(true);
    if (TweenBar) {
        if (auto* a = TweenBar->GetComponent<engine::Animator>()) {
            // Playing the current state again and setting its time to zero restarts the animation
            // from its beginning.
            a->Play(a->currentState);
            a->stateTime = 0.f;
        }
        if (auto* t = TweenBar->GetComponent<sdk::Tweener>()) {
            t->ResetToBeginning();
            t->PlayForward();
        }
    }
    if (PriceText) PriceText->text = std::to_string(price);
}

void UICarStatsHandler::ChangeHeading(std::string headingOne, std::string HeadingTwo,
                                      std::string HeadingThree) {
    if (SliderOneHeading) SliderOneHeading->text = std::move(headingOne);
    if (SliderTwoHeading) SliderTwoHeading->text = std::move(HeadingTwo);
    if (SliderThreeHeading) SliderThreeHeading->text = std::move(HeadingThree);
}

void UICarStatsHandler::ChangeTitle(std::string title) {
    if (TitleText) TitleText->text = std::move(title);
}

void UICarStatsHandler::ChangeFigures(std::string figures) {
    if (FiguresText) FiguresText->text = std::move(figures);
}

void UICarStatsHandler::OnOffBars(bool val) {
    for (const SliderRef& s : {SliderOne, SliderTwo, SliderThree}) {
        if (!s) continue;
        // The slider's parent is switched where there is one, so everything else under that parent
        // appears and disappears with it.
        engine::Transform* bar = s->transform()->parent();
        (bar ? bar->gameObject() : s->gameObject())->SetActive(val);
    }
}

// With reference 60 and target 45, normal falls to 45 while red and green go to 60, and the number
// follows normal. With target 75, normal rises to 60 if it was lower, red goes to 60, green climbs
// to 75, and the number follows green.
bool UICarStatsHandler::StepBar(const Bar& bar) {
    const float c = bar.reference, f = bar.target;
    bool moved = false;
    if (c >= f) {
        moved |= MoveToward(bar.normal.get(), f);
        ShowNumber(bar.number.get(), bar.normal.get());
    } else if (bar.normal && bar.normal->value < c) {
        moved |= MoveToward(bar.normal.get(), c);
    }
    moved |= MoveToward(bar.red.get(), c);
    if (c < f) {
        moved |= MoveToward(bar.green.get(), f);
        ShowNumber(bar.number.get(), bar.green.get());
    } else {
        moved |= MoveToward(bar.green.get(), c);
    }
    return moved;
}

engine::Routine UICarStatsHandler::Run() {
    // Counted down however the run ends, also when the panel's object is switched off.
    struct Count {
        // A reference to runs_, so the constructor and destructor change the panel's own counter.
        int& n;
        explicit Count(int& c) : n(c) { ++n; }
        ~Count() { --n; }
    } count(runs_);
    co_await engine::Wait(0.01f);
    while (true) {
        // Reference and targets are read afresh at every step: a newer view retargets this run.
        bool moved = false;
        // The |= operator does not short-circuit, so all three bars step in the same pass even
        // when the first has already moved.
        for (int k = 0; k < 3; ++k) moved |= StepBar(BarAt(k));
        if (!moved) break;
        co_await engine::Wait(0.01f);
    }
}

REGISTER_TYPE(UICarStatsHandler) {
    using C = UICarStatsHandler;
    t.Base<engine::Behaviour>();
    t.Static("instance", &C::instance);
    t.Field("SliderOne", &C::SliderOne);
    t.Field("SliderTwo", &C::SliderTwo);
    t.Field("SliderThree", &C::SliderThree);
    t.Field("SliderOneRed", &C::SliderOneRed);
    t.Field("SliderTwoRed", &C::SliderTwoRed);
    t.Field("SliderThreeRed", &C::SliderThreeRed);
    t.Field("SliderOneGreen", &C::SliderOneGreen);
    t.Field("SliderTwoGreen", &C::SliderTwoGreen);
    t.Field("SliderThreeGreen", &C::SliderThreeGreen);
    t.Field("SliderOneTextValue", &C::SliderOneTextValue);
    t.Field("SliderTwoText", &C::SliderTwoText);
    t.Field("SliderThreeText", &C::SliderThreeText);
    t.Field("SliderOneHeading", &C::SliderOneHeading);
    t.Field("SliderTwoHeading", &C::SliderTwoHeading);
    t.Field("SliderThreeHeading", &C::SliderThreeHeading);
    t.Field("TitleText", &C::TitleText);
    t.Field("FiguresText", &C::FiguresText);
    t.Field("currentValueOne", &C::currentValueOne);
    t.Field("currentValueTwo", &C::currentValueTwo);
    t.Field("currentValueThree", &C::currentValueThree);
    t.Field("finalSliderOneValue", &C::finalSliderOneValue);
    t.Field("finalSliderTwoValue", &C::finalSliderTwoValue);
    t.Field("finalSliderThreeValue", &C::finalSliderThreeValue);
    t.Field("PriceBar", &C::PriceBar);
    t.Field("TweenBar", &C::TweenBar);
    t.Field("PriceText", &C::PriceText);
    t.Op("SetCurrentValues", &C::SetCurrentValues);
    t.Op("ChangeCarStatus", &C::ChangeCarStatus);
    t.Op("ChangeHeading", &C::ChangeHeading);
    t.Op("ChangeTitle", &C::ChangeTitle);
    t.Op("ChangeFigures", &C::ChangeFigures);
    t.Op("OnOffBars", &C::OnOffBars);
    // The run counter itself is not registered; it can be read only through this call.
    t.Op("runningRuns", &C::runningRuns);
}
