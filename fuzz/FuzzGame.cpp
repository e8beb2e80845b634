/*
 * Gives the fuzz targets one booted game per process, and the options to start others. BootedGame
 * builds on the rest: it calls StartQuietly, constructs the game from HeadlessOptions and steps it
 * with RunFrames until the design tables are in. The save folder is shared by the whole process:
 * made on the first HeadlessOptions call, then reused.
 */
#include "FuzzGame.h"

#include "app/shell/SceneComponents.h"
#include "engine/core/Runtime.h"
#include "framework/Log.h"
#include "game/config/TableComponent.h"
#include "game/entry/GameEntry.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fuzz {
namespace {

std::filesystem::path& SaveDir() {
  static std::filesystem::path dir;
  return dir;
}

// Runs at exit, so it uses the error_code form of remove_all, which does not throw when a deletion
// fails.
void RemoveSaveDir() {
  std::error_code ec;
  if (!SaveDir().empty()) std::filesystem::remove_all(SaveDir(), ec);
}

}  // namespace

std::string AssetRoot() { return TREVO_FUZZ_ASSET_ROOT; }

app::LaunchOptions HeadlessOptions() {
  // This call constructs the static path before atexit registers the handler. Exit runs in reverse
  // order, so the path is still alive when RemoveSaveDir reads it.
  if (SaveDir().empty()) {
    char pattern[] = "/tmp/trevo-fuzz-XXXXXX";
    if (char* made = mkdtemp(pattern)) SaveDir() = made;
    std::atexit(RemoveSaveDir);
  }
  app::LaunchOptions o;
  o.headless = true;
  o.assetRoot = AssetRoot();
  o.saveDir = SaveDir().string();
  o.seed = 1;
  o.seedGiven = true;
  o.adsPolicy = "always";
  return o;
}

void StartQuietly() {
  static bool started = false;
  if (started) return;
  started = true;
  framework::Log::SilenceConsole();
  // The hints must be set before SDL starts the subsystems that read them.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

app::Game& BootedGame() {
  // Never destroyed: it lives until the process ends, after the engine's own statics are gone.
  static app::Game* game = nullptr;
  if (game != nullptr) return *game;
  StartQuietly();
  game = new app::Game(HeadlessOptions());
  std::string error;
  if (!game->Boot(&error)) {
    std::fprintf(stderr, "fuzz: the game does not boot: %s\n", error.c_str());
    std::abort();
  }
  app::RegisterSceneComponents(game->Components(), game->Runtime());
  RunFrames(*game, 1);  // the first frame fills GameEntry's registry
  if (Trevo::TableComponent* tables = Trevo::GameEntry::Table()) tables->LoadConfigs();
  // The tables may need more frames to arrive: up to ten run, stopping as soon as ConfigTables()
  // holds.
  for (int i = 0; i < 10 && !Trevo::GameEntry::ConfigTables(); ++i) RunFrames(*game, 1);
  if (!Trevo::GameEntry::ConfigTables()) {
    std::fprintf(stderr, "fuzz: the design tables do not load from %s\n", AssetRoot().c_str());
    std::abort();
  }
  return *game;
}

void RunFrames(app::Game& game, int frames) {
  for (int i = 0; i < frames; ++i) game.RunFrame(1.0f / 60.0f);
}

}  // namespace fuzz
