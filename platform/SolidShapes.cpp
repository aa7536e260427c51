/*
 * Draws boxes, spheres and teapots through OpenGL display lists held in process-wide maps, one map
 * per shape, keyed by size. Each draw function hands its map, key and builder to DrawCached, which
 * runs the builder only on a miss and then calls the list. The maps do not record which context
 * made a list, so ReleaseSolidShapes has to run while that context is still current for the lists
 * to be deleted.
 */
#include "platform/SolidShapes.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <map>
#include <tuple>

#include "platform/SolidShapesTeapot.h"

namespace platform {
namespace {

using BoxSize = std::tuple<float, float, float>;

std::map<BoxSize, GLuint>& BoxLists() {
  static std::map<BoxSize, GLuint> lists;
  return lists;
}
std::map<float, GLuint>& SphereLists() {
  static std::map<float, GLuint> lists;
  return lists;
}
std::map<float, GLuint>& TeapotLists() {
  static std::map<float, GLuint> lists;
  return lists;
}

// Replays the list cached under key, compiling it with build() the first time.
template <typename Key, typename Build>
void DrawCached(std::map<Key, GLuint>& lists, const Key& key, Build build) {
  auto found = lists.find(key);
  if (found == lists.end()) {
    // GL_COMPILE records without drawing, so the first use and later ones both draw through the
    // glCallList below.
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    build();
    glEndList();
    found = lists.emplace(key, list).first;
  }
  glCallList(found->second);
}

void BuildBox(float width, float height, float depth) {
  // Half extents centre the box on the origin: a width of 2 puts x at -1 and 1.
  const float x = width * 0.5f, y = height * 0.5f, z = depth * 0.5f;
  struct Face {
    float normal[3];
    float corners[4][3];
  };
  // Each face counter-clockwise seen from outside.
  const std::array<Face, 6> faces = {{
      {{0, 0, 1}, {{-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}}},
      {{0, 0, -1}, {{x, -y, -z}, {-x, -y, -z}, {-x, y, -z}, {x, y, -z}}},
      {{1, 0, 0}, {{x, -y, z}, {x, -y, -z}, {x, y, -z}, {x, y, z}}},
      {{-1, 0, 0}, {{-x, -y, -z}, {-x, -y, z}, {-x, y, z}, {-x, y, -z}}},
      {{0, 1, 0}, {{-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z}}},
      {{0, -1, 0}, {{-x, -y, -z}, {x, -y, -z}, {x, -y, z}, {-x, -y, z}}},
  }};
  glBegin(GL_QUADS);
  for (const Face& face : faces) {
    glNormal3fv(face.normal);
    for (const auto& corner : face.corners) glVertex3fv(corner);
  }
  glEnd();
}

void BuildSphere(float radius) {
  GLUquadric* quadric = gluNewQuadric();
  gluQuadricDrawStyle(quadric, GLU_FILL);
  gluQuadricNormals(quadric, GLU_SMOOTH);
  gluSphere(quadric, radius, 16, 16);
  gluDeleteQuadric(quadric);
}

void BuildTeapot(float size) {
  glBegin(GL_TRIANGLES);
  // A grid of 8 gives 8 x 8 x 2 = 128 triangles per patch, 4096 over the teapot's 32 patches; that
  // cost is paid once per cached size.
  for (const TeapotTriangle& triangle : TessellateTeapot(size, 8)) {
    for (const TeapotVertex& vertex : triangle) {
      glNormal3fv(vertex.normal);
      glVertex3fv(vertex.position);
    }
  }
  glEnd();
}

template <typename Key>
void DeleteLists(std::map<Key, GLuint>& lists, bool contextCurrent) {
  // The names are dropped either way, so a later draw compiles afresh instead of calling a list
  // from a lost context.
  if (contextCurrent) {
    for (const auto& entry : lists) glDeleteLists(entry.second, 1);
  }
  lists.clear();
}

}  // namespace

void DrawSolidBox(float width, float height, float depth) {
  DrawCached(BoxLists(), BoxSize(width, height, depth), [&] { BuildBox(width, height, depth); });
}

void DrawSolidSphere(float radius) {
  DrawCached(SphereLists(), radius, [&] { BuildSphere(radius); });
}

void DrawSolidTeapot(float size) {
  DrawCached(TeapotLists(), size, [&] { BuildTeapot(size); });
}

void ReleaseSolidShapes() {
  // A null version string is taken to mean that no context is current.
  const bool contextCurrent = glGetString(GL_VERSION) != nullptr;
  DeleteLists(BoxLists(), contextCurrent);
  DeleteLists(SphereLists(), contextCurrent);
  DeleteLists(TeapotLists(), contextCurrent);
}

}  // namespace platform
