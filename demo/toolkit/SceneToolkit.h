#pragma once

#include <vector>

#include "demo/builders/Picking.h"
#include "platform/Keyboard.h"

class Camera;
class Drawable;
class IndexedVertexArray;
class RigidBody;
class Texture;

// The pieces every demo scene is built from, beyond the physics builders of demo/builders.

// While it lives, what is drawn is placed by a 4x4 matrix of the renderer's convention (pushed
// and multiplied onto the world matrix, popped at the end).
class MatrixScope {
 public:
  explicit MatrixScope(const float matrix[16]);
  explicit MatrixScope(const RigidBody& body);
  ~MatrixScope();
  MatrixScope(const MatrixScope&) = delete;
  MatrixScope& operator=(const MatrixScope&) = delete;
};

// Draws the mesh placed by the matrix.
void DrawWithMatrix(const float matrix[16], Drawable& mesh);
// The same with the body's placement.
void DrawBody(const RigidBody& body, Drawable& mesh);

// Draws the body's mesh with the texture as a sphere map (environment mapping on texture stage
// 0), in the engine's default material with the given diffuse colour and a faint glow: the
// shiny balls of the scenes.
void DrawSphereMappedBody(const RigidBody& body, Drawable& mesh, Texture& environmentMap,
                          const float color[3]);

// A box of the given full sizes centred on the origin, with normals and texture coordinates
// repeating tileX, tileY, tileZ times across its faces (negative counts mirror the texture),
// built into its buffers.
void BuildTexturedBox(IndexedVertexArray& mesh, float sizeX, float sizeY, float sizeZ, float tileX,
                      float tileY, float tileZ);

// The cursor's ray from the renderer, with the eye and forward vector of the scene's camera copy.
PickView CursorPickView(const Camera& sceneCamera);
// Picking while the left button is held, from the cursor and the scene's camera copy; the
// caller clears the pick when the button is up.
void PickBody(PickState& state, const Camera& sceneCamera, const std::vector<RigidBody*>& bodies,
              const PickRule& rule);
// Picks while the left button is held (PickBody) and drops the pick as soon as it is up.
void PickWhileHeld(PickState& state, const Camera& sceneCamera,
                   const std::vector<RigidBody*>& bodies, const PickRule& rule);
// The line from the held body to its drag target, drawn after the scene's objects.
void DrawPickLine(const PickState& state, const std::vector<RigidBody*>& bodies);
// A line between two points, as the pick line is drawn.
void DrawLine(const Vec3& from, const Vec3& to);

// A scene's overlay text line: y in pixels from the bottom, printed at x = 10.
struct InstructionLine {
  int y;
  const char* text;
};
void DrawInstructionLines(const std::vector<InstructionLine>& lines);
constexpr int kInstructionX = 10;

// Keys of the frame's input record (the scene host's), counted only while the main window is
// active: held when down, released when up.
bool IsKeyHeldActive(platform::Key key);
bool IsKeyReleasedActive(platform::Key key);
bool IsLeftButtonHeld();
