/*
 * Connects the demo scenes to the engine's global renderer and input records. The drawing helpers
 * place a mesh through a MatrixScope that lasts for one draw, and the picking helpers turn the
 * cursor into a PickView for UpdatePick. Within a frame, picking goes before DrawPickLine, because
 * the line is drawn from the index and target kept in the PickState.
 */
#include "demo/toolkit/SceneToolkit.h"

#include <array>

#include "demo/SceneHost.h"
#include "demo/builders/BodyMatrix.h"
#include "input/InputState.h"
#include "kernel/Kernel.h"
#include "physics/dynamics/RigidBody.h"
#include "render/Camera.h"
#include "render/Drawable.h"
#include "render/Font.h"
#include "render/GraphicsSubsystem.h"
#include "render/Material.h"
#include "render/Texture.h"
#include "render/VertexArray.h"

namespace {

Vec3 ToVec3(const Vector3& v) {
  return Vec3(v.x, v.y, v.z);
}

std::array<float, 16> BodyMatrixOf(const RigidBody& body) {
  std::array<float, 16> matrix;
  GetBodyMatrix(body, matrix.data());
  return matrix;
}

}  // namespace

// The push comes before the multiplication, so the destructor's pop brings back the matrix that
// was current before the scope.
MatrixScope::MatrixScope(const float matrix[16]) {
  Matrix4 placement;
  for (int i = 0; i < 16; ++i) placement.m[i] = matrix[i];
  g_Graphics->PushMatrix();
  g_Graphics->MultMatrix(placement);
}

// The temporary array lives until the delegated constructor returns, and that constructor copies
// the floats, so no pointer to it is kept.
MatrixScope::MatrixScope(const RigidBody& body) : MatrixScope(BodyMatrixOf(body).data()) {}

MatrixScope::~MatrixScope() {
  g_Graphics->PopMatrix();
}

void DrawWithMatrix(const float matrix[16], Drawable& mesh) {
  MatrixScope placement(matrix);
  mesh.Draw();
}

void DrawBody(const RigidBody& body, Drawable& mesh) {
  MatrixScope placement(body);
  mesh.Draw();
}

void DrawSphereMappedBody(const RigidBody& body, Drawable& mesh, Texture& environmentMap,
                          const float color[3]) {
  // Works on a copy, so the shared default material keeps its own colours; the default's alpha
  // values carry over.
  Material material = g_DefaultMaterial;
  material.m_Diffuse.r = color[0];
  material.m_Diffuse.g = color[1];
  material.m_Diffuse.b = color[2];
  material.m_Emissive = Color(0.2f, 0.2f, 0.2f, material.m_Emissive.a);
  g_Graphics->EnableEnvironmentMap();
  environmentMap.Bind();
  material.Apply();
  DrawBody(body, mesh);
  g_Graphics->DisableEnvironmentMap();
  environmentMap.Unbind();
}

PickView CursorPickView(const Camera& sceneCamera) {
  Vector3 origin, direction;
  g_Graphics->GetPickRay(g_InputState->m_MouseX, g_InputState->m_MouseY, origin, direction);
  PickView view;
  view.eye = ToVec3(sceneCamera.m_Eye);
  view.forward = ToVec3(sceneCamera.m_Forward);
  view.rayOrigin = ToVec3(origin);
  view.rayDirection = ToVec3(direction);
  return view;
}

void PickBody(PickState& state, const Camera& sceneCamera, const std::vector<RigidBody*>& bodies,
              const PickRule& rule) {
  UpdatePick(state, CursorPickView(sceneCamera), bodies, rule);
}

void PickWhileHeld(PickState& state, const Camera& sceneCamera,
                   const std::vector<RigidBody*>& bodies, const PickRule& rule) {
  if (IsLeftButtonHeld()) {
    PickBody(state, sceneCamera, bodies, rule);
  } else {
    // -1 means nothing is picked, which makes DrawPickLine return early.
    state.picked = -1;
  }
}

void DrawPickLine(const PickState& state, const std::vector<RigidBody*>& bodies) {
  // The index refers to the list used for picking, so the same list must be passed here. With 3
  // bodies, a picked value of 3 draws nothing.
  if (state.picked < 0 || state.picked >= static_cast<int>(bodies.size())) return;
  Vec3 from;
  bodies[state.picked]->GetPosition(from.x, from.y, from.z);
  DrawLine(from, state.target);
}

void DrawLine(const Vec3& from, const Vec3& to) {
  const float ends[2][3] = {{from.x, from.y, from.z}, {to.x, to.y, to.z}};
  VertexArray line;
  line.m_Format = kVertexPosition;
  line.m_Primitive = kLineList;
  line.AddVertex(ends[0]);
  line.AddVertex(ends[1]);
  line.Build();
  line.Draw();
}

void DrawInstructionLines(const std::vector<InstructionLine>& lines) {
  // Passing the text through "%s" prints a percent sign in it literally.
  for (const InstructionLine& line : lines) DrawText(kInstructionX, line.y, "%s", line.text);
}

bool IsKeyHeldActive(platform::Key key) {
  const FrameInput& input = g_SceneHost->Input();
  return input.windowActive && input.IsHeld(key);
}

// Not the negation of IsKeyHeldActive: while the window is inactive both return false.
bool IsKeyReleasedActive(platform::Key key) {
  const FrameInput& input = g_SceneHost->Input();
  return input.windowActive && !input.IsHeld(key);
}

bool IsLeftButtonHeld() {
  return g_InputState->m_LeftButton != 0;
}
