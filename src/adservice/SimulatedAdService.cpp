/*
 * Keeps a small state machine for one full-screen ad, beside two independent banners and an
 * optional native ad. The game's calls enter through CallStatic, which checks the arguments and
 * changes that state; Tick then advances the ad's time and ends it on a tap or when its countdown
 * runs out, while Answer lets a script end it at once. Both ways out go through CloseCurrent or
 * FinishReward, so the state is cleared and the messages are sent in the same order whoever
 * decides. Answers leave through Send, addressed to the receiver named in the options.
 */
#include "adservice/SimulatedAdService.h"

#include "adservice/OverlayLayout.h"
#include "engine/input/Input.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace adservice {
namespace {

using engine::JavaBridge;

bool NoArgs(const engine::JavaArgs& args) { return args.empty(); }

// The type must match exactly: an argument holding anything but a bool gives nullopt, with no
// conversion from a number or a string.
std::optional<bool> OneBool(const engine::JavaArgs& args) {
  if (args.size() != 1) return std::nullopt;
  if (const bool* b = std::get_if<bool>(&args[0])) return *b;
  return std::nullopt;
}

std::optional<std::string> OneString(const engine::JavaArgs& args) {
  if (args.size() != 1) return std::nullopt;
  if (const std::string* s = std::get_if<std::string>(&args[0])) return *s;
  return std::nullopt;
}

void Info(const std::string& message) { JavaBridge::WriteLog(JavaBridge::LogLevel::Info, "Ad service: " + message); }

}  // namespace

SimulatedAdService::SimulatedAdService(Options options) : _options(std::move(options)) {
  // Never and Script both start with nothing ready; they differ only in what the setters are later
  // told. Showing an ad does not use up its readiness, so the flags hold until a setter changes
  // them.
  const bool ready = _options.policy == ReadinessPolicy::Always;
  _interReady = ready;
  _rewardReady = ready;
}

// An unknown method, or a known one with the wrong number or type of arguments, gives nullopt and
// changes nothing. A void method gives an empty R, even when Show refuses the ad, so the caller
// can't learn of a refusal from the result.
std::optional<engine::JavaResult> SimulatedAdService::CallStatic(std::string_view method, const engine::JavaArgs& args) {
  using R = engine::JavaResult;
  if (method == bridge::kIsInterReady && NoArgs(args)) return R{_interReady};
  if (method == bridge::kIsRewardReady && NoArgs(args)) return R{_rewardReady};
  if (method == bridge::kShowInter && NoArgs(args)) {
    Show(Showing::Interstitial);
    return R{};
  }
  if (method == bridge::kShowReward && NoArgs(args)) {
    Show(Showing::Rewarded);
    return R{};
  }
  if (method == bridge::kShowBanner1 || method == bridge::kShowBanner2) {
    std::optional<bool> isTop = OneBool(args);
    if (!isTop) return std::nullopt;
    Banner& b = method == bridge::kShowBanner1 ? _banner1 : _banner2;
    b.shown = true;
    b.top = *isTop;
    return R{};
  }
  if ((method == bridge::kHideBanner1 || method == bridge::kHideBanner2) && NoArgs(args)) {
    (method == bridge::kHideBanner1 ? _banner1 : _banner2).shown = false;
    return R{};
  }
  if (method == bridge::kShowNative) {
    std::optional<std::string> json = OneString(args);
    if (!json) return std::nullopt;
    ShowNative(*json);
    return R{};
  }
  if (method == bridge::kHideNative && NoArgs(args)) {
    HideNative();
    return R{};
  }
  return std::nullopt;
}

void SimulatedAdService::Send(std::string_view method, const std::string& arg) {
  JavaBridge::SendMessageTo(_options.receiver, std::string(method), arg);
}

void SimulatedAdService::Show(Showing kind) {
  // This test comes before the readiness test, so a request made during another ad gets no answer
  // even if its own kind is not ready. A close sent here could be taken for the close of the ad on
  // screen.
  if (_showing != Showing::None) {
    JavaBridge::WriteLog(JavaBridge::LogLevel::Warning,
                         "Ad service: a " + std::string(ShowingName(kind)) + " ad was asked for while the " +
                             std::string(ShowingName(_showing)) + " ad is on screen; the show is refused.");
    return;
  }
  const bool ready = kind == Showing::Interstitial ? _interReady : _rewardReady;
  if (!ready) {
    Info(std::string("no ") + std::string(ShowingName(kind)) + " ad is ready; answering closed at once.");
    // The game gets the same message as after a real close. For a rewarded ad OnReward is not
    // sent, so no reward is announced.
    Send(kind == Showing::Interstitial ? bridge::kOnInterClosed : bridge::kOnRewardClosed);
    return;
  }
  _showing = kind;
  _showingSeconds = 0.0f;
}

void SimulatedAdService::CloseCurrent() {
  // The kind is remembered and the state cleared before sending, so a receiver that asks for the
  // next ad while handling the close finds the screen free. With nothing on screen, no message
  // goes out.
  const Showing was = _showing;
  _showing = Showing::None;
  _showingSeconds = 0.0f;
  if (was == Showing::Interstitial) Send(bridge::kOnInterClosed);
  if (was == Showing::Rewarded) Send(bridge::kOnRewardClosed);
}

void SimulatedAdService::FinishReward() {
  _showing = Showing::None;
  _showingSeconds = 0.0f;
  Send(bridge::kOnReward);
  Send(bridge::kOnRewardClosed);
}

// With a window an interstitial waits for a tap on its close button, whatever the policy. Under
// headless Script it stays up until Answer closes it.
bool SimulatedAdService::InterClosesItself() const {
  return !_options.interactive && _options.policy == ReadinessPolicy::Always;
}

// Unlike the interstitial, a rewarded ad also ends by itself in a window, under every policy,
// because watching to the end is what earns the reward.
bool SimulatedAdService::RewardCompletesItself() const {
  return _options.interactive || _options.policy == ReadinessPolicy::Always;
}

void SimulatedAdService::Tick(float realSeconds, const engine::Input* input) {
  // The negated comparison also catches NaN, and isfinite catches infinity. Such a frame counts as
  // zero seconds, so the clocks stay finite and never run back, while a tap is still handled.
  if (!(realSeconds > 0.0f) || !std::isfinite(realSeconds)) realSeconds = 0.0f;
  _clock += realSeconds;
  if (_showing == Showing::None) return;
  _showingSeconds += realSeconds;

  if (input != nullptr && input->PointerDown()) {
    const engine::Vec2 p = input->PointerPosition();
    // Input is y-up from the bottom; the overlay is laid out y-down from the top.
    const float drawY = static_cast<float>(OverlayLayout::kHeight) - p.y;
    // The button spans x 890 to 1040 and y 40 to 190, so a tap at input height 1800 becomes 1920 -
    // 1800 = 120 and hits it. The tap is judged before the countdown: if both fall due in one
    // frame, the tap decides.
    if (CloseButtonActive() && OverlayLayout::kCloseButton.Contains(p.x, drawY)) {
      CloseCurrent();
      return;
    }
  }
  if (_showing == Showing::Interstitial && InterClosesItself() && _showingSeconds >= kInterCloseDelaySeconds) {
    CloseCurrent();
  } else if (_showing == Showing::Rewarded && RewardCompletesItself() && _showingSeconds >= kRewardSeconds) {
    FinishReward();
  }
}

bool SimulatedAdService::IsAnswerMethod(std::string_view method) {
  return method == bridge::kOnInterClosed || method == bridge::kOnReward || method == bridge::kOnRewardClosed ||
         method == bridge::kOnNativeShowed || method == bridge::kOnNativeClose;
}

bool SimulatedAdService::Answer(std::string_view method, const std::string& arg, std::string* error) {
  auto refuse = [&](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  if (!IsAnswerMethod(method)) return refuse("'" + std::string(method) + "' is not an answer of the ad service");
  // Native answers are passed on without checking that a native ad is shown. OnNativeClose also
  // takes the ad off the overlay, and `arg` is sent as given, not the stored request.
  if (method == bridge::kOnNativeShowed || method == bridge::kOnNativeClose) {
    if (method == bridge::kOnNativeClose) _native.reset();
    Send(method, arg);
    return true;
  }
  const Showing needs = method == bridge::kOnInterClosed ? Showing::Interstitial : Showing::Rewarded;
  // Refusing here, before anything is changed or sent, leaves the ad on screen untouched. Once
  // past it, the answer takes effect without waiting for the countdown.
  if (_showing != needs)
    return refuse("no " + std::string(ShowingName(needs)) + " ad is on screen to answer " + std::string(method));
  if (method == bridge::kOnReward)
    FinishReward();
  else
    CloseCurrent();
  return true;
}

std::string_view SimulatedAdService::ShowingName(Showing showing) {
  switch (showing) {
    case Showing::None: return "none";
    case Showing::Interstitial: return "interstitial";
    case Showing::Rewarded: return "rewarded";
  }
  return "none";
}

int SimulatedAdService::CountdownSecondsLeft() const {
  float total = 0.0f;
  if (_showing == Showing::Interstitial) total = kInterCloseDelaySeconds;
  if (_showing == Showing::Rewarded) total = kRewardSeconds;
  const float left = total - _showingSeconds;
  // Rounding up keeps the number above 0 until the time is really over: 1.2 s into a rewarded ad,
  // 3.8 s are left and 4 is shown.
  return left > 0.0f ? static_cast<int>(std::ceil(left)) : 0;
}

bool SimulatedAdService::CloseButtonActive() const {
  if (_showing == Showing::Rewarded) return true;
  // The same limit and comparison as in Tick, so the button turns active just when the countdown
  // reads 0.
  return _showing == Showing::Interstitial && _showingSeconds >= kInterCloseDelaySeconds;
}

void SimulatedAdService::ShowNative(const std::string& json) {
  // With exceptions off, bad JSON gives a discarded value that is not an object, so each field
  // comes back empty and the request is refused below. A fraction such as 10.5 or a quoted number
  // counts as missing too.
  nlohmann::json data = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  auto field = [&](const char* key) -> std::optional<int> {
    if (!data.is_object() || !data.contains(key) || !data[key].is_number_integer()) return std::nullopt;
    return data[key].get<int>();
  };
  auto w = field("width"), h = field("height"), x = field("x"), y = field("y"), type = field("type");
  if (!w || !h || !x || !y || !type) {
    JavaBridge::WriteLog(JavaBridge::LogLevel::Warning,
                         "Ad service: showNative got a request it can not read: '" + json + "'; nothing shown.");
    return;
  }
  // A second request replaces the one on screen without an OnNativeClose for the first. The text
  // is kept so that HideNative can send it back.
  _native = Native{*x, *y, *w, *h, *type, json};
  Send(bridge::kOnNativeShowed, json);
}

void SimulatedAdService::HideNative() {
  if (!_native) return;
  // The text is copied out first because reset destroys the string it lives in.
  std::string json = _native->json;
  _native.reset();
  Send(bridge::kOnNativeClose, json);
}

}  // namespace adservice
