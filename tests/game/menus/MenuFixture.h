// The shipped menu scenes on an in-memory profile, with the ad and analytics stand-ins fresh and
// the frame loop at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace menutest {

class MenuFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a scene of the build list as the game does and runs its first frame.
    void Open(const std::string& scene);
    void Run(float seconds);
    engine::GameObject* At(const std::string& path) const;
    bool Active(const std::string& path) const;
    // Design events in order.
    std::vector<std::string> DesignEvents() const;
    std::string ActiveScene() const;

    engine::World world;
};

}  // namespace menutest
