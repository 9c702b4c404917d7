// The window's drawing of a race frame on region 1's level 1 with the minimap in its corner (its
// camera, the track line and the icons) against the same frame with the minimap camera switched
// off, alternated frame by frame in one run. Reports the time ratio (goal <= 1.3 on Mesa's
// software renderer). Needs a display: xvfb-run -a -s '-screen 0 1280x720x24'
// build/bench/minimap_frame_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "apps/desktop/GlRenderer.h"
#include "apps/desktop/SceneView.h"
#include "apps/desktop/Window.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/race/GameManager.h"
#include "game/race/TimerScript.h"
#include "game/state/GameConstants.h"
#include "sdk/bikekit/BikeAutopilot.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;
constexpr int kWidth = 1280, kHeight = 720;

struct Race {
    desktop::Window window;
    desktop::GlRenderer gl;
    desktop::SceneView view;
    std::unique_ptr<World> world;
    GameObject* minimap = nullptr;
    std::string error;

    bool Open() {
        if (!window.Open(desktop::WindowOptions{kWidth, kHeight, false, false, "bench"}, error) ||
            !gl.Init(error))
            return false;
        Content::SetRoot(DIRTBIKE_CONTENT_DIR);
        Random::InitState(1);
        GameConstants::Reset();
        GameConstants::ActiveRegion = 0;
        GameConstants::levelToReport = 1;
        Prefs::SetInt(GameConstants::TutorialWithMaskDone, 1);  // no panel holds the race
        world = std::make_unique<World>();
        SceneManager::LoadScene("Gameplay_Region_1");
        SceneManager::ProcessPendingLoads();
        world->Frame(kFrame);
        for (int i = 0; i < 180 && !GameConstants::IsBikeLoaded; ++i) world->Frame(kFrame);
        GameManager* gm = GameManager::instance.get();
        if (!gm) return Fail("no race manager");
        gm->StartLevel();
        for (int i = 0; i < 600 && !(TimerScript::Instance && TimerScript::Instance->StartCounter);
             ++i)
            world->Frame(kFrame);
        sdk::BikeAutopilot::Engage(true);
        for (int i = 0; i < 240; ++i) world->Frame(kFrame);  // into the race, cars on the map
        minimap = GameObject::Find("MiniMap");
        if (!minimap) return Fail("no MiniMap camera in the scene");
        // Both frames must be what they claim: the minimap's corner in its own colour, or not.
        if (!CornerIsMinimap(true)) return Fail("the minimap's corner is not drawn");
        if (CornerIsMinimap(false)) return Fail("the minimap still shows while switched off");
        return true;
    }
    // A pixel near the bottom right of the minimap camera's viewport, off its track line.
    bool CornerIsMinimap(bool withMinimap) {
        DrawMicros(withMinimap);
        Camera* cam = minimap->GetComponent<Camera>();
        unsigned char px[4] = {};
        int x = static_cast<int>((cam->rect.x + cam->rect.width * 0.95f) * kWidth);
        int y = static_cast<int>((cam->rect.y + cam->rect.height * 0.05f) * kHeight);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        Color bg = cam->backgroundColor;
        auto near = [](unsigned char v, float c) { return std::abs(v - c * 255.f) < 12.f; };
        return near(px[0], bg.r) && near(px[1], bg.g) && near(px[2], bg.b);
    }
    bool Fail(const char* why) {
        error = why;
        return false;
    }
    double DrawMicros(bool withMinimap) {
        minimap->SetActive(withMinimap);
        auto t0 = std::chrono::steady_clock::now();
        view.Draw(gl, kWidth, kHeight);
        glFinish();
        auto t1 = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::micro>(t1 - t0).count();
    }
};

void BM_MinimapFrame(benchmark::State& state) {
    static Race race;
    static bool ok = race.Open();
    if (!ok) {
        state.SkipWithError(("cannot draw the race: " + race.error).c_str());
        return;
    }
    double with = 0, without = 0;
    long frames = 0;
    for (auto _ : state) {
        with += race.DrawMicros(true);
        without += race.DrawMicros(false);
        ++frames;
    }
    race.minimap->SetActive(true);
    state.counters["ratio"] = with / without;
    state.counters["with_minimap_us"] = with / static_cast<double>(frames);
    state.counters["without_minimap_us"] = without / static_cast<double>(frames);
}
BENCHMARK(BM_MinimapFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
