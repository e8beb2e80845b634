// tablegen build --data DIR --out DIR   compile the design tables into cfg_*.bytes
// tablegen dump FILE --type TYPE        print a table file one record a line

#include "TableTool.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
  CLI::App app{"Config table generator"};
  app.require_subcommand(1);

  std::string dataDir;
  std::string outDir;
  CLI::App* build = app.add_subcommand("build", "Compile the design tables into binary table files");
  build->add_option("--data", dataDir, "Folder of the design tables (*.csv)")->required();
  build->add_option("--out", outDir, "Folder to write cfg_*.bytes into")->required();

  std::string file;
  std::string type;
  CLI::App* dump = app.add_subcommand("dump", "Print a table file one record a line");
  dump->add_option("file", file, "Binary table file")->required();
  dump->add_option("--type", type, "Record type: Level, Attribute, Shop, Scene, UIForm, UISound")
      ->required()
      ->check(CLI::IsMember({"Level", "Attribute", "Shop", "Scene", "UIForm", "UISound"}));

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 1;
  }

  if (*build) return tablegen::Build(dataDir, outDir, std::cout, std::cerr);
  return tablegen::Dump(file, type, std::cout, std::cerr);
}
