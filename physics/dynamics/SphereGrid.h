#pragma once

#include <cstdint>
#include <vector>

class RigidBody;

// A spatial hash of the bodies' bounding spheres, rebuilt before every pair search, so that each
// body meets only the bodies near it instead of every body of the world. Bodies far larger than
// the typical one, bodies too far out for the grid and bodies with a non-finite sphere are kept
// in a short list of their own and offered to every body; so are the bodies the caller marks as
// unbounded. The grid's cells are wide enough that every pair whose spheres overlap, even when
// widened by MayTouch's tolerance, is offered.
class SphereGrid {
 public:
  // isUnbounded may be null; bodies it accepts are offered to every body.
  void Build(const std::vector<RigidBody*>& bodies, bool (*isUnbounded)(const RigidBody*));

  // Appends the body-vector indices of the bodies that may overlap body i (i itself excluded),
  // in no particular order. Every index appears once.
  void GatherNear(int i, std::vector<int>& out) const;

  // True when body i was marked unbounded by the caller or has a non-finite sphere.
  bool IsUnbounded(int i) const { return m_Cell[i] == kUnboundedCell; }

  // Bounding-sphere test widened to absorb the rounding of shape positions, for callers that
  // must offer every pair whose shapes' own sphere tests could pass.
  static bool MayTouch(const RigidBody* p, const RigidBody* q);

 private:
  static constexpr std::uint64_t kLargeCell = ~std::uint64_t{0};
  static constexpr std::uint64_t kUnboundedCell = kLargeCell - 1;

  struct Slot {
    std::uint64_t key;
    int head;  // first body of the cell; the rest follow through m_Next
  };

  float ChooseCellSize(const std::vector<RigidBody*>& bodies);
  std::uint64_t CellOf(const RigidBody* body, bool unbounded) const;
  void Insert(std::uint64_t key, int index);
  int FindHead(std::uint64_t key) const;

  int m_Count = 0;
  float m_CellSize = 1.0f;
  float m_InvCellSize = 1.0f;
  float m_LargeRadius = 0.0f;         // spheres above this stay out of the grid
  std::vector<std::uint64_t> m_Cell;  // per body: its cell key, or one of the two list markers
  std::vector<int> m_Next;            // per body: the next body of its cell, or -1
  std::vector<int> m_Outside;         // bodies offered to everyone
  std::vector<Slot> m_Slots;          // open-addressed cells, size a power of two
  std::vector<float> m_Radii;         // scratch for the typical radius
};
