/*
 * Runs the compile steps in dependency order: textures keep the order of kLevelTextures, whose
 * index the brushes store, BuildTree supplies the leaf numbers BuildFaces needs, and
 * MakeLightVolumes follows BuildFaces because it reads the world model.
 */
#include "tools/levelgen/LevelCompiler.h"

#include <cstring>

CompiledLevel CompileLevel(const LevelLayout& layout) {
  CompiledLevel level;
  level.entities = MakeEntityText(layout);
  for (const LevelTextureInfo& info : kLevelTextures) {
    BspTextureRecord record{};
    // Copying one byte less than the limit into a zeroed record cuts long names but keeps them
    // terminated.
    std::strncpy(record.m_Name, info.name, kBspNameLength - 1);
    record.m_Contents = info.contents;
    level.textures.push_back(record);
  }
  const CellGrid grid(layout);
  const BrushBoxes brushes = MakeBrushes(layout, grid);
  AddBrushes(level, brushes);
  const std::vector<int> cellLeaf = BuildTree(level, grid, brushes);
  BuildFaces(level, layout, grid, brushes, cellLeaf);
  ComputeVisibility(level, layout, grid);
  BspEffect effect{};
  std::strncpy(effect.m_Name, "textures/pellix/fog_courtyard", kBspNameLength - 1);
  effect.m_Brush = 0;
  effect.m_Unknown = 5;
  level.effects.push_back(effect);
  MakeLightVolumes(level, layout);
  return level;
}
