/*
 * Builds one run of the game from the launch configuration, drives its frames and takes it down
 * again. The constructor connects the engine and the error sinks, Boot creates the components in
 * the listed order, and the first RunFrame fills GameEntry and makes the procedures. Later frames
 * pass through the same fixed sequence, with _frame, _booted and _shutDown deciding what may run.
 * Errors found by Boot come back as text, while fatal errors after that go through RequestQuit.
 * Shutdown undoes the connections and is also what the destructor runs.
 */
#include "app/Game.h"

#include "engine/ComponentRegistry.h"
#include "engine/Diagnostics.h"
#include "engine/Display.h"
#include "engine/Runtime.h"
#include "engine/render/Camera2D.h"
#include "framework/audio/AudioBackend.h"
#include "framework/BaseService.h"
#include "framework/EntityService.h"
#include "framework/FatalError.h"
#include "framework/events/EventPool.h"
#include "framework/Framework.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/Log.h"
#include "framework/procedures/ProcedureManager.h"
#include "framework/resources/ResourceLoader.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/settings/SettingStore.h"
#include "framework/audio/SoundService.h"
#include "game/ads/GAEventUtility.h"
#include "game/config/TableComponent.h"
#include "game/entry/AdComponent.h"
#include "game/entry/GameEntry.h"
#include "game/entry/Engine.h"
#include "game/entry/GameProcedures.h"
#include "game/entry/XmlLocalizationHelper.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {
namespace {

constexpr const char* kLaunchConfigAsset = "Assets/GM/Launch/Launch.json";
// What a frame shows before a scene with a camera has loaded.
constexpr SDL_Color kNoCameraBackground{28, 32, 44, 255};

// The device's language from the system's preferred locales; Unspecified when unknown.
framework::Language DeviceLanguage() {
  // SDL lists the locales in order of preference and ends the list with an entry whose language is
  // null. Each becomes a tag such as "zh_CN", or just "en" without a country, and the first one
  // that maps to a known language wins. If none maps, the result stays Unspecified.
  framework::Language found = framework::Language::Unspecified;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    for (SDL_Locale* l = locales; l->language != nullptr; ++l) {
      std::string tag = l->language;
      if (l->country != nullptr) tag += std::string("_") + l->country;
      found = framework::LanguageFromLocale(tag);
      if (found != framework::Language::Unspecified) break;
    }
    SDL_free(locales);
  }
  return found;
}

std::string DefaultSaveDir() {
  // SDL allocates the returned path, so it is copied before SDL_free. When SDL has no such folder
  // to offer, saves go to the working directory.
  if (char* pref = SDL_GetPrefPath("Trevo", "Trevo")) {
    std::string dir = pref;
    SDL_free(pref);
    return dir;
  }
  return ".";
}

}  // namespace

Game::Game(LaunchOptions options)
    : _options(std::move(options)),
      _runtime(std::make_unique<engine::Runtime>()),
      _components(std::make_unique<engine::ComponentRegistry>()),
      _framework(std::make_unique<framework::Framework>()) {
  // Without a given seed the random source keeps its own start state. The flag is tested rather
  // than the value, so a seed of 0 works like any other.
  if (_options.seedGiven) _runtime->GetRandom().Seed(_options.seed);
  Trevo::Engine::Attach(_runtime.get());
  // Exceptions caught by the engine in hooks, timers and routines go to the game's log.
  engine::SetErrorSink([](std::string_view message) { framework::Log::Error("{0}", message); });
  // The sink holds a raw pointer to this Game, so Shutdown must replace it before the object goes
  // away. A fatal report ends the run with exit code 1.
  framework::SetFatalSink([this](const std::string& message) { RequestQuit(1, message); });
  // A section is a function called at each Dump, so it reports the state of that moment and not of
  // its registration.
  AddDumpSection("frame", [this] { return nlohmann::json(_frame); });
  AddDumpSection("time", [this] { return nlohmann::json(_runtime->GetTime().GameTime()); });
  AddDumpSection("procedure", [this]() -> nlohmann::json {
    auto* procedures = _framework->Get<framework::ProcedureManager>();
    framework::Procedure* current = procedures != nullptr ? procedures->CurrentProcedure() : nullptr;
    if (current == nullptr) return nullptr;
    return std::string(current->Name());
  });
}

Game::~Game() { Shutdown(); }

// Any failure returns before _booted is set, so RunFrame then does nothing. Components created
// before the failure stay in the framework until Shutdown.
bool Game::Boot(std::string* error) {
  namespace fs = std::filesystem;
  fs::path launchPath = fs::path(_options.assetRoot) / kLaunchConfigAsset;
  std::ifstream in(launchPath);
  if (!in) {
    *error = "Can not read the launch configuration '" + launchPath.string() + "'. Is --assets the folder that holds Assets/?";
    return false;
  }
  try {
    _launch = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    *error = "The launch configuration '" + launchPath.string() + "' is not valid JSON: " + e.what();
    return false;
  }
  // The object test must come first, because value() throws on JSON that is not an object. A
  // missing "components" yields null, which fails the array test and gives the same message as a
  // wrong type.
  if (!_launch.is_object() || !_launch.value("components", nlohmann::json()).is_array()) {
    *error = "The launch configuration '" + launchPath.string() + "' has no 'components' list.";
    return false;
  }
  for (const auto& c : _launch["components"]) {
    if (!c.is_string()) {
      *error = "The launch configuration lists a component that is not a name: " + c.dump();
      return false;
    }
    if (!CreateComponent(c.get<std::string>(), _launch, error)) return false;
  }
  // value() returns a copy, and binding it to a const reference keeps that copy alive to the end
  // of the function. A missing list counts as empty.
  const auto& procedures = _launch.value("procedures", nlohmann::json::array());
  if (!procedures.is_array()) {
    *error = "The launch configuration's 'procedures' is not a list.";
    return false;
  }
  for (const auto& p : procedures) {
    if (!p.is_string()) {
      *error = "The launch configuration lists a procedure that is not a name: " + p.dump();
      return false;
    }
    // Names are just collected here. The procedures are made in FirstFrame, once GameEntry has
    // been filled.
    _procedureNames.push_back(p.get<std::string>());
  }
  _entrance = _launch.value("entrance", std::string());
  if (!_options.analyticsLog.empty()) Trevo::GAEventUtility::SetLogFile(_options.analyticsLog);
  Trevo::GameEntry::AttachFramework(_framework.get());
  _booted = true;
  return true;
}

// Creates one component and registers it in the framework. Dependencies are looked up among the
// components already registered, so the order in the launch configuration matters: "Scene" must
// follow both "Resource" and "Event", for example. An unknown name or a missing dependency fills
// *error and returns false, which stops Boot.
bool Game::CreateComponent(const std::string& typeName, const nlohmann::json& config, std::string* error) {
  framework::Framework& fw = *_framework;
  auto needs = [&](auto* dependency, const char* dependencyName) {
    if (dependency != nullptr) return true;
    *error = "Component '" + typeName + "' needs '" + dependencyName + "' to be created before it in the launch configuration.";
    return false;
  };

  if (typeName == "Base") {
    auto& base = fw.Register(std::make_unique<framework::BaseService>());
    // In editor mode --language sets the editor language on this service. In the other modes the
    // "Localization" branch uses it in place of the device's language.
    if (_options.resourceMode == "editor") {
      base.SetEditorResourceMode(true);
      if (auto lang = framework::ParseLanguage(_options.language)) base.SetEditorLanguage(*lang);
    }
  } else if (typeName == "Setting") {
    std::string dir = _options.saveDir.empty() ? DefaultSaveDir() : _options.saveDir;
    auto& store = fw.Register(std::make_unique<framework::SettingStore>(std::filesystem::path(dir) / "settings.json"));
    store.Load();
  } else if (typeName == "Event") {
    fw.Register(std::make_unique<framework::EventPool>());
  } else if (typeName == "Resource") {
    auto& loader = fw.Register(std::make_unique<framework::ResourceLoader>(_options.assetRoot));
    // Only "updatable" selects the updatable mode. Editor mode also loads as Package here, since
    // its own switch is the one on BaseService.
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
    Trevo::XmlLocalizationHelper::Install(localization);
  } else if (typeName == "Scene") {
    auto* loader = fw.Get<framework::ResourceLoader>();
    auto* events = fw.Get<framework::EventPool>();
    if (!needs(loader, "Resource") || !needs(events, "Event")) return false;
    fw.Register(std::make_unique<framework::SceneLoader>(*loader, *events, *_runtime, *_components));
  } else if (typeName == "Sound") {
    auto* loader = fw.Get<framework::ResourceLoader>();
    if (!needs(loader, "Resource")) return false;
    auto& sound = fw.Register(std::make_unique<framework::SoundService>(*loader, framework::MakeAudioBackend(_options.headless)));
    // Fields left out of a group take the defaults given here: one agent, full volume, not muted.
    // Without a "soundGroups" list no group is added.
    for (const auto& g : config.value("soundGroups", nlohmann::json::array())) {
      sound.AddSoundGroup(g.value("name", std::string()), g.value("avoidBeingReplacedBySamePriority", false),
                          g.value("mute", false), g.value("volume", 1.0f), g.value("agents", 1));
    }
  } else if (typeName == "Entity") {
    fw.Register(std::make_unique<framework::EntityService>());
  } else if (typeName == "Procedure") {
    fw.Register(std::make_unique<framework::ProcedureManager>());
  } else if (typeName == "TableComponent") {
    auto* loader = fw.Get<framework::ResourceLoader>();
    if (!needs(loader, "Resource")) return false;
    // The loader reports back through two callbacks: finished tables are handed to GameEntry, and
    // a read error is fatal, because the game can not run without its data.
    fw.Register(std::make_unique<Trevo::TableComponent>(
        *loader, [](std::shared_ptr<const Trevo::Tables> tables) { Trevo::GameEntry::ConfigTablesLoadSucceed(std::move(tables)); },
        [](const std::string& message) { framework::ReportFatal("The game data can not be read: " + message); }));
  } else if (typeName == "AdComponent") {
    fw.Register(std::make_unique<Trevo::AdComponent>());
  } else {
    *error = "The launch configuration names an unknown component '" + typeName + "'.";
    return false;
  }
  return true;
}

// Fills GameEntry before any procedure is made, so the procedures find its components in place. An
// unknown procedure name is logged and skipped, unlike an unknown component, which stops Boot. The
// entrance procedure is not entered here but at the end of the same RunFrame.
void Game::FirstFrame() {
  Trevo::GameEntry::InitBuiltinComponents();
  Trevo::GameEntry::InitTableComponent();
  Trevo::GameEntry::InitAdComponents();
  if (auto* procedures = _framework->Get<framework::ProcedureManager>()) {
    std::vector<std::unique_ptr<framework::Procedure>> made;
    for (const auto& name : _procedureNames) {
      auto p = Trevo::GameProcedureFactory().Create(name);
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
  if (!_booted || _shutDown) return;
  engine::Runtime& rt = *_runtime;
  auto* base = _framework->Get<framework::BaseService>();
  // The speed must be set before BeginFrame, so that this frame's game time is already scaled by
  // it. Real time is passed on separately as realDt.
  if (base != nullptr) rt.GetTime().SetTimeScale(base->GameSpeed());
  rt.BeginFrame(unscaledDelta);
  // Read once here because _frame is raised at the end, and the entrance procedure below needs the
  // same answer.
  const bool first = _frame == 0;
  if (first) FirstFrame();
  for (auto& hook : _frameHooks) hook(rt.GetTime().UnscaledDeltaTime());

  const float dt = rt.GetTime().DeltaTime();
  const float realDt = rt.GetTime().UnscaledDeltaTime();
  _framework->Update(dt, realDt);
  auto* procedures = _framework->Get<framework::ProcedureManager>();
  if (procedures != nullptr) procedures->UpdateProcedures(dt, realDt);
  rt.RunSceneUpdates();
  rt.RunFixedSteps();
  rt.EndFrame();

  // UpdateProcedures has already run in this frame, so the entrance procedure gets its first
  // update in the next one. Entering it ahead of the save below lets anything it writes be stored
  // in this same frame.
  if (first && procedures != nullptr && !_entrance.empty()) procedures->StartProcedure(_entrance);
  // Nothing the player earned may be lost to a kill: save at the end of a frame that wrote.
  // After a failed save (a full disk, a folder that can not be written) the next try waits a
  // while, so the failure is not retried and logged on every frame.
  _realSeconds += static_cast<double>(realDt);
  if (auto* store = _framework->Get<framework::SettingStore>();
      store != nullptr && store->IsDirty() && _realSeconds >= _nextSaveTry) {
    // A success sets the time to 0, so the next frame that writes can save at once. A failure at
    // 12 s sets it to 17 s, and frames before that skip the save although the store is still
    // dirty.
    _nextSaveTry = store->Save() ? 0.0 : _realSeconds + kSaveRetrySeconds;
  }
  ++_frame;
}

void Game::Render(engine::Display& display) {
  // The frame's one clear, in the main camera's background (the world renderer does not clear).
  SDL_Color background = kNoCameraBackground;
  if (const engine::Camera2D* camera = engine::Camera2D::Main(*_runtime)) {
    const engine::Color c = camera->BackgroundColor();
    background = {engine::Color::ToByte(c.r), engine::Color::ToByte(c.g), engine::Color::ToByte(c.b), 255};
  }
  display.BeginFrame(background);
  // Overlays are drawn in the order they were added, so the last one added ends up on top.
  for (auto& overlay : _overlays) overlay(display.Renderer());
}

void Game::AddFrameHook(std::function<void(float)> hook) { _frameHooks.push_back(std::move(hook)); }

void Game::AddOverlay(std::function<void(SDL_Renderer*)> overlay) { _overlays.push_back(std::move(overlay)); }

void Game::AddShutdownHook(std::function<void()> hook) { _shutdownHooks.push_back(std::move(hook)); }

void Game::OnBackground() {
  if (auto* store = _framework ? _framework->Get<framework::SettingStore>() : nullptr; store != nullptr && store->IsDirty())
    store->Save();
}

// The order matters. The flag is set first so that a second call returns at once, and the save
// comes while the store still exists. Hooks run before the components are released, and the
// procedures leave before the services they may use are shut down.
void Game::Shutdown() {
  if (_shutDown) return;
  _shutDown = true;
  OnBackground();
  for (auto& hook : _shutdownHooks) hook();
  if (auto* procedures = _framework->Get<framework::ProcedureManager>()) procedures->Shutdown();
  _framework->Shutdown();
  _runtime->Clear();
  // GameEntry is shared by the whole process, so it is emptied only if it still points at this
  // game's framework and not at one attached later.
  if (Trevo::GameEntry::AttachedFramework() == _framework.get()) Trevo::GameEntry::Reset();
  Trevo::Engine::Attach(nullptr);
  framework::SetFatalSink({});
}

void Game::RequestQuit(int exitCode, std::string fatalMessage) {
  // A plain quit can still be replaced: RequestQuit(0) followed by a fatal error with code 1 exits
  // with 1. Once a fatal message is stored, later calls change neither the code nor the text.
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
  // Adding a key again replaces its function in place, so each key is held once.
  for (auto& [k, s] : _dumpSections)
    if (k == key) {
      s = std::move(section);
      return;
    }
  _dumpSections.emplace_back(key, std::move(section));
}

}  // namespace app
