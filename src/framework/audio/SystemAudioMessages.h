#pragma once
// The system's sound library (ALSA, on Linux) prints its complaints straight to the standard
// error stream: on a machine without a sound card, eight "ALSA lib ... cannot find card '0'"
// lines before the game's own warning. RouteSystemAudioMessages() takes them over (call it
// before the audio device is opened): from then on they are kept, from whatever thread they
// come, and TakeSystemAudioMessages() hands over and forgets those kept so far, for the game's
// log. Where the library is not there (another system, a build without it), both do nothing and
// the list stays empty. At most kMaxKeptSystemAudioMessages are kept between two takes.

#include <cstddef>
#include <string>
#include <vector>

namespace framework {

inline constexpr std::size_t kMaxKeptSystemAudioMessages = 32;

void RouteSystemAudioMessages();
std::vector<std::string> TakeSystemAudioMessages();

namespace detail {
// What the library's message handler does with one message (for tests): keeps "function: text".
void KeepSystemAudioMessage(const char* function, const char* text);
}  // namespace detail

}  // namespace framework
