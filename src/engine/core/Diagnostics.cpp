/*
 * Sends error messages to one process-wide sink, or to stderr while none is set.
 */
#include "engine/core/Diagnostics.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {
ErrorSink& Sink() {
  static ErrorSink sink;
  return sink;
}
}  // namespace

void SetErrorSink(ErrorSink sink) { Sink() = std::move(sink); }

void ReportError(std::string_view message) {
  if (Sink()) {
    Sink()(message);
    return;
  }
  // A string_view need not be null-terminated, so its length is passed.
  std::fprintf(stderr, "[engine] %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace engine
