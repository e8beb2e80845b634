#pragma once
// Runs the whole game in-process, headless, over a private copy of the built asset tree and a
// private save folder, so a test can change data files and read the saves.

#include "app/shell/Game.h"
#include "support/FrameworkBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace trevo_test {

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    base = FreshTempDir("game");
    const char* built = std::getenv("TREVO_ASSET_ROOT");
    ASSERT_NE(built, nullptr) << "TREVO_ASSET_ROOT must name the built asset tree";
    assets = base / "assets";
    saves = base / "saves";
    fs::create_directories(assets);
    fs::copy(fs::path(built) / "Assets", assets / "Assets", fs::copy_options::recursive);
  }

  void TearDown() override {
    EndGame();
    RemoveTempDir(base);
  }

  // Ends the game and forgets the player and battle data it loaded and the run's countdowns
  // (interstitial pacing, online gift, sound replay guard, rank), so that the next game of the
  // test starts from its own save as a new process would.
  void EndGame() {
    game.reset();
    ReleaseGameSingletons();
  }

  app::LaunchOptions Options() const {
    app::LaunchOptions o;
    o.headless = true;
    o.assetRoot = assets.string();
    o.saveDir = saves.string();
    o.seed = 1;
    o.seedGiven = true;
    return o;
  }

  // Boots a game with `options` (default: Options()); fails the test when it can not boot.
  app::Game& Boot(const app::LaunchOptions& options) {
    game = std::make_unique<app::Game>(options);
    std::string error;
    EXPECT_TRUE(game->Boot(&error)) << error;
    return *game;
  }
  // The save of a player who has dragged in a battle before: no first-battle hint, and the oil
  // burns from the start. Call after Boot: it runs the first frame (which opens the save).
  void ReturningPlayer() {
    if (game->FrameCount() == 0) game->RunFrame(1.0f / 60.0f);
    Trevo::UserData::Instance().SetDragLearned();
  }
  app::Game& Boot() { return Boot(Options()); }

  void Frames(int n) {
    for (int i = 0; i < n && !game->QuitRequested(); ++i) game->RunFrame(1.0f / 60.0f);
  }

  void WriteAsset(const std::string& name, const std::string& bytes) {
    std::ofstream(assets / name, std::ios::binary | std::ios::trunc) << bytes;
  }

  std::filesystem::path base, assets, saves;
  std::unique_ptr<app::Game> game;
};

}  // namespace trevo_test
