/*
 * Paints the current ad over the frame and turns a click on its button into a skip. Draw reads the
 * ad from AdMediation each time and uses look_ to choose between the phone's banner and
 * full-screen drawing and the desktop's card. The full-screen and card paths lay out button_
 * before DrawButton paints it, and HandleClick later tests the pointer against that same
 * rectangle. So a click is judged by the button as last drawn, and Covering decides whether there
 * is an ad to click at all.
 */
#include "apps/desktop/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/ui/CanvasScaler.h"

namespace desktop {
namespace {

using Kind = sdk::ShownAd::Kind;

// The game's menus: dark blue panels, orange buttons, white titles.
constexpr engine::Color kPanel{0.09f, 0.11f, 0.2f, 1};
constexpr engine::Color kButton{0.96f, 0.55f, 0.12f, 1};
constexpr engine::Color kButtonOver{1.f, 0.68f, 0.3f, 1};
constexpr engine::Color kGold{1, 0.85f, 0.3f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// Rounds up, so 4.2 seconds left reads "5 s" and the text stays at "1 s" until the time reaches
// zero.
std::string SecondsLeft(const sdk::ShownAd& ad) {
    return std::to_string(static_cast<int>(std::ceil(ad.remaining))) + " s";
}

// The share already played: with a length of 15 and 6 remaining it is 0.6. A length of zero counts
// as finished, which also avoids dividing by it.
float Done(const sdk::ShownAd& ad) {
    return ad.length > 0 ? 1 - ad.remaining / ad.length : 1;
}

}  // namespace

// Must agree with the conditions in Draw: if it said true for an ad that is not drawn, the game
// would lose its input to something the player cannot see. Banners are not asked about here, so
// they leave the clicks to the game.
bool AdOverlay::Covering() const {
    sdk::AdMediation* ads = sdk::AdMediation::Instance();
    if (!ads) return false;
    Kind kind = ads->CurrentAd().kind;
    return look_ == AdLook::Phone ? kind != Kind::None : kind == Kind::RewardedVideo;
}

void AdOverlay::Draw(GlRenderer& gl, int width, int height, const MouseState& mouse, bool riding) {
    sdk::AdMediation* ads = sdk::AdMediation::Instance();
    if (!ads) return;
    gl.Begin2D();
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // Sized for a 1280 x 720 window and scaled with it, as the game's canvases are.
    float k = engine::CanvasScaler::ScaleWithScreen({w, h}, {1280.f, 720.f}, 0.5f);
    const sdk::ShownAd& ad = ads->CurrentAd();
    if (look_ == AdLook::Phone) {
        // The banner is drawn first, so a full-screen ad's dark backdrop lies over it.
        if (auto banner = ads->VisibleBanner(); banner && !riding) DrawBanner(gl, w, h, k, *banner);
        if (ad.kind != Kind::None) DrawFullScreen(gl, w, h, k, ad, mouse);
    } else if (ad.kind == Kind::RewardedVideo) {
        DrawBonusCard(gl, w, h, k, ad, mouse);
    }
}

// A phone's banner strip at the foot, narrow enough to leave the driving controls at both sides
// and the menus' bottom rows free.
void AdOverlay::DrawBanner(GlRenderer& gl, float w, float h, float k, sdk::AdPlacement placement) {
    // The strip is 440 by 56 at k = 1, and never wider than the window.
    float bw = std::min(w, 440.f * k), bh = 56.f * k;
    float x = (w - bw) / 2, y = h - bh;
    gl.Rect(x, y, bw, bh, {0.95f, 0.95f, 0.9f, 1});
    std::string text = "Ad - " + engine::EnumName(placement);
    gl.Text(text, x + (bw - gl.TextWidth(text, 24 * k)) / 2, y + 40 * k, 24 * k,
            {0.2f, 0.2f, 0.2f, 1});
}

void AdOverlay::DrawFullScreen(GlRenderer& gl, float w, float h, float k, const sdk::ShownAd& ad,
                               const MouseState& mouse) {
    gl.Rect(0, 0, w, h, {0.05f, 0.05f, 0.08f, 0.94f});
    bool video = ad.kind == Kind::RewardedVideo;
    std::string title = video ? "Rewarded video" : "Advertisement";
    // Text takes a baseline, not a top edge; half of the width left over centres the line.
    gl.Text(title, (w - gl.TextWidth(title, 48 * k)) / 2, h * 0.4f, 48 * k, kWhite);
    if (video) {
        std::string left = "Reward in " + SecondsLeft(ad);
        gl.Text(left, (w - gl.TextWidth(left, 32 * k)) / 2, h * 0.4f + 60 * k, 32 * k, kGold);
        gl.Rect(0, h - 8 * k, w * Done(ad), 8 * k, kGold);
    }
    float bw = (video ? 140.f : 64.f) * k, bh = 64.f * k;
    // Must be set before DrawButton, which reads it. At 1280 x 720 with k = 1, the Skip button
    // spans x 1116 to 1256 and y 24 to 88.
    button_ = {w - bw - 24 * k, 24 * k, bw, bh};
    DrawButton(gl, video ? "Skip" : "X", 32 * k, mouse, {0.3f, 0.3f, 0.35f, 1},
               {0.5f, 0.5f, 0.55f, 1});
}

// The desktop's rewarded video: a card in the middle of the dimmed game, as the game's own
// pop-ups are, with what is coming, the seconds left, a bar filling and SKIP.
void AdOverlay::DrawBonusCard(GlRenderer& gl, float w, float h, float k, const sdk::ShownAd& ad,
                              const MouseState& mouse) {
    gl.Rect(0, 0, w, h, {0, 0, 0, 0.55f});
    float cw = 520 * k, ch = 280 * k;
    float x = (w - cw) / 2, y = (h - ch) / 2;
    gl.Rect(x, y, cw, ch, kPanel);
    gl.Rect(x, y, cw, 6 * k, kGold);
    std::string title = "BONUS";
    gl.Text(title, x + (cw - gl.TextWidth(title, 56 * k)) / 2, y + 80 * k, 56 * k, kGold);
    std::string left = "Your reward in " + SecondsLeft(ad);
    gl.Text(left, x + (cw - gl.TextWidth(left, 28 * k)) / 2, y + 130 * k, 28 * k, kWhite);
    // The track is inset by 60 on both sides, so a 520 card has a 400 bar, and an ad half played
    // fills 200 of it.
    float barX = x + 60 * k, barW = cw - 120 * k;
    gl.Rect(barX, y + 155 * k, barW, 12 * k, {0.2f, 0.23f, 0.35f, 1});
    gl.Rect(barX, y + 155 * k, barW * Done(ad), 12 * k, kGold);
    float bw = 180 * k, bh = 56 * k;
    button_ = {x + (cw - bw) / 2, y + ch - bh - 28 * k, bw, bh};
    DrawButton(gl, "SKIP", 30 * k, mouse, kButton, kButtonOver);
}

void AdOverlay::DrawButton(GlRenderer& gl, const std::string& label, float size,
                           const MouseState& mouse, engine::Color face, engine::Color over) {
    // Reads button_ and not a parameter, so the area that lights up is the one HandleClick
    // accepts.
    bool hovered = button_.Contains({mouse.x, mouse.y});
    gl.Rect(button_.x, button_.y, button_.width, button_.height, hovered ? over : face);
    // The baseline sits below the middle by 0.35 of the text size to centre the letters: a 64 high
    // button with size 32 text puts it 43.2 below the top.
    gl.Text(label, button_.x + (button_.width - gl.TextWidth(label, size)) / 2,
            button_.y + (button_.height + size * 0.7f) / 2, size, kWhite);
}

bool AdOverlay::HandleClick(const MouseState& mouse) {
    // Covering comes before the button test because button_ keeps its last rectangle after an ad
    // ends. It is also true only when the ad service exists, which the call below relies on.
    if (!mouse.released || !Covering() || !button_.Contains({mouse.x, mouse.y})) return false;
    sdk::AdMediation::Instance()->SkipCurrentAd();
    return true;
}

}  // namespace desktop
