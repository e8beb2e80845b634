/*
 * Turns the process arguments into LaunchOptions, or into an exit code when the program should
 * stop. Defaults are written into the options first, and CLI11 then overwrites just those that
 * were given. Validators reject bad values during the parse, so a returned LaunchOptions has
 * passed the checks below.
 */
#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace app {

CommandLineResult ParseCommandLine(int argc, char** argv) {
  LaunchOptions o;
  // Set before the parse so that it stands when --assets is absent. CLI11 runs its checks on
  // values given on the command line, so this default is not tested for existence here.
  o.assetRoot = TREVO_DEFAULT_ASSET_ROOT;

  CLI::App cli{"Trevo: steer a jointed robot arm and saw a wall of bricks down.", "trevo"};
  cli.add_flag("--headless", o.headless, "Run without a window or sound device, with a fixed frame time");
  // Checked on the text, before conversion: CLI11's number checks would answer "abc" or "-5"
  // with a range up to the largest double.
  const CLI::Validator wholeFrames(
      [](std::string& text) -> std::string {
        // An empty text, "-5", "1.5" and "abc" all fail here, while "0" and "120" pass on to the
        // conversion.
        const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        return digits ? std::string() : "'" + text + "' is not a whole number of frames (0 or more)";
      },
      "INT:NONNEGATIVE");
  cli.add_option("--frames", o.frames, "Quit after this many frames (0: run until quit)")->check(wholeFrames);
  cli.add_option("--frame-time", o.frameTime, "Seconds per frame when headless (default 1/60)")
      ->check(CLI::Range(0.001f, 1.0f));
  cli.add_option("--seed", o.seed, "Seed of the random source, for repeatable runs");
  cli.add_option("--assets", o.assetRoot, "Folder that holds Assets/")->check(CLI::ExistingDirectory);
  // An empty folder name must not fall back to the player's real save folder.
  const CLI::Validator nonEmptyFolder(
      [](std::string& text) -> std::string { return text.empty() ? "the folder name is empty" : std::string(); },
      "DIR");
  cli.add_option("--save-dir", o.saveDir, "Folder of settings.json (default: the user's data folder)")
      ->check(nonEmptyFolder);
  cli.add_option("--resource-mode", o.resourceMode, "Resource mode: editor, package or updatable")
      ->check(CLI::IsMember({"editor", "package", "updatable"}));
  cli.add_option("--language", o.language, "Display language: English or ChineseSimplified")
      ->check(CLI::IsMember({"English", "ChineseSimplified"}));
  cli.add_option("--script", o.scriptPath, "Automation script to run, one command a line")->check(CLI::ExistingFile);
  cli.add_option("--log-file", o.logFile, "Also write the log to this file");
  cli.add_flag("--verbose", o.verbose, "Show debug lines on the console");
  cli.add_option("--ads", o.adsPolicy, "Ad readiness of the simulated ad service: always, never or script")
      ->check(CLI::IsMember({"always", "never", "script"}));
  cli.add_option("--analytics-log", o.analyticsLog, "Append one JSON line per analytics event to this file");
  auto* battle = cli.add_option("--battle", o.battleLevel, "Debug: start straight into the battle of this level")
                     ->check(CLI::Range(1, 48));
  // Giving both --hall and --battle is a parse error, so a run gets at most one of these two debug
  // starts.
  cli.add_flag("--hall", o.hall, "Debug: start straight into the hall scene")->excludes(battle);
  cli.add_flag("--autoplay", o.autoplay, "Let the bot steer the saw (with --headless it plays to the end fast)");
  cli.add_flag("--debug", o.debug, "Show the debug panel on the battle HUD: buttons that win or lose the level at once");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CallForHelp derives from ParseError, so this handler must come first. Otherwise --help would
    // print an error and return 2 instead of 0.
    std::cout << cli.help();
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    std::cerr << "trevo: " << e.what() << "\nRun with --help for more information.\n";
    return {std::nullopt, 2};
  }
  // The count tells an explicit "--seed 0" from no seed at all, which the value alone could not.
  o.seedGiven = cli.count("--seed") > 0;
  return {o, 0};
}

}  // namespace app
