#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float kAxisPress = 0.5f;

Vector2 Centre(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Depth first, in hierarchy order: the order things are drawn in.
void CollectScopes(GameObject& go, std::vector<FocusScope*>& out) {
    if (!go.activeInHierarchy()) return;
    for (auto& c : go.components())
        if (auto* s = ComponentCast<FocusScope>(c.get()); s && !c->isDestroyed() && s->enabled())
            out.push_back(s);
    for (Transform* child : go.transform()->children()) CollectScopes(*child->gameObject(), out);
}

void CollectButtons(GameObject& go, std::vector<Button*>& out) {
    if (!go.activeInHierarchy()) return;
    if (auto* b = go.GetComponent<Button>(); b && b->IsInteractable()) out.push_back(b);
    for (Transform* child : go.transform()->children()) CollectButtons(*child->gameObject(), out);
}

// The buttons on a scope's panel. A panel that is a button itself (an instruction to tap
// anywhere) is the pointer's way on; the keys go to the buttons on it.
void ScopeButtons(FocusScope& scope, std::vector<Button*>& out) {
    for (Transform* child : scope.transform()->children())
        CollectButtons(*child->gameObject(), out);
}

// Window pixels per canvas unit on the canvas the button is drawn on: the root canvas's scaler
// turns the window size into canvas units.
float CanvasScale(const Button& button) {
    Transform* top = button.transform();
    while (top->parent()) top = top->parent();
    auto* scaler = top->gameObject()->GetComponent<CanvasScaler>();
    float s = scaler ? scaler->ScaleFor(RectTransform::rootSize) : 1.f;
    return s > 0 ? s : 1.f;
}
}  // namespace

Rect FocusNavigator::CanvasRect(const Button& button) {
    auto* rt = button.gameObject()->GetComponent<RectTransform>();
    if (!rt) return {};
    float s = CanvasScale(button);
    return rt->WorldRect({RectTransform::rootSize.x / s, RectTransform::rootSize.y / s});
}

Button* FocusNavigator::ButtonAt(FocusScope& scope, float x, float y) {
    std::vector<Button*> buttons;
    ScopeButtons(scope, buttons);
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        float s = CanvasScale(**it);
        if (CanvasRect(**it).Contains({x / s, y / s})) return *it;
    }
    return nullptr;
}

const GameObject* FocusNavigator::CanvasOf(const GameObject& object) {
    const GameObject* canvas = nullptr;
    for (const Transform* t = object.transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) canvas = t->gameObject();
    return canvas;
}

FocusScope* FocusNavigator::CurrentScope() {
    // Asked every frame by each navigator: the lists are kept between calls.
    static std::vector<Canvas*> canvases;
    static std::vector<FocusScope*> scopes;
    Canvas::DrawOrder(canvases);
    scopes.clear();
    for (Canvas* c : canvases)
        if (c->isRootCanvas()) CollectScopes(*c->gameObject(), scopes);
    return scopes.empty() ? nullptr : scopes.back();
}

const std::vector<Button*>& FocusNavigator::Candidates() const {
    candidates_.clear();
    FocusScope* scope = CurrentScope();
    if (!scope) return candidates_;
    ScopeButtons(*scope, candidates_);
    placed_.clear();
    for (Button* b : candidates_) placed_.push_back({CanvasRect(*b), b});
    // Reading order: rows from the top (y up, so the larger top edge first); a button counts as
    // on the same row when its centre lies within the other's height.
    auto before = [](const std::pair<Rect, Button*>& a, const std::pair<Rect, Button*>& b) {
        Vector2 ca = Centre(a.first), cb = Centre(b.first);
        float tolerance = std::min(a.first.height, b.first.height) / 2;
        if (std::fabs(ca.y - cb.y) > tolerance) return ca.y > cb.y;
        return ca.x < cb.x;
    };
    // A stable insertion sort: a panel has a handful of buttons, and it sorts in place, where
    // std::stable_sort takes a buffer each time.
    for (size_t i = 1; i < placed_.size(); ++i)
        for (size_t j = i; j > 0 && before(placed_[j], placed_[j - 1]); --j)
            std::swap(placed_[j], placed_[j - 1]);
    candidates_.clear();
    for (auto& p : placed_) candidates_.push_back(p.second);
    return candidates_;
}

int FocusNavigator::Nearest(const Rect& from, const std::vector<Rect>& candidates,
                            FocusDirection direction) {
    Vector2 c0 = Centre(from);
    bool vertical = direction == FocusDirection::Up || direction == FocusDirection::Down;
    int best = -1;
    bool bestInBeam = false;
    float bestScore = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Rect& c = candidates[i];
        Vector2 d = Centre(c) - c0;
        float along = 0, across = 0;
        switch (direction) {
            case FocusDirection::Up:
                along = d.y, across = d.x;
                break;
            case FocusDirection::Down:
                along = -d.y, across = d.x;
                break;
            case FocusDirection::Left:
                along = -d.x, across = d.y;
                break;
            case FocusDirection::Right:
                along = d.x, across = d.y;
                break;
        }
        if (along <= 1e-3f) continue;
        // In the beam: side by side with `from` across the direction (the same row or column).
        bool inBeam = vertical ? c.x < from.x + from.width && from.x < c.x + c.width
                               : c.y < from.y + from.height && from.y < c.y + c.height;
        if (!inBeam && std::fabs(across) > along) continue;  // more than 45 degrees off
        float score = along + 2 * std::fabs(across);
        bool better =
            best < 0 || (inBeam && !bestInBeam) || (inBeam == bestInBeam && score < bestScore);
        if (better) {
            best = static_cast<int>(i);
            bestInBeam = inBeam;
            bestScore = score;
        }
    }
    return best;
}

bool FocusNavigator::Move(FocusDirection direction) {
    const std::vector<Button*>& candidates = Candidates();
    Button* current = selected.get();
    if (!current) return Step(1);  // waiting for the first button: a push starts from the top
    std::vector<Rect> rects;
    std::vector<Button*> others;
    for (Button* b : candidates)
        if (b != current) {
            rects.push_back(CanvasRect(*b));
            others.push_back(b);
        }
    int i = Nearest(CanvasRect(*current), rects, direction);
    if (i < 0) return false;
    selected = others[static_cast<size_t>(i)];
    return true;
}

bool FocusNavigator::Step(int by) {
    const std::vector<Button*>& candidates = Candidates();
    if (candidates.empty()) return false;
    auto it = std::find(candidates.begin(), candidates.end(), selected.get());
    int n = static_cast<int>(candidates.size());
    int at = it == candidates.end() ? 0 : static_cast<int>(it - candidates.begin()) + by;
    selected = candidates[static_cast<size_t>(((at % n) + n) % n)];
    return true;
}

bool FocusNavigator::Submit() {
    Button* b = selected.get();
    return b && b->Press();
}

bool FocusNavigator::Cancel() {
    FocusScope* scope = CurrentScope();
    Button* back = scope ? scope->cancelButton.get() : nullptr;
    return back && back->Press();
}

std::string FocusNavigator::SelectedName() const {
    Button* b = selected.get();
    return b ? b->gameObject()->name : std::string();
}

void FocusNavigator::KeepSelectionValid(const std::vector<Button*>& candidates, FocusScope* scope,
                                        bool scopeChanged) {
    if (std::find(candidates.begin(), candidates.end(), selected.get()) != candidates.end()) {
        lastRect_ = CanvasRect(*selected);
        hasLastRect_ = true;
        waitingForFirst_ = false;
        return;
    }
    // The focused button went (a buy button that gives way to its fit button, a closed badge):
    // on the same panel the focus goes to the button nearest to where it was.
    if (!scopeChanged && !waitingForFirst_ && hasLastRect_ && !candidates.empty()) {
        Vector2 at = Centre(lastRect_);
        auto distance = [&](Button* b) { return (Centre(CanvasRect(*b)) - at).sqrMagnitude(); };
        selected =
            *std::min_element(candidates.begin(), candidates.end(),
                              [&](Button* a, Button* b) { return distance(a) < distance(b); });
        return;
    }
    // Back in front after the panel that covered it: the focus it had.
    Button* covered = scope ? scope->coveredFocus_.get() : nullptr;
    if (scope) scope->coveredFocus_ = nullptr;
    if (covered && std::find(candidates.begin(), candidates.end(), covered) != candidates.end()) {
        selected = covered;
        lastRect_ = CanvasRect(*selected);
        hasLastRect_ = true;
        return;
    }
    // Where the focus starts. A first button not shown yet (the next button a count-up reveals)
    // is waited for with no focus at all, so an early Return presses nothing.
    Button* first = scope ? scope->firstSelected.get() : nullptr;
    bool firstShown =
        first && std::find(candidates.begin(), candidates.end(), first) != candidates.end();
    waitingForFirst_ = first && !firstShown;
    if (first)
        selected = firstShown ? first : nullptr;
    else
        selected = candidates.empty() ? nullptr : candidates.front();
    if (selected) {
        lastRect_ = CanvasRect(*selected);
        hasLastRect_ = true;
    }
}

// A direction moves once when its axis is pushed, then repeats while it is held.
void FocusNavigator::ReadDirections() {
    float x = Input::GetAxisRaw("Horizontal"), y = Input::GetAxisRaw("Vertical");
    bool pushX = std::fabs(x) >= kAxisPress, pushY = std::fabs(y) >= kAxisPress;
    // Pushed from rest, or straight over to the other side.
    auto pushedNow = [](bool push, float now, float before) {
        return push && (std::fabs(before) < kAxisPress || (now > 0) != (before > 0));
    };
    bool fresh = pushedNow(pushX, x, heldX_) || pushedNow(pushY, y, heldY_);
    heldX_ = x;
    heldY_ = y;
    if (!pushX && !pushY) return;
    if (fresh) {
        repeatIn_ = repeatDelay;
    } else {
        repeatIn_ -= Time::unscaledDeltaTime;
        if (repeatIn_ > 0) return;
        repeatIn_ = repeatSeconds;
    }
    if (pushY)
        Move(y > 0 ? FocusDirection::Up : FocusDirection::Down);
    else
        Move(x > 0 ? FocusDirection::Right : FocusDirection::Left);
}

// Only a move counts: the first position seen, or a pointer at rest, leaves the focus alone.
void FocusNavigator::FollowPointer(FocusScope* scope) {
    Input::Pointer p = Input::mousePosition();
    bool moved = p.present && pointerSeen_ && (p.x != pointerX_ || p.y != pointerY_);
    pointerSeen_ = p.present;
    pointerX_ = p.x;
    pointerY_ = p.y;
    if (!moved || !scope) return;
    if (Button* hovered = ButtonAt(*scope, p.x, p.y)) selected = hovered;
}

void FocusNavigator::LateUpdate() {
    FocusScope* scope = CurrentScope();
    // Each canvas with a navigator looks after its own scopes, so two canvases shown at once (a
    // menu and the achievements list over it, two panels of one level) never both act on one key
    // press.
    if (scope && CanvasOf(*scope->gameObject()) != CanvasOf(*gameObject())) scope = nullptr;
    bool changed = scope != scope_.get();
    if (changed && scope_ && scope_->isActiveAndEnabled()) scope_->coveredFocus_ = selected;
    scope_ = scope;
    if (!scope) {
        // Nothing of ours is in front: no frame here, and the focus comes back where it was.
        if (selected) parked_ = selected;
        selected = nullptr;
    } else if (!selected && parked_) {
        selected = parked_;
        parked_ = nullptr;
    }
    if (scope) KeepSelectionValid(Candidates(), scope, changed);
    FollowPointer(scope);
    if (changed || !scope || scope->shownFrame() == static_cast<long long>(Time::frameCount)) {
        // A direction already held (the throttle through an instruction panel) moves nothing
        // here until it is let go and pushed again.
        heldX_ = Input::GetAxisRaw("Horizontal");
        heldY_ = Input::GetAxisRaw("Vertical");
        repeatIn_ = std::numeric_limits<float>::infinity();
        return;
    }
    ReadDirections();
    if (Input::GetKeyDown(KeyCode::Tab))
        Step(Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift) ? -1 : 1);
    if (Input::GetButtonDown("Submit"))
        Submit();
    else if (Input::GetButtonDown("Cancel"))
        Cancel();
}

REGISTER_TYPE(FocusNavigator) {
    t.Base<Behaviour>();
    FIELDS(selected, repeatDelay, repeatSeconds);
    t.Op("Move", &FocusNavigator::Move);
    t.Op("Step", &FocusNavigator::Step);
    t.Op("Submit", &FocusNavigator::Submit);
    t.Op("Cancel", &FocusNavigator::Cancel);
    t.Op("SelectedName", &FocusNavigator::SelectedName);
}

}  // namespace engine
