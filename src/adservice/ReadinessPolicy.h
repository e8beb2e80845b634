#pragma once
// Whether the simulated ad service has an interstitial / rewarded ad ready.

#include <optional>
#include <string_view>

namespace adservice {

enum class ReadinessPolicy {
  Always,  // both kinds are ready from the start; headless, a shown ad answers by itself
  Never,   // nothing is ever ready
  Script,  // nothing is ready until the automation script says so; the script answers
};

// "always", "never" or "script"; nullopt for anything else.
std::optional<ReadinessPolicy> ParseReadinessPolicy(std::string_view text);
std::string_view ReadinessPolicyName(ReadinessPolicy policy);

}  // namespace adservice
