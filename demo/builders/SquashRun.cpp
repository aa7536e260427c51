/*
 * Throws random shapes into a loaded level at fixed frames and counts those that end up outside
 * its bounds. The constructor loads the map and turns its polygons into the level body's mesh;
 * ApplyInputs then adds a throw at a time, and the figures are read from the bodies still alive.
 * Shape and direction depend only on the frame number and the throw count, so a run repeats.
 */
#include "demo/builders/SquashRun.h"

#include <cmath>
#include <filesystem>

#include "level/BspMap.h"
#include "physics/collision/MeshGeometry.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "render/VertexArray.h"

namespace {

constexpr float kTurnPerThrow = 0.7f;
constexpr std::uint32_t kFrameMs = 10;

}  // namespace

const char* FindGeneratedLevel() {
  std::error_code error;
  // The error_code overload does not throw; a failed lookup counts as a missing file and gives the
  // fallback path, which is not checked itself.
  return std::filesystem::exists("maps/level.bsp", error) ? "maps/level.bsp" : "run/maps/level.bsp";
}

SquashRun::SquashRun() : ScriptedRun(scene_worlds::kSquash), m_Map(std::make_unique<BspMap>()) {
  // The map has to be loaded before AddSquashLevel, which calls the lambda at once to copy the
  // map's polygons into the mesh.
  m_Map->Load(FindGeneratedLevel());
  m_Mesh.reset(CreateTriangleMesh());
  m_Level = AddSquashLevel(World(), *m_Mesh,
                           [this](MeshGeometry& mesh) { m_Map->AddPolygonsToMesh(mesh); });
}

SquashRun::~SquashRun() {
  // The world outlives this object's members; the level body must not outlive its mesh.
  World().m_Bodies.DestroyBody(m_Level);
}

void SquashRun::ApplyInputs(int frame) {
  // With the default 3000 frames, throws fall on frames 50, 100 and so on to 2950, 59 in all.
  if (frame == 0 || frame % kThrowEvery != 0) return;
  m_Shapes.MakeRoom(World());
  // The first throw has yaw 0 and flies along -z; the next is turned by 0.7 radians.
  const float yaw = kTurnPerThrow * m_Thrown++;
  const Vector3& eye = m_Map->m_StartLocations.front();
  // The seed is the scripted time, so frame 50 draws its shape from 500 ms.
  const SquashShape shape = ChooseSquashShape(std::uint32_t(frame) * kFrameMs);
  m_Shapes.Add(ThrowSquashShape(World(), shape, {eye.x, eye.y, eye.z},
                                {std::sin(yaw), 0.0f, -std::cos(yaw)}, {0, 1, 0})
                   .body);
}

int SquashRun::Size() const {
  return int(m_Shapes.Bodies().size());
}

int SquashRun::CountOutside() const {
  const BspModel& level = m_Map->m_Models.front();
  int outside = 0;
  for (const RigidBody* body : m_Shapes.Bodies()) {
    float p[3];
    body->GetPosition(p[0], p[1], p[2]);
    for (int a = 0; a < 3; ++a) {
      // Written as a negated inside test so that a NaN coordinate also counts as outside; the
      // break counts a body once however many axes fail.
      if (!(p[a] >= level.m_Mins[a] && p[a] <= level.m_Maxs[a])) {
        ++outside;
        break;
      }
    }
  }
  return outside;
}

std::vector<std::pair<std::string, double>> SquashRun::Figures() const {
  return {{"thrown", m_Thrown}, {"outside_level", CountOutside()}};
}
