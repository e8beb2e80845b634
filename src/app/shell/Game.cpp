/*
 * Runs one game from launch to shutdown: it reads and checks the launch configuration, creates the
 * named components in the listed order, and then drives them frame by frame. The constructor sets
 * up the runtime, the tweens and the global hooks, Boot creates the components, and the first
 * RunFrame creates the procedures, so the three must come in that order. Later branches of
 * CreateComponent look up what earlier ones registered, which makes the order of the configured
 * list matter. Shutdown takes back the global attachments the constructor and Boot made, because
 * these point into this object. The frame counter and the booted, paused and shut down flags
 * decide whether a frame does any work.
 */
#include "app/shell/Game.h"

#include "app/shell/SceneComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/UiComponents.h"
#include "framework/audio/AudioBackend.h"
#include "framework/audio/SoundService.h"
#include "framework/BaseService.h"
#include "framework/EntityService.h"
#include "framework/events/EventPool.h"
#include "framework/FatalError.h"
#include "framework/Framework.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "framework/procedures/ProcedureManager.h"
#include "framework/resources/ResourceLoader.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/settings/SettingStore.h"
#include "framework/ui/UIManager.h"
#include "game/GameApi.h"
#include "tween/RuntimeHook.h"
#include "tween/TweenEngine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {
namespace {

constexpr const char* kLaunchConfigAsset = "Assets/GM/Launch/Launch.json";
// A launch configuration is a few hundred bytes; anything far larger is not one.
constexpr std::uintmax_t kMaxLaunchConfigBytes = 1024 * 1024;
// What a frame shows before a scene with a camera has loaded.
constexpr SDL_Color kNoCameraBackground{28, 32, 44, 255};

// The device's language from the system's preferred locales; Unspecified when unknown.
framework::Language DeviceLanguage() {
  framework::Language found = framework::Language::Unspecified;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // SDL ends the list with an entry whose language is null and orders it by the user's
    // preference, so the first locale the game knows wins.
    for (SDL_Locale* l = locales; l->language != nullptr; ++l) {
      std::string tag = l->language;
      // The country is optional: "pt" with "BR" gives the tag "pt_BR", while "pt" alone stays
      // "pt".
      if (l->country != nullptr) tag += std::string("_") + l->country;
      found = framework::LanguageFromLocale(tag);
      if (found != framework::Language::Unspecified) break;
    }
    // The whole list is one allocation, so a single free releases every entry; the tag was copied
    // into its own string before.
    SDL_free(locales);
  }
  return found;
}

// A seed from the clock's nanoseconds, both halves mixed in.
std::uint32_t ClockSeed() {
  // The raw tick count changes mostly in its low bits from one start to the next. The
  // multiplications and shifts below spread such a small difference over all 64 bits, so that runs
  // started close together still get unrelated seeds.
  const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::uint64_t z = ticks + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  // Folds the upper bits down before the cast drops them, so that both halves count in the 32 bits
  // kept.
  return static_cast<std::uint32_t>(z ^ (z >> 31));
}

std::string DefaultSaveDir() {
  if (char* pref = SDL_GetPrefPath("Trevo", "Trevo")) {
    std::string dir = pref;
    // SDL hands over ownership of the path; it is copied into the string first because the pointer
    // is dead after this call.
    SDL_free(pref);
    return dir;
  }
  // Launched from a menu with a home folder that can not be written: the game still plays, and
  // the player learns at once why nothing is kept and how to choose a folder.
  framework::Log::Error(
      "There is no save folder in the home folder ({0}): progress is kept in the current folder if it can be "
      "written, else not at all. Start the game with --save-dir DIR to choose one.",
      SDL_GetError());
  return ".";
}

}  // namespace

Game::Game(LaunchOptions options)
    : _options(std::move(options)),
      _runtime(std::make_unique<engine::Runtime>()),
      _components(std::make_unique<engine::ComponentRegistry>()),
      _framework(std::make_unique<framework::Framework>()),
      _tweens(std::make_unique<tween::TweenEngine>()) {
  // A run without --seed plays differently each time; its seed is logged so it can be repeated.
  const std::uint32_t seed = _options.seedGiven ? _options.seed : ClockSeed();
  // Seeded before anything else is attached to the runtime, so that whatever draws from this
  // generator later follows from the logged seed.
  _runtime->GetRandom().Seed(seed);
  if (!_options.seedGiven) framework::Log::Debug("Random seed {0} (from the clock; --seed {0} plays this run again).", seed);
  // This and the tween engine's attachment are global pointers to objects this Game owns. Shutdown
  // must clear them before those objects are destroyed.
  Trevo::GameApi::AttachRuntime(_runtime.get());
  tween::TweenEngine::Attach(_tweens.get());
  tween::AddFrameHook(*_runtime, *_tweens);
  // Every component type the scenes, templates and form layouts may name, and the physics
  // step in the frame.
  RegisterSceneComponents(*_components, *_runtime);
  engine::ui::RegisterUiComponents(*_components);
  Trevo::GameApi::RegisterFormComponents(*_components);
  // Exceptions caught by the engine in hooks, timers and routines go to the game's log.
  engine::SetErrorSink([](std::string_view message) { framework::Log::Error("{0}", message); });
  // The sink captures this object, so Shutdown replaces it with an empty one. A fatal error
  // reported through it ends the run with exit code 1.
  framework::SetFatalSink([this](const std::string& message) { RequestQuit(1, message); });
  // The sections capture this object and read their values when Dump calls them, not now.
  AddDumpSection("frame", [this] { return nlohmann::json(_frame); });
  AddDumpSection("time", [this] { return nlohmann::json(_runtime->GetTime().GameTime()); });
  AddDumpSection("procedure", [this]() -> nlohmann::json {
    // Looked up at each dump, since no component is registered yet while the constructor runs.
    // Without a manager or a current procedure the section is a JSON null.
    auto* procedures = _framework->Get<framework::ProcedureManager>();
    framework::Procedure* current = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
    if (current == nullptr) return nullptr;
    return std::string(current->Name());
  });
}

// Covers the runs whose owner did not call Shutdown; after an explicit call it returns at once.
Game::~Game() { Shutdown(); }

bool Game::Boot(std::string* error) {
  namespace fs = std::filesystem;
  const fs::path launchPath = fs::path(_options.assetRoot) / kLaunchConfigAsset;
  const std::string label = "The launch configuration '" + launchPath.string() + "'";
  // The overloads that take an error code report a failing file system through their result
  // instead of throwing, so Boot can answer with false and a reason.
  std::error_code ec;
  if (!fs::is_regular_file(launchPath, ec)) {
    *error = "Can not read the launch configuration '" + launchPath.string() + "'. Is --assets the folder that holds Assets/?";
    return false;
  }
  // When the size can not be read, file_size returns the largest value its type holds, so such a
  // file is turned down here as well. The limit itself is allowed: 1048576 bytes pass, one more
  // does not.
  if (fs::file_size(launchPath, ec) > kMaxLaunchConfigBytes) {
    *error = label + " is larger than " + std::to_string(kMaxLaunchConfigBytes / 1024) + " KiB.";
    return false;
  }
  std::ifstream in(launchPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    *error = "Can not read the launch configuration '" + launchPath.string() + "'.";
    return false;
  }
  LaunchConfig config;
  std::string problem;
  if (!ParseLaunchConfig(text.str(), config, problem)) {
    *error = label + ": " + problem + ".";
    return false;
  }
  // The other overload knows nothing of the file, so its reason gets the file's name in front
  // here. No full stop is added, as the reasons written there already end with one.
  if (!Boot(config, &problem)) {
    *error = label + ": " + problem;
    return false;
  }
  return true;
}

// Creates the components first, then checks that the required ones and the procedures' names are
// there, and attaches the framework to the game's side last. On a false return the components
// created so far stay registered.
bool Game::Boot(const LaunchConfig& config, std::string* error) {
  for (const std::string& warning : config.warnings) framework::Log::Warning("{0}", warning);
  // Copied before the components are created, because the "Sound" and "UI" branches of
  // CreateComponent read their groups from this member.
  _launch = config;
  for (const std::string& name : _launch.components)
    if (!CreateComponent(name, error)) return false;
  // Without these the game can load neither its tables nor a scene: it would wait for ever.
  for (const char* needed : {"Scene", "TableComponent"}) {
    // CreateComponent has no branch of its own for "TableComponent"; that name is made through the
    // GameApi branch.
    if (std::find(_launch.components.begin(), _launch.components.end(), needed) == _launch.components.end()) {
      *error = std::string("the component '") + needed + "' is missing from 'components'; the game can not run without it.";
      return false;
    }
  }
  for (const std::string& name : _launch.procedures) {
    // Only the name is checked here. The procedures themselves are made in FirstFrame, after the
    // registry has been filled.
    if (!Trevo::GameApi::HasProcedure(name)) {
      *error = "'procedures' names an unknown procedure '" + name + "'.";
      return false;
    }
  }
  Trevo::GameApi::SetAnalyticsLog(_options.analyticsLog);
  Trevo::GameApi::AttachFramework(_framework.get());
  // Set after every check has passed, so RunFrame does nothing after a failed boot.
  _booted = true;
  return true;
}

// Maps one configured name to the service it registers. A service that needs another one fetches
// it from the framework and fails with a reason when it is not there yet, so "Resource" must be
// listed before "Localization", "Scene", "Sound" and "UI", and "Event" before "Scene" and "UI".
bool Game::CreateComponent(const std::string& typeName, std::string* error) {
  framework::Framework& fw = *_framework;
  // Takes the pointer the framework returned for a dependency and, when it is null, writes the
  // reason naming both components. With two dependencies, the first one that is absent is the one
  // reported.
  auto needs = [&](auto* dependency, const char* dependencyName) {
    if (dependency != nullptr) return true;
    *error = "Component '" + typeName + "' needs '" + dependencyName + "' to be created before it in the launch configuration.";
    return false;
  };

  if (typeName == "Base") {
    auto& base = fw.Register(std::make_unique<framework::BaseService>());
    if (_options.resourceMode == "editor") {
      base.SetEditorResourceMode(true);
      // A language that can not be parsed leaves the service's own setting as it is.
      if (auto lang = framework::ParseLanguage(_options.language)) base.SetEditorLanguage(*lang);
    }
  } else if (typeName == "Setting") {
    // A given save folder wins; DefaultSaveDir, which may log an error, is then not called at all.
    std::string dir = _options.saveDir.empty() ? DefaultSaveDir() : _options.saveDir;
    auto& store = fw.Register(std::make_unique<framework::SettingStore>(std::filesystem::path(dir) / "settings.json"));
    store.Load();
  } else if (typeName == "Event") {
    fw.Register(std::make_unique<framework::EventPool>());
  } else if (typeName == "Resource") {
    framework::Log::Debug("Asset tree: '{0}'.", _options.assetRoot);
    auto& loader = fw.Register(std::make_unique<framework::ResourceLoader>(_options.assetRoot));
    // Every mode other than "updatable" becomes Package here, "editor" included; the editor mode
    // itself is set on the "Base" component.
    loader.SetMode(_options.resourceMode == "updatable" ? framework::ResourceMode::Updatable
                                                        : framework::ResourceMode::Package);
  } else if (typeName == "Localization") {
    auto* loader = fw.Get<framework::ResourceLoader>();
    if (!needs(loader, "Resource")) return false;
    framework::Language device = DeviceLanguage();
    // Outside the editor mode, --language stands for the device's language.
    if (_options.resourceMode != "editor")
      if (auto lang = framework::ParseLanguage(_options.language)) device = *lang;
    auto& localization = fw.Register(std::make_unique<framework::LocalizationManager>(*loader, device));
    // Dictionaries are XML files read by the game's own parser.
    Trevo::GameApi::InstallDictionaryReader(localization);
  } else if (typeName == "Scene") {
    auto* loader = fw.Get<framework::ResourceLoader>();
    auto* events = fw.Get<framework::EventPool>();
    if (!needs(loader, "Resource") || !needs(events, "Event")) return false;
    fw.Register(std::make_unique<framework::SceneLoader>(*loader, *events, *_runtime, *_components));
  } else if (typeName == "Sound") {
    auto* loader = fw.Get<framework::ResourceLoader>();
    if (!needs(loader, "Resource")) return false;
    auto& sound = fw.Register(std::make_unique<framework::SoundService>(*loader, framework::MakeAudioBackend(_options.headless)));
    for (const SoundGroupConfig& g : _launch.soundGroups)
      sound.AddSoundGroup(g.name, g.avoidBeingReplacedBySamePriority, g.mute, g.volume, g.agents);
  } else if (typeName == "Entity") {
    fw.Register(std::make_unique<framework::EntityService>());
  } else if (typeName == "Procedure") {
    fw.Register(std::make_unique<framework::ProcedureManager>());
  } else if (Trevo::GameApi::IsGameComponent(typeName)) {
    // Asked before the "UI" branch, so a name the game claims is created there. Its result and
    // reason are passed on unchanged.
    return Trevo::GameApi::CreateGameComponent(typeName, fw, error);
  } else if (typeName == "UI") {
    auto* loader = fw.Get<framework::ResourceLoader>();
    auto* events = fw.Get<framework::EventPool>();
    if (!needs(loader, "Resource") || !needs(events, "Event")) return false;
    auto& ui = fw.Register(std::make_unique<framework::UIManager>(*loader, *events, *_runtime, *_components));
    // The game's form groups are installed before the configured UI groups are added.
    Trevo::GameApi::InstallFormGroups(ui);
    for (const UIGroupConfig& g : _launch.uiGroups) ui.AddUIGroup(g.name, g.depth);
  } else {
    *error = "The launch configuration names an unknown component '" + typeName + "'.";
    return false;
  }
  return true;
}

// Called once, from the first RunFrame, after the runtime has begun the frame. The registry is
// filled before any procedure is created, and the procedures are handed over in their configured
// order.
void Game::FirstFrame() {
  Trevo::GameApi::FillRegistry();
  if (auto* procedures = _framework->Get<framework::ProcedureManager>()) {
    std::vector<std::unique_ptr<framework::Procedure>> made;
    for (const auto& name : _launch.procedures) {
      auto p = Trevo::GameApi::CreateProcedure(name);
      // Boot has already checked the names; should one still yield nothing, it is logged and left
      // out, and the others go on.
      if (p == nullptr) {
        framework::Log::Error("The launch configuration names an unknown procedure '{0}'.", name);
        continue;
      }
      made.push_back(std::move(p));
    }
    procedures->Initialize(std::move(made));
  }
}

void Game::RunFrame(float unscaledDelta) {
  // Before a successful boot, after shutdown and while paused, a call returns before the runtime's
  // clock is touched, so the time passed in is dropped and not caught up later.
  if (!_booted || _shutDown || _paused) return;
  engine::Runtime& rt = *_runtime;
  auto* base = _framework->Get<framework::BaseService>();
  // Passed on before the frame begins; a game speed changed later in this frame reaches the
  // runtime at the next one.
  if (base != nullptr) rt.GetTime().SetTimeScale(base->GameSpeed());
  rt.BeginFrame(unscaledDelta);
  // Kept in a local because the frame needs the answer twice: here for the set-up and near the end
  // for the entrance procedure.
  const bool first = _frame == 0;
  if (first) FirstFrame();
  const float realDelta = rt.GetTime().UnscaledDeltaTime();
  if (_steps.input) _steps.input(realDelta);
  for (auto& hook : _frameHooks) hook(realDelta);

  // The game's steps get both times: the scaled one, which follows the game speed, and the real
  // one, which does not.
  const float dt = rt.GetTime().DeltaTime();
  const float realDt = rt.GetTime().UnscaledDeltaTime();
  _framework->Update(dt, realDt);
  auto* procedures = _framework->Get<framework::ProcedureManager>();
  if (procedures != nullptr) procedures->UpdateProcedures(dt, realDt);
  if (auto* ui = _framework->Get<framework::UIManager>()) ui->UpdateForms(dt, realDt);
  rt.RunSceneUpdates();
  rt.RunFixedSteps();
  rt.EndFrame();

  // Entered after this frame's updates are done, so the manager's regular update reaches the
  // entrance procedure from the second frame on. An empty entrance starts nothing.
  if (first && procedures != nullptr && !_launch.entrance.empty()) procedures->StartProcedure(_launch.entrance);
  // Nothing the player earned may be lost to a kill: what this frame wrote goes to the store's
  // writer thread now (the store keeps the wait after a failed save).
  if (auto* store = _framework->Get<framework::SettingStore>()) store->SaveChanges();
  // Counted last: during the first frame every hook and dump still sees 0.
  ++_frame;
}

void Game::Render(engine::Display& display) {
  // The frame's one clear, in the main camera's background (the world renderer does not clear).
  SDL_Color background = kNoCameraBackground;
  if (const engine::Camera2D* camera = engine::Camera2D::Main(*_runtime)) {
    const engine::Color c = camera->BackgroundColor();
    // The camera's own alpha is not used; the clear is opaque.
    background = {engine::Color::ToByte(c.r), engine::Color::ToByte(c.g), engine::Color::ToByte(c.b), 255};
  }
  display.BeginFrame(background);
  // The drawing step gets the same colour as the clear, whether it came from a camera or from the
  // fallback.
  if (_steps.draw) _steps.draw(display.Renderer(), background);
}

void Game::SetPaused(bool paused) {
  // Repeating the current state changes nothing, so the sound service and the log hear of real
  // changes only.
  if (paused == _paused) return;
  _paused = paused;
  if (auto* sound = _framework->Get<framework::SoundService>()) sound->SetPaused(paused);
  if (paused)
    framework::Log::Info("The game is put away: paused.");
  else
    framework::Log::Info("The game is back: running.");
}

void Game::AddFrameHook(std::function<void(float)> hook) { _frameHooks.push_back(std::move(hook)); }

void Game::AddInputHook(std::function<void(engine::Input&)> hook) { _inputHooks.push_back(std::move(hook)); }

void Game::RunInputHooks(engine::Input& input) {
  // The vector is walked directly, so a hook must not add another input hook while it runs:
  // growing the vector would invalidate the loop.
  for (auto& hook : _inputHooks) hook(input);
}

void Game::SetFrameSteps(FrameSteps steps) { _steps = std::move(steps); }

void Game::AddShutdownHook(std::function<void()> hook) { _shutdownHooks.push_back(std::move(hook)); }

void Game::OnBackground() {
  // Flush makes the caller wait, so it is skipped when the store is missing or has nothing
  // unsaved.
  if (auto* store = _framework ? _framework->Get<framework::SettingStore>() : nullptr; store != nullptr && store->IsDirty())
    store->Flush();
}

void Game::Shutdown() {
  if (_shutDown) return;
  // Set before any work, so that a hook which calls Shutdown again returns at once instead of
  // starting a second pass.
  _shutDown = true;
  OnBackground();
  // The hooks run while all components are still registered and may use them.
  for (auto& hook : _shutdownHooks) hook();
  // The procedures end before the framework shuts its components down, so what they use on leaving
  // is still there.
  if (auto* procedures = _framework->Get<framework::ProcedureManager>()) procedures->Shutdown();
  _framework->Shutdown();
  _runtime->Clear();
  Trevo::GameApi::DetachFramework(_framework.get());
  Trevo::GameApi::AttachRuntime(nullptr);
  _tweens->KillAll();
  // Detaches the tween engine only if it is still this game's own; one attached by somebody else
  // in the meantime stays in place.
  if (tween::TweenEngine::IsAttached() && &tween::TweenEngine::Current() == _tweens.get()) tween::TweenEngine::Attach(nullptr);
  framework::SetFatalSink({});
}

void Game::RequestQuit(int exitCode, std::string fatalMessage) {
  // Plain requests may replace each other. A quit with code 0 followed by a fatal one with code 1
  // ends with 1 and its message; after that, further requests are ignored.
  if (_quitRequested && !_fatalMessage.empty()) return;  // the first fatal error is the one shown
  _quitRequested = true;
  _exitCode = exitCode;
  _fatalMessage = std::move(fatalMessage);
  if (!_fatalMessage.empty()) framework::Log::Error("{0}", _fatalMessage);
}

nlohmann::json Game::Dump() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, section] : _dumpSections) out[key] = section();
  return out;
}

void Game::AddDumpSection(const std::string& key, std::function<nlohmann::json()> section) {
  // A key that exists already keeps its place and gets the new function, so a later layer can
  // replace a section such as "frame" without a duplicate.
  for (auto& [k, s] : _dumpSections)
    if (k == key) {
      s = std::move(section);
      return;
    }
  _dumpSections.emplace_back(key, std::move(section));
}

}  // namespace app
