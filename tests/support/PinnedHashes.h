#pragma once

// State hashes pinned by the tests are the bits the optimised Release build reaches. The
// sanitizer build is compiled by another compiler with instrumented code, whose floating-point
// code ends some scenes' runs in other bits (chain and destruction among them) while every run
// stays repeatable there; a pin would only restate which compiler built the test.
#ifdef PELLIX_SANITIZED_BUILD
constexpr bool kPinnedHashesApply = false;
#else
constexpr bool kPinnedHashesApply = true;
#endif

constexpr const char* kPinnedHashesSkipReason =
    "hashes are pinned for the Release build; this build's floating-point code differs";
