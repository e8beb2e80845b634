/*
 * Collects the sound library's error messages in one process-wide list until the game takes them.
 * The handler, installed at most once, formats each message and passes it to
 * KeepSystemAudioMessage, which appends under the same mutex that TakeSystemAudioMessages holds
 * while emptying the list.
 */
#include "framework/audio/SystemAudioMessages.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include <dlfcn.h>
#define TREVO_HAVE_ALSA_MESSAGES 1
#endif

namespace framework {
namespace {

std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}

// Callers must hold Guard() for as long as they use the returned reference.
std::vector<std::string>& Kept() {
  static std::vector<std::string> kept;
  return kept;
}

#ifdef TREVO_HAVE_ALSA_MESSAGES
// The library's handler type: snd_lib_error_handler_t (a printf-style message).
__attribute__((format(printf, 5, 6))) void OnAlsaMessage(const char* /*file*/, int /*line*/, const char* function,
                                                         int /*err*/, const char* format, ...) {
  // Longer messages are cut to 511 characters plus the terminator.
  char text[512];
  va_list args;
  va_start(args, format);
  if (format != nullptr)
    std::vsnprintf(text, sizeof text, format, args);
  else
    text[0] = '\0';
  va_end(args);
  detail::KeepSystemAudioMessage(function, text);
}
#endif

}  // namespace

void detail::KeepSystemAudioMessage(const char* function, const char* text) {
  std::lock_guard lock(Guard());
  // When the list is full the new message is dropped, so the earliest ones survive.
  if (Kept().size() >= kMaxKeptSystemAudioMessages) return;
  std::string message = function != nullptr && *function != '\0' ? std::string(function) + ": " : std::string();
  message += text != nullptr ? text : "";
  Kept().push_back(std::move(message));
}

void RouteSystemAudioMessages() {
#ifdef TREVO_HAVE_ALSA_MESSAGES
  static std::once_flag once;
  std::call_once(once, [] {
    // The same library the sound system loads (opening it again only counts it once more); it
    // stays loaded for the handler's sake.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // If the library lacks this function, nothing is installed and its messages go where they did
    // before.
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) set(&OnAlsaMessage);
  });
#endif
}

std::vector<std::string> TakeSystemAudioMessages() {
  std::lock_guard lock(Guard());
  std::vector<std::string> out;
  // Swapping with an empty list takes and clears in one step under the lock, so no message is lost
  // or handed out twice.
  out.swap(Kept());
  return out;
}

}  // namespace framework
