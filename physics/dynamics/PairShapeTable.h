#pragma once

#include <vector>

#include "physics/collision/PlacedShape.h"

class BodyShape;
class RigidBody;

// The pair search meets a body once for every partner it has, and the partners lie anywhere in
// memory: choosing a partner's shape tests through its body means its body record, its shape
// list and each shape's geometry, cold lines read one after another. Once per step this table
// copies what the loops read to choose the tests, and what the box, sphere and plane tests read
// of each shape, into one array in body-vector order, so that a partner costs two lines of the
// table, which can be fetched early.
class PairShapeTable {
 public:
  // Aligned so that an entry never straddles more lines than its size needs.
  struct alignas(32) Entry {
    PlacedShape placed;
    bool onImmovableBody;
  };

  void Build(const std::vector<RigidBody*>& bodies);

  // Body i's shapes from its last to its first, the order in which the loops test them.
  const Entry* ShapesBegin(int i) const { return m_Entries.data() + m_Bodies[i].first; }
  const Entry* ShapesEnd(int i) const { return m_Entries.data() + m_Bodies[i].end; }
  // The same shapes' own records, which a contact reads once a test has found points.
  BodyShape* const* RecordsBegin(int i) const { return m_Records.data() + m_Bodies[i].first; }
  BodyShape* const* RecordsEnd(int i) const { return m_Records.data() + m_Bodies[i].end; }
  // Contacts between two bodies this close to sleep are kept until the pair is tested again.
  bool IsNearSleep(int i) const { return m_Bodies[i].nearSleep; }
  // Every shape of body i is a box or a sphere, the kinds the slab test of grounds and walls
  // stands in for.
  bool HasBoxesAndSpheresOnly(int i) const { return m_Bodies[i].boxesAndSpheresOnly; }

 private:
  struct BodyRow {
    int first;
    int end;
    bool nearSleep;
    bool boxesAndSpheresOnly;
  };

  std::vector<Entry> m_Entries;  // every body's shapes, body after body
  // The entries' records again, packed eight to a line, so that the records can be fetched ahead
  // of a pair's test without waiting for its entries to arrive.
  std::vector<BodyShape*> m_Records;
  std::vector<BodyRow> m_Bodies;
};
