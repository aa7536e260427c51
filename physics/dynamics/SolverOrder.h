#pragma once

// The order in which the solver's sweeps take the rows of a large island. Sequential takes them
// one after another as the island lists them, the same on any number of threads. Coloured groups
// the rows so that no two rows of a group act on the same movable body and takes the groups in a
// fixed order, each group's rows side by side on the world's threads: different results from the
// sequential order's, but the same on any number of threads.
enum class SolverOrder { Sequential, Coloured };
