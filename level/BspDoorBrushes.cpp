// The doors' brushes, solid where the doors are drawn.

#include "level/BspMap.h"

void BspMap::PlaceDoorBrushes() {
  m_Tree.m_DoorBrushes.clear();
  for (const auto& door : m_Doors) {
    const BspModel& model = m_Models[door->m_Model];
    if (!RangeFits(model.m_FirstBrush, model.m_BrushCount, m_Tree.m_Brushes.size())) continue;
    m_Tree.m_DoorBrushes.push_back({door->m_Offset, model.m_FirstBrush, model.m_BrushCount});
  }
}
