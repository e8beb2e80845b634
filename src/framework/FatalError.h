#pragma once
// The one way for any layer above the engine to say "the game can not go on" (its data can not
// be read, a scene it needs failed to load). The application installs a sink that ends the run
// after the current frame with exit status 1 and shows the message to the player (console, and a
// message box in a window). Without a sink the message is only logged. Main thread only.

#include <functional>
#include <string>

namespace framework {

using FatalSink = std::function<void(const std::string& message)>;

// Installs (or, with an empty function, removes) the sink. The application calls it once at
// start and again with {} at shutdown.
void SetFatalSink(FatalSink sink);

// Reports a fatal error: the message is handed to the sink (which logs it), or logged as an error
// when no sink is installed. The first report of a run is the one the player sees.
void ReportFatal(const std::string& message);

}  // namespace framework
