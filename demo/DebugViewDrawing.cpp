/*
 * Turns debug geometry built from the scene's physics world into coloured vertex arrays and draws
 * them in two passes, triangles then lines. DrawDebugViews leaves early when no view is on,
 * rendering is disabled or there is no world; DrawDebugGeometry changes the renderer's state
 * around the two passes.
 */
#include "demo/DebugViewDrawing.h"

#include <vector>

#include "demo/DebugViewMenu.h"
#include "demo/DemoState.h"
#include "demo/SceneHost.h"
#include "demo/builders/DebugViewGeometry.h"
#include "physics/dynamics/WorldView.h"
#include "render/GraphicsSubsystem.h"
#include "render/VertexArray.h"

namespace {

constexpr int kFloatsPerVertex = 6;

void DrawColored(const std::vector<float>& vertices, int primitive) {
  if (vertices.empty()) return;
  VertexArray array;
  array.m_Format = kVertexPosition | kVertexColor;
  array.m_Primitive = primitive;
  // Six floats make one vertex, so 12 floats give 2; the division drops an incomplete last vertex.
  const int count = static_cast<int>(vertices.size()) / kFloatsPerVertex;
  array.Reserve(count);
  for (int i = 0; i < count; ++i) array.AddVertex(vertices.data() + i * kFloatsPerVertex);
  array.Build();
  array.Draw();
}

}  // namespace

void DrawDebugViews() {
  const unsigned views = GetDebugViews();
  if (views == 0 || RenderingDisabled) return;
  const PhysicsWorld* world = g_SceneHost->Watch().GetWorld();
  if (world == nullptr) return;
  DrawDebugGeometry(BuildDebugGeometry(WorldView(*world), views));
}

void DrawDebugGeometry(const DebugGeometry& geometry) {
  if (geometry.IsEmpty()) return;
  g_Graphics->DisableLighting();
  g_Graphics->DisableTexturing();
  DrawColored(geometry.triangles, kTriangleList);
  g_Graphics->DisableDepthTest();
  DrawColored(geometry.lines, kLineList);
  g_Graphics->EnableDepthTest();
  // Restored from the menu options, not from the state found on entry.
  if (LightingEnabled) g_Graphics->EnableLighting();
  if (TexturingEnabled) g_Graphics->EnableTexturing();
}
