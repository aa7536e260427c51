#pragma once

#include "tools/levelgen/CellGrid.h"
#include "tools/levelgen/CompiledLevel.h"
#include "tools/levelgen/LevelLayout.h"

// Compiles a layout: brushes from the solid cells, a tree whose leaves are boxes of cells of one
// zone (or all solid), faces on every boundary between solid and empty, the decorations, doors
// as models of their own, cluster visibility by sight lines, baked lightmaps and the entities.
CompiledLevel CompileLevel(const LevelLayout& layout);

// Steps of the compiler, one file each.
struct BrushBoxes {
  std::vector<Box> boxes;
  std::vector<int> textures;
  std::vector<int> cellBrush;  // solid cell -> brush, -1 for empty cells
};
BrushBoxes MakeBrushes(const LevelLayout& layout, const CellGrid& grid);
int AddPlane(CompiledLevel& level, int axis, float sign, float distance);
void AddBrushes(CompiledLevel& level, const BrushBoxes& brushes);
// Returns the leaf of every cell.
std::vector<int> BuildTree(CompiledLevel& level, const CellGrid& grid, const BrushBoxes& brushes);
void ComputeVisibility(CompiledLevel& level, const LevelLayout& layout, const CellGrid& grid);
// World faces, decorations and door models; fills the leaf faces and the models.
void BuildFaces(CompiledLevel& level, const LevelLayout& layout, const CellGrid& grid,
                const BrushBoxes& brushes, const std::vector<int>& cellLeaf);
std::string MakeEntityText(const LevelLayout& layout);
void MakeLightVolumes(CompiledLevel& level, const LevelLayout& layout);
