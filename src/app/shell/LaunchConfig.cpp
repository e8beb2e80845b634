/*
 * Reads the launch JSON into a local configuration and stops at the first problem with an error
 * that says where it is. The helpers check a name list or a single group, and ParseLaunchConfig
 * puts the group's index in front of their message. Procedures are read before the entrance,
 * because the entrance is looked up among them. The caller's `out` is assigned only after every
 * check has passed, so a failed read leaves it as it was.
 */
#include "app/shell/LaunchConfig.h"

#include "engine/data/JsonFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

using nlohmann::json;
namespace fields = engine::fields;

// A list of names under `key`; absent is an empty list unless `required`.
bool ReadNames(const json& doc, const char* key, bool required, const char* what, std::vector<std::string>& out,
               std::string& error) {
  auto it = doc.find(key);
  if (it == doc.end()) {
    // An absent optional list is a success that leaves `out` untouched; an absent required one
    // fails with its own message.
    if (required) error = "no '" + std::string(key) + "' list";
    return !required;
  }
  if (!it->is_array()) {
    error = "key '" + std::string(key) + "': expected a list of names, got " + std::string(fields::TypeName(*it));
    return false;
  }
  for (const json& name : *it) {
    // The type test has to come first: get_ref throws on a value that is not a string, and reading
    // must not throw.
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
      error = "'" + std::string(key) + "' holds a " + std::string(what) + " that is not a name: " + name.dump();
      return false;
    }
    // The search runs over the names accepted so far and keeps the file's order: ["Base",
    // "Setting", "Base"] fails at the third name.
    if (std::find(out.begin(), out.end(), name.get_ref<const std::string&>()) != out.end()) {
      error = "'" + std::string(key) + "' names the " + std::string(what) + " '" + name.get<std::string>() + "' twice";
      return false;
    }
    out.push_back(name.get<std::string>());
  }
  return true;
}

bool ReadSoundGroup(const json& g, SoundGroupConfig& out, std::string& error) {
  if (!g.is_object()) {
    error = "expected an object, got " + std::string(fields::TypeName(g));
    return false;
  }
  // Inside a group an unlisted key is an error, unlike at the top level, where it only adds a
  // warning. Only `name` is required; the other fields start from the defaults in
  // SoundGroupConfig, which pass the range checks below.
  if (!fields::OnlyKeys(g, {"name", "agents", "avoidBeingReplacedBySamePriority", "mute", "volume"}, error) ||
      !fields::Require(g, "name", out.name, error) || !fields::Read(g, "agents", out.agents, error) ||
      !fields::Read(g, "avoidBeingReplacedBySamePriority", out.avoidBeingReplacedBySamePriority, error) ||
      !fields::Read(g, "mute", out.mute, error) || !fields::Read(g, "volume", out.volume, error))
    return false;
  if (out.name.empty()) {
    error = "key 'name': expected a group name, got an empty string";
    return false;
  }
  if (out.agents < 1 || out.agents > LaunchConfig::kMaxAgents) {
    error = "key 'agents': expected 1 to " + std::to_string(LaunchConfig::kMaxAgents) + ", got " +
            std::to_string(out.agents);
    return false;
  }
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  // The at() in the message finds its key, since the default of 1.0 is in range and only a value
  // from the file can fail here.
  if (!(out.volume >= 0.0f && out.volume <= 1.0f)) {
    error = "key 'volume': expected a number from 0 to 1, got " + g.at("volume").dump();
    return false;
  }
  return true;
}

bool ReadUIGroup(const json& g, const std::vector<UIGroupConfig>& earlier, UIGroupConfig& out, std::string& error) {
  if (!g.is_object()) {
    error = "expected an object, got " + std::string(fields::TypeName(g));
    return false;
  }
  if (!fields::OnlyKeys(g, {"name", "depth"}, error) || !fields::Require(g, "name", out.name, error) ||
      !fields::Require(g, "depth", out.depth, error))
    return false;
  if (out.name.empty()) {
    error = "key 'name': expected a group name, got an empty string";
    return false;
  }
  if (out.depth < -1000 || out.depth > 1000) {
    error = "key 'depth': expected -1000 to 1000, got " + std::to_string(out.depth);
    return false;
  }
  // `earlier` holds the groups already accepted, because the caller appends a group only after
  // this function returns true.
  for (const UIGroupConfig& e : earlier)
    if (e.name == out.name) {
      error = "the UI group '" + out.name + "' is named twice";
      return false;
    }
  return true;
}

}  // namespace

bool ParseLaunchConfig(std::string_view text, LaunchConfig& out, std::string& error) {
  // With exceptions off, a syntax error gives a discarded value instead of a throw, so this must
  // be tested before anything else is asked of `doc`.
  json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!doc.is_object()) {
    error = "expected a JSON object, got " + std::string(fields::TypeName(doc));
    return false;
  }
  LaunchConfig config;
  if (!ReadNames(doc, "components", true, "component", config.components, error) ||
      !ReadNames(doc, "procedures", false, "procedure", config.procedures, error))
    return false;
  if (!fields::Read(doc, "entrance", config.entrance, error)) return false;
  // An empty entrance means none was chosen and skips the search. Without a "procedures" list, any
  // other entrance fails.
  if (!config.entrance.empty() &&
      std::find(config.procedures.begin(), config.procedures.end(), config.entrance) == config.procedures.end()) {
    error = "key 'entrance': '" + config.entrance + "' is not one of the 'procedures'";
    return false;
  }
  if (auto it = doc.find("soundGroups"); it != doc.end()) {
    if (!it->is_array()) {
      error = "key 'soundGroups': expected a list, got " + std::string(fields::TypeName(*it));
      return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      SoundGroupConfig group;
      if (!ReadSoundGroup((*it)[i], group, error)) {
        error = "soundGroups #" + std::to_string(i) + ": " + error;
        return false;
      }
      config.soundGroups.push_back(std::move(group));
    }
  }
  if (auto it = doc.find("uiGroups"); it != doc.end()) {
    if (!it->is_array()) {
      error = "key 'uiGroups': expected a list, got " + std::string(fields::TypeName(*it));
      return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      UIGroupConfig group;
      if (!ReadUIGroup((*it)[i], config.uiGroups, group, error)) {
        // The index counts from 0: a depth of 2000 in the second group reads "uiGroups #1: key
        // 'depth': expected -1000 to 1000, got 2000".
        error = "uiGroups #" + std::to_string(i) + ": " + error;
        return false;
      }
      config.uiGroups.push_back(std::move(group));
    }
  }
  // "comment" is let through without a warning. The warnings are part of `config`, so they reach
  // the caller only with a successful read.
  for (const auto& [key, value] : doc.items())
    if (key != "components" && key != "soundGroups" && key != "uiGroups" && key != "procedures" && key != "entrance" &&
        key != "comment")
      config.warnings.push_back("The launch configuration has an unknown key '" + key + "'; it is ignored.");
  out = std::move(config);
  return true;
}

}  // namespace app
