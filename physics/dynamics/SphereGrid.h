#pragma once

#include <cstdint>
#include <vector>

#include "physics/dynamics/Vec3.h"

class RigidBody;

// A spatial hash of the bodies' bounding spheres, rebuilt before every pair search, so that each
// body meets only the bodies near it instead of every body of the world. Bodies far larger than
// the typical one, bodies too far out for the grid and bodies with a non-finite sphere are kept
// in a short list of their own and offered to every body; so are the bodies the caller marks as
// unbounded. The grid's cells are wide enough that every pair whose spheres overlap, even when
// widened by MayTouch's tolerance, is offered.
//
// The bodies of a cell are stored together, in body-vector order, with a copy of what the pair
// tests read first, so that offering a cell is one walk through a short array instead of a visit
// to every body's own record.
class SphereGrid {
 public:
  struct Member {
    Vec3 position;
    float radius;
    int index;  // in the body vector
    bool asleep;
    bool unbounded;  // marked by the caller, or with a non-finite sphere
    bool outside;    // kept out of the cells and offered to every body
  };

  // isUnbounded may be null; bodies it accepts are offered to every body.
  void Build(const std::vector<RigidBody*>& bodies, bool (*isUnbounded)(const RigidBody*));

  const Member& MemberOf(int i) const { return m_ByIndex[i]; }
  // Calls visit(member) for every body: those in the cells cell after cell, in the order of the
  // cells' keys, then those outside.
  template <typename Visit>
  void ForEachMemberCellByCell(Visit&& visit) const {
    for (const Member& member : m_Members) visit(member);
    for (const Member& member : m_Outside) visit(member);
  }
  // The members offered to every body, in body-vector order.
  const std::vector<Member>& GetOutside() const { return m_Outside; }

  // Calls visit(first, last) for runs of members, in no particular order, that together hold
  // once every body that may overlap body i and stands before position below in the body
  // vector, among others: the caller must still pass over i itself, the bodies at or past below
  // and whatever bodies it does not want. Handing out whole runs lets the caller filter a run's
  // members without a branch per member, where stopping at below in each cell cost a
  // mispredicted exit per cell.
  template <typename Visit>
  void ForEachNearRun(int i, int below, Visit&& visit) const;

  // Bounding-sphere test widened to absorb the rounding of shape positions, for callers that
  // must offer every pair whose shapes' own sphere tests could pass.
  static bool MayTouch(const Member& p, const Member& q);

 private:
  static constexpr std::uint64_t kEmptyKey = ~std::uint64_t{0};
  static constexpr int kOutside = -1;

  struct Slot {
    std::uint64_t key;
    int cell;
  };
  // The members first .. end - 1 of m_Members: those of the occupied cells of one row of a
  // block, which lie together as a row's cells are consecutive in the key order.
  struct MemberRun {
    int first;
    int end;
  };

  float ChooseCellSize(const std::vector<RigidBody*>& bodies);
  // The cell key of a body in the grid; false for a body kept in the outside list.
  bool KeyOf(const RigidBody* body, bool unbounded, std::uint64_t& key) const;
  int FindOrAddCell(std::uint64_t key);
  // Renumbers the cells in the order of their keys.
  void SortCellsByKey();
  void SortMembersByCell();
  void FindNeighbourRows();

  float m_CellSize = 1.0f;
  float m_InvCellSize = 1.0f;
  float m_LargeRadius = 0.0f;         // spheres above this stay out of the grid
  std::vector<Member> m_ByIndex;      // every body, in body-vector order
  std::vector<int> m_CellOfBody;      // per body: its cell, or kOutside
  std::vector<std::uint64_t> m_Keys;  // per cell: its key, ascending once the grid is built
  std::vector<Member> m_Members;      // the grid's bodies, cell after cell
  std::vector<int> m_CellStart;       // cell c holds m_Members[m_CellStart[c] .. [c + 1])
  std::vector<int> m_RowStart;        // cell c's block: m_Rows[m_RowStart[c] .. [c + 1])
  std::vector<MemberRun> m_Rows;      // the occupied rows of each cell's 3 x 3 x 3 block
  std::vector<Slot> m_ByKey;          // scratch: the cells sorted by key
  std::vector<int> m_Fill;            // scratch: renumbering and the counting sort's cursors
  std::vector<Member> m_Outside;      // bodies offered to everyone, in body-vector order
  std::vector<Slot> m_Slots;          // open-addressed cells, size a power of two
  std::vector<float> m_Radii;         // scratch for the typical radius
};

template <typename Visit>
void SphereGrid::ForEachNearRun(int i, int below, Visit&& visit) const {
  const Member* members = m_Members.data();
  const int cell = m_CellOfBody[i];
  if (cell == kOutside) {
    visit(m_ByIndex.data(), m_ByIndex.data() + below);
    return;
  }
  for (int r = m_RowStart[cell]; r < m_RowStart[cell + 1]; ++r) {
    visit(members + m_Rows[r].first, members + m_Rows[r].end);
  }
  visit(m_Outside.data(), m_Outside.data() + m_Outside.size());
}
