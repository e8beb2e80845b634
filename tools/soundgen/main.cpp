// soundgen [--root DIR]
// Synthesises the game's sound effects (16-bit mono WAV, 44.1 kHz) into
// DIR/assets/Assets/GM/UI/UISounds and the two music loops into DIR/assets/Assets/GM/Audio/Music
// as MP3 (WAV encoded by the `lame` encoder with fixed settings). DIR defaults to the source
// tree. Output is the same on every run: every noise source is seeded.

#include "Effects.h"
#include "Music.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#ifndef TREVO_SOURCE_DIR
#define TREVO_SOURCE_DIR "."
#endif

namespace {

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool HaveLame() { return std::system("lame --version >/dev/null 2>&1") == 0; }

bool EncodeMp3(const std::string& wav, const std::string& mp3) {
  // Fixed settings so the output is reproducible: constant 96 kbit/s, no ReplayGain scan.
  const std::string cmd = "lame --quiet --noreplaygain -b 96 " + Quote(wav) + " " + Quote(mp3);
  if (std::system(cmd.c_str()) != 0) {
    std::fprintf(stderr, "soundgen: lame failed on '%s'\n", wav.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root = TREVO_SOURCE_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--root" && i + 1 < argc) {
      root = argv[++i];
    } else {
      std::fprintf(stderr, "usage: soundgen [--root DIR]\n");
      return 2;
    }
  }
  const std::string gm = root + "/assets/Assets/GM";
  bool ok = true;

  for (const soundgen::Effect& e : soundgen::MakeEffects()) {
    const std::string file = gm + "/UI/UISounds/" + e.name + ".wav";
    const bool written = soundgen::WriteWav(file, e.samples);
    ok = ok && written;
    std::printf("%-14s %5.2f s  peak %.2f  %s\n", e.name.c_str(), static_cast<double>(e.samples.size()) / soundgen::kRate,
                static_cast<double>(soundgen::Peak(e.samples)), written ? "ok" : "FAILED");
  }

  if (!HaveLame()) {
    std::fprintf(stderr,
                 "soundgen: the MP3 encoder 'lame' is not installed, so the music was NOT written.\n"
                 "          Install it (Debian: apt-get install -y lame) and run soundgen again.\n");
    return 1;
  }
  std::error_code ec;
  const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec) / "trevo-soundgen";
  std::filesystem::create_directories(tmp, ec);
  std::filesystem::create_directories(gm + "/Audio/Music", ec);
  const struct {
    const char* name;
    soundgen::Track (*make)();
  } tracks[] = {{"hall_bgm", soundgen::MakeHallMusic}, {"battle_bgm", soundgen::MakeBattleMusic}};
  for (const auto& t : tracks) {
    const soundgen::Track track = t.make();
    const std::string wav = (tmp / (std::string(t.name) + ".wav")).string();
    const std::string mp3 = gm + "/Audio/Music/" + t.name + ".mp3";
    const bool done = soundgen::WriteWav(wav, track.left, &track.right) && EncodeMp3(wav, mp3);
    std::filesystem::remove(wav, ec);
    ok = ok && done;
    std::printf("%-14s %5.2f s  %s\n", t.name, static_cast<double>(track.seconds), done ? "ok" : "FAILED");
  }
  return ok ? 0 : 1;
}
