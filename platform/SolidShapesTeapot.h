#pragma once

#include <array>
#include <vector>

// The Newell teapot from its published Bezier patch data, tessellated into triangles.
namespace platform {

struct TeapotVertex {
  float position[3];
  float normal[3];
};
using TeapotTriangle = std::array<TeapotVertex, 3>;

// Triangles of the teapot of the given size (see DrawSolidTeapot), each patch split into
// grid x grid quads; counter-clockwise seen from outside with outward unit normals, y up.
std::vector<TeapotTriangle> TessellateTeapot(float size, int grid);

}  // namespace platform
