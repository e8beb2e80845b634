/*
 * Turns the command line into a LaunchOptions, or into an exit status when there is nothing to
 * run. The validators at the top look at an option's raw text and answer with an error message, or
 * with an empty string to accept it. ParseCommandLine declares the options with those validators
 * and with the rules on which may stand together, refuses flags that were given a value, then lets
 * CLI11 parse into the fields. What depends on whether an option was given at all is settled last,
 * after the parse.
 */
#include "app/shell/AssetLocation.h"
#include "app/shell/LaunchOptions.h"
#include "engine/compat/Charconv.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string_view>
#include <system_error>

namespace app {
namespace {

// Numbers are checked on the text, before CLI11 converts them: its own checks let "nan" through
// a range, read "" as 0 and wrap a number too large for its type.

// A whole number min..max written in decimal digits only.
CLI::Validator WholeNumber(uint64_t min, uint64_t max, std::string what) {
  // The range is fixed when the option is declared, so the lambda copies min, max and the wording:
  // it runs later, during the parse, when these parameters are gone. The last argument is the
  // short range shown in the help.
  return CLI::Validator(
      [min, max, what](std::string& text) -> std::string {
        uint64_t value = 0;
        const char* end = text.data() + text.size();
        // from_chars reports a number beyond 64 bits through ec, and the range test catches one
        // that only its field could not hold: with a maximum of 4294967295, "4294967296" is
        // refused instead of wrapping to 0. A sign, a space or a decimal point fails the digits
        // test.
        const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        auto [stop, ec] = std::from_chars(text.data(), end, value);
        if (!digits || ec != std::errc() || stop != end || value < min || value > max)
          return "'" + text + "' is not " + what + " (a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max) + ")";
        return {};
      },
      std::to_string(min) + ".." + std::to_string(max));
}

// A finite number in [lo, hi].
CLI::Validator FiniteNumber(float lo, float hi, std::string what) {
  return CLI::Validator(
      [lo, hi, what](std::string& text) -> std::string {
        float value = 0.0f;
        const char* end = text.data() + text.size();
        auto [stop, ec] = engine::compat::FromChars(text.data(), end, value);
        // isfinite has to be asked separately, since every comparison with a NaN is false and the
        // range test alone would accept one. Text left over after the number is refused too, so
        // "1/60" fails at the slash.
        if (text.empty() || ec != std::errc() || stop != end || !std::isfinite(value) || value < lo || value > hi)
          return "'" + text + "' is not " + what + " (a number from " + CLI::detail::to_string(lo) + " to " +
                 CLI::detail::to_string(hi) + ")";
        return {};
      },
      "NUMBER in [" + CLI::detail::to_string(lo) + ", " + CLI::detail::to_string(hi) + "]");
}

// The log file goes into a folder that exists already: a mistyped path must not make folders.
const CLI::Validator kFileInExistingFolder(
    [](std::string& text) -> std::string {
      namespace fs = std::filesystem;
      if (text.empty()) return "the file name is empty";
      // Made absolute first because a bare name such as "run.log" has an empty parent path, which
      // is no directory; this way its parent is the current folder.
      const fs::path parent = fs::absolute(fs::path(text)).parent_path();
      std::error_code ec;
      // The error_code form answers false on a failed lookup instead of throwing, so a folder that
      // can not be examined is reported as missing.
      if (!fs::is_directory(parent, ec)) return "the folder '" + parent.string() + "' does not exist";
      if (fs::is_directory(fs::path(text), ec)) return "'" + text + "' is a folder";
      return {};
    },
    "FILE");

// A script file, or "-" for standard input.
const CLI::Validator kScriptSource(
    [](std::string& text) -> std::string { return text == "-" ? std::string() : CLI::ExistingFile(text); }, "FILE|-");

// Flags take no value: "--headless=yes" is a mistake, not a way to say true.
bool FlagGivenAValue(int argc, char** argv, const std::initializer_list<std::string_view>& flags, std::string* error) {
  // Starts at 1 to skip the program's name and stops at "--", after which CLI11 reads no more
  // options.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") break;
    for (std::string_view flag : flags) {
      // The size test comes first so that the character after the flag's name exists. Requiring
      // '=' right there catches "--hall=1" but leaves alone a longer option that merely begins
      // with the same letters.
      if (arg.size() > flag.size() && arg.starts_with(flag) && arg[flag.size()] == '=') {
        *error = std::string(flag) + " takes no value, got '" + std::string(arg) + "'";
        return true;
      }
    }
  }
  return false;
}

}  // namespace

CommandLineResult ParseCommandLine(int argc, char** argv) {
  LaunchOptions o;
  // Set before the parse, so that it stays in force unless --assets overwrites it.
  o.assetRoot = DefaultAssetRoot();

  CLI::App cli{"Trevo: steer a jointed robot arm and saw a wall of bricks down.", "trevo"};
  // The two strings are joined by the compiler, so TREVO_VERSION must be defined as a string
  // literal.
  cli.set_version_flag("--version", "trevo " TREVO_VERSION, "Print the game's version and exit");
  cli.add_flag("--headless", o.headless, "Run without a window or sound device, with a fixed frame time");
  cli.add_option("--frames", o.frames, "Quit after this many frames (0: run until quit)")
      ->check(WholeNumber(0, static_cast<uint64_t>(std::numeric_limits<int64_t>::max()), "a number of frames"));
  cli.add_option("--frame-time", o.frameTime, "Seconds per frame when headless (default 1/60)")
      ->check(FiniteNumber(kMinFrameTime, kMaxFrameTime, "a frame time in seconds"));
  cli.add_option("--seed", o.seed, "Seed of the random source, for repeatable runs")
      ->check(WholeNumber(0, std::numeric_limits<uint32_t>::max(), "a seed"));
  cli.add_option("--assets", o.assetRoot, "Folder that holds Assets/")->check(CLI::ExistingDirectory);
  // An empty folder name must not fall back to the player's real save folder; a name that is
  // taken by a file can never hold the save.
  const CLI::Validator nonEmptyFolder(
      [](std::string& text) -> std::string {
        if (text.empty()) return "the folder name is empty";
        std::error_code ec;
        // A folder that does not exist yet passes; only an existing name that is something other
        // than a folder is refused.
        if (std::filesystem::exists(text, ec) && !std::filesystem::is_directory(text, ec)) return "'" + text + "' is not a folder";
        return {};
      },
      "DIR");
  cli.add_option("--save-dir", o.saveDir, "Folder of settings.json (default: the user's data folder)")
      ->check(nonEmptyFolder);
  // IsMember compares the text exactly, so a different spelling or case is an error and the fields
  // only ever receive one of the listed words.
  cli.add_option("--resource-mode", o.resourceMode, "Resource mode: editor, package or updatable")
      ->check(CLI::IsMember({"editor", "package", "updatable"}));
  cli.add_option("--language", o.language, "Display language: English or ChineseSimplified")
      ->check(CLI::IsMember({"English", "ChineseSimplified"}));
  cli.add_option("--script", o.scriptPath,
                 "Automation script to run, one command a line ('-': read it from standard input as the game runs)")
      ->check(kScriptSource);
  cli.add_option("--log-file", o.logFile, "Also write the log to this file (its folder must exist)")
      ->check(kFileInExistingFolder);
  cli.add_flag("--verbose", o.verbose, "Show debug lines on the console");
  cli.add_option("--ads", o.adsPolicy, "Ad readiness of the simulated ad service: always, never or script")
      ->check(CLI::IsMember({"always", "never", "script"}));
  cli.add_option("--analytics-log", o.analyticsLog, "Append one JSON line per analytics event to this file (its folder must exist)")
      ->check(kFileInExistingFolder);
  // The pointer is kept because later options name this one in their excludes. CLI11 records an
  // exclusion on both options, so stating it once is enough and their order on the command line
  // does not matter.
  auto* battle = cli.add_option("--battle", o.battleLevel, "Debug: start straight into the battle of this level")
                     ->check(WholeNumber(1, kLastLevel, "a level"));
  cli.add_flag("--hall", o.hall, "Debug: start straight into the hall scene")->excludes(battle);
  auto* autoplay =
      cli.add_flag("--autoplay", o.autoplay, "Let the bot play: the hall's buttons, the battle and the settlement");
  cli.add_option("--levels", o.levels, "With --autoplay: play this many levels through the hall, one line each, then quit")
      ->check(WholeNumber(1, 10000, "a number of levels"))
      ->needs(autoplay)
      ->excludes(battle);
  // Two plain flags instead of o.fullscreen itself, because there are three cases: with neither
  // given the field must stay as it was, so that "not asked for" differs from "window".
  bool fullscreenFlag = false, windowFlag = false;
  auto* fullscreen = cli.add_flag("--fullscreen", fullscreenFlag, "Open in borderless fullscreen (kept in the save; F11 or Alt+Enter toggles)");
  cli.add_flag("--window", windowFlag, "Open in a window (kept in the save)")->excludes(fullscreen);
  auto* debug =
      cli.add_flag("--debug", o.debug, "Show the debug panel on the battle HUD: buttons that win or lose the level at once");
  auto* record = cli.add_option("--record", o.recordPath, "Write the replay of the run into FILE at the end of each battle")
                     ->check(kFileInExistingFolder);
  auto* replay = cli.add_option("--replay", o.replayPath, "Play the run recorded in FILE again (headless or in a window)")
                     ->check(CLI::ExistingFile)
                     ->excludes(record);
  // Each exclusion of --autoplay below also rules out --levels, which needs it. The loop looks
  // options up by name, so it must come after all of them are declared; CLI11 throws on a name it
  // does not know.
  cli.add_option("--replay-best", o.replayBest, "Play the best run kept of level N again")
      ->check(WholeNumber(1, kLastLevel, "a level"))
      ->excludes(record)
      ->excludes(replay);
  // A replay launches as it was recorded.
  for (const char* flag : {"--replay", "--replay-best"})
    cli.get_option(flag)->excludes(battle)->excludes(autoplay)->excludes(debug)->excludes("--seed");

  std::string error;
  // Runs before the parse because CLI11 itself accepts a value on a flag. A new flag has to be
  // added to this list to get the same treatment.
  if (FlagGivenAValue(argc, argv, {"--headless", "--verbose", "--hall", "--autoplay", "--debug", "--help", "--version",
                                    "--fullscreen", "--window"}, &error)) {
    std::cerr << "trevo: " << error << "\nRun with --help for more information.\n";
    return {std::nullopt, 2};
  }
  // The order of the handlers matters: CLI11 derives the help and version exceptions from
  // ParseError, so the general handler placed first would turn both into errors. Help and version
  // print to standard output with status 0, mistakes to standard error with status 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    std::cout << cli.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion& e) {
    std::cout << e.what() << "\n";
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    std::cerr << "trevo: " << e.what() << "\nRun with --help for more information.\n";
    return {std::nullopt, 2};
  }
  // Counted after the parse, since the value alone can not tell a seed typed by the user from an
  // equal default.
  o.seedGiven = cli.count("--seed") > 0;
  // At most one of the two can be true here, as the parse refuses both together.
  if (fullscreenFlag) o.fullscreen = true;
  if (windowFlag) o.fullscreen = false;
  return {o, 0};
}

}  // namespace app
