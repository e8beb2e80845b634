#pragma once
// Where the engine reports faults it survives (a hook that threw, a routine that threw). The
// framework routes these into the game log at start-up; until then they go to stderr.
// Main thread only.

#include <functional>
#include <string_view>

namespace engine {

using ErrorSink = std::function<void(std::string_view message)>;

// Replaces the sink; an empty function restores the stderr default.
void SetErrorSink(ErrorSink sink);
void ReportError(std::string_view message);

}  // namespace engine
