#include "apps/desktop/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/ui/CanvasScaler.h"
#include "sdk/ads/AdMediation.h"

namespace desktop {

bool AdOverlay::Covering() const {
    sdk::AdMediation* ads = sdk::AdMediation::Instance();
    return ads && ads->CurrentAd().kind != sdk::ShownAd::Kind::None;
}

void AdOverlay::Draw(GlRenderer& gl, int width, int height, const MouseState& mouse) {
    sdk::AdMediation* ads = sdk::AdMediation::Instance();
    if (!ads) return;
    gl.Begin2D();
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // Sized for a 1280 x 720 window and scaled with it, as the game's canvases are.
    float k = engine::CanvasScaler::ScaleWithScreen({w, h}, {1280.f, 720.f}, 0.5f);
    if (auto banner = ads->VisibleBanner()) {
        // A phone's banner strip at the foot, narrow enough to leave the driving controls at
        // both sides and the menus' bottom rows free.
        float bw = std::min(w, 440.f * k), bh = 56.f * k;
        float x = (w - bw) / 2, y = h - bh;
        gl.Rect(x, y, bw, bh, {0.95f, 0.95f, 0.9f, 1});
        std::string text = "Ad - " + engine::EnumName(*banner);
        gl.Text(text, x + (bw - gl.TextWidth(text, 24 * k)) / 2, y + 40 * k, 24 * k,
                {0.2f, 0.2f, 0.2f, 1});
    }
    const sdk::ShownAd& ad = ads->CurrentAd();
    if (ad.kind == sdk::ShownAd::Kind::None) return;
    gl.Rect(0, 0, w, h, {0.05f, 0.05f, 0.08f, 0.94f});
    bool video = ad.kind == sdk::ShownAd::Kind::RewardedVideo;
    std::string title = video ? "Rewarded video" : "Advertisement";
    gl.Text(title, (w - gl.TextWidth(title, 48 * k)) / 2, h * 0.4f, 48 * k, {1, 1, 1, 1});
    if (video) {
        std::string left =
            "Reward in " + std::to_string(static_cast<int>(std::ceil(ad.remaining))) + " s";
        gl.Text(left, (w - gl.TextWidth(left, 32 * k)) / 2, h * 0.4f + 60 * k, 32 * k,
                {1, 0.85f, 0.3f, 1});
        // Progress along the bottom.
        float done = ad.length > 0 ? 1 - ad.remaining / ad.length : 1;
        gl.Rect(0, h - 8 * k, w * done, 8 * k, {1, 0.85f, 0.3f, 1});
    }
    std::string label = video ? "Skip" : "X";
    float bw = (video ? 140.f : 64.f) * k, bh = 64.f * k;
    button_ = {w - bw - 24 * k, 24 * k, bw, bh};
    bool over = button_.Contains({mouse.x, mouse.y});
    gl.Rect(button_.x, button_.y, bw, bh,
            over ? engine::Color{0.5f, 0.5f, 0.55f, 1} : engine::Color{0.3f, 0.3f, 0.35f, 1});
    gl.Text(label, button_.x + (bw - gl.TextWidth(label, 32 * k)) / 2, button_.y + 44 * k, 32 * k,
            {1, 1, 1, 1});
}

bool AdOverlay::HandleClick(const MouseState& mouse) {
    if (!mouse.released || !Covering() || !button_.Contains({mouse.x, mouse.y})) return false;
    sdk::AdMediation::Instance()->SkipCurrentAd();
    return true;
}

}  // namespace desktop
