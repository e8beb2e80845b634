#pragma once
// Records what is reported through framework::ReportFatal while it lives (in place of the
// application's sink, which would end the run).

#include "framework/FatalError.h"

#include <string>
#include <vector>

namespace trevo_test {

class FatalCapture {
 public:
  FatalCapture() {
    framework::SetFatalSink([this](const std::string& message) { messages.push_back(message); });
  }
  ~FatalCapture() { framework::SetFatalSink({}); }
  FatalCapture(const FatalCapture&) = delete;
  FatalCapture& operator=(const FatalCapture&) = delete;

  std::vector<std::string> messages;
};

}  // namespace trevo_test
