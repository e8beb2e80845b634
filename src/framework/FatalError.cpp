/*
 * Routes a fatal message to one process-wide sink, or to the error log while that sink is empty.
 */
#include "framework/FatalError.h"

#include "framework/Log.h"

namespace framework {
namespace {
FatalSink& Sink() {
  static FatalSink sink;
  return sink;
}
}  // namespace

void SetFatalSink(FatalSink sink) { Sink() = std::move(sink); }

void ReportFatal(const std::string& message) {
  if (Sink()) {
    Sink()(message);
    return;
  }
  Log::Error("{0}", message);
}

}  // namespace framework
