/*
 * Converts readiness policies to and from their three lower-case words; the match is exact, so
 * "Always" or an empty text gives nullopt.
 */
#include "adservice/ReadinessPolicy.h"

namespace adservice {

std::optional<ReadinessPolicy> ParseReadinessPolicy(std::string_view text) {
  if (text == "always") return ReadinessPolicy::Always;
  if (text == "never") return ReadinessPolicy::Never;
  if (text == "script") return ReadinessPolicy::Script;
  return std::nullopt;
}

std::string_view ReadinessPolicyName(ReadinessPolicy policy) {
  switch (policy) {
    case ReadinessPolicy::Always: return "always";
    case ReadinessPolicy::Never: return "never";
    case ReadinessPolicy::Script: return "script";
  }
  // Reached only by a value outside the enumeration.
  return "always";
}

}  // namespace adservice
