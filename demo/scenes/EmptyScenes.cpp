// Scenes 0 and 1: table entries whose callbacks do nothing, reached only by their commands.

#include "demo/SceneRegistry.h"

namespace {

// Two registrations, constructed during static initialisation, share one callback table and one
// set of world settings, so neither scene's callbacks build a world or draw.
void DoNothing(int) {}
void DoNothingTick(float, int, bool) {}
void DoNothingSetCamera(const Camera&) {}
void DoNothingOverlay() {}

// Slots are positional: init, shutdown, tick, input, camera, overlay; DoNothing fills the three
// that take only the mode.
constexpr DemoScene kEmptyCallbacks = {DoNothing, DoNothing,          DoNothingTick,
                                       DoNothing, DoNothingSetCamera, DoNothingOverlay};
constexpr SceneWorldSettings kNoWorld{0.0f, 0, SceneWorldSettings::Sleeping::kWorldDefault,
                                      WorldAdvance::kStep};

// Null where other scenes pass their variant variable: one command, one layout.
const SceneRegistration kScene0({0, "", "", {40001}, nullptr, "", kNoWorld, kEmptyCallbacks});
const SceneRegistration kScene1({1, "", "", {40002}, nullptr, "", kNoWorld, kEmptyCallbacks});

}  // namespace
