// Linked into every test program: the environment a test depends on is set here, before any test
// runs, so a test program passes the same whether started by CTest, by hand or from another
// directory.

#include <cstdlib>

namespace {

// Music always goes to SDL's silent driver: on a machine without a sound card the real driver
// fails to open, and the sound subsystem then logs a line the tests of the log do not expect.
// Tests of that fallback choose their own driver.
const bool g_SilentAudio = [] { return setenv("SDL_AUDIODRIVER", "dummy", 1) == 0; }();

}  // namespace
