// Linked into every test program: gives the tests the paths of the build and a headless SDL,
// whether they run through CTest or straight from the shell. Values already set win.
#include <cstdlib>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("TREVO_ASSET_ROOT", TREVO_TEST_ASSET_ROOT, 0);
    setenv("TREVO_SOURCE_DIR", TREVO_TEST_SOURCE_DIR, 0);
    setenv("TREVO_BINARY_DIR", TREVO_TEST_BINARY_DIR, 0);
  }
};

const TestEnvironment environment;

}  // namespace
