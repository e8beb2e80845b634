// artgen [--root DIR] [--sheets DIR] [--only levels|sprites|ui|icons]
// Draws every picture of the game into DIR/assets/Assets/GM/... (DIR defaults to the source tree),
// the application icons into DIR/packaging/icons, writes tools/artgen/level_sample_counts.csv and the UI sprite table in tools/artgen/README.md,
// and the level and UI contact sheets into --sheets (default /tmp/art; "" skips them). Output is the same on every run: all randomness is seeded.

#include "AppIcon.h"
#include "LevelArt.h"
#include "SpriteArt.h"
#include "UiArt.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#ifndef TREVO_SOURCE_DIR
#define TREVO_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
  std::string root = TREVO_SOURCE_DIR, sheets = "/tmp/art", only;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--root" || a == "--sheets" || a == "--only") && i + 1 < argc) {
      (a == "--root" ? root : a == "--sheets" ? sheets : only) = argv[++i];
    } else {
      std::fprintf(stderr, "usage: artgen [--root DIR] [--sheets DIR] [--only levels|sprites|ui|icons]\n");
      return 2;
    }
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    std::fprintf(stderr, "artgen: SDL2_image has no PNG support: %s\n", IMG_GetError());
    return 1;
  }
  const std::string gm = root + "/assets/Assets/GM";
  bool ok = true;

  if (only.empty() || only == "levels") {
    const auto results = artgen::MakeLevelPictures(gm + "/Gameplay/Res/Image/Levels", sheets);
    const std::string csvPath = root + "/tools/artgen/level_sample_counts.csv";
    std::ofstream csv(csvPath, std::ios::trunc);
    if (!csv) {
      std::fprintf(stderr, "artgen: cannot write '%s'\n", csvPath.c_str());
      ok = false;
    }
    csv << "Level,LevelImgName,Motif,OpaqueSamples\n";
    std::printf("level  picture   motif        samples (target)\n");
    for (const auto& r : results) {
      ok = ok && r.ok;
      csv << r.level << ',' << r.name << ',' << r.motif << ',' << r.samples << '\n';
      std::printf("%5d  %s  %-11s  %4d (%d)\n", r.level, r.name.c_str(), r.motif.c_str(), r.samples,
                  artgen::TargetSamples(r.level));
    }
  }
  if (only.empty() || only == "sprites") ok = artgen::MakeGameplaySprites(gm + "/Gameplay/Res/Sprites") && ok;
  if (only.empty() || only == "ui")
    ok = artgen::MakeUiSprites(gm + "/UI/UISprites", root + "/tools/artgen/README.md", sheets) && ok;
  if (only.empty() || only == "icons") ok = artgen::MakeAppIcons(root + "/packaging/icons") && ok;

  IMG_Quit();
  if (!ok) std::fprintf(stderr, "artgen: some files could not be written (see above)\n");
  return ok ? 0 : 1;
}
