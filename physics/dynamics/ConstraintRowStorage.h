#pragma once

// The per-row arrays of a constraint with a fixed number of rows, held inside the constraint so
// that a pooled constraint needs no further allocation. J and B hold six values per
// row, one row after the other, so that packing a row copies two runs of six.
template <int Rows>
struct ConstraintRowStorage {
  float j1[Rows * 6] = {};
  float j2[Rows * 6] = {};
  float target[Rows] = {};
  float b1[Rows * 6] = {};
  float b2[Rows * 6] = {};
  float rhs[Rows] = {};
  float lambda[Rows] = {};
};
