// The debug views drawn through both renderers, probed pixel by pixel, and their cost when off.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "demo/DebugViewDrawing.h"
#include "demo/DebugViewMenu.h"
#include "demo/SceneHost.h"
#include "demo/WorldWatch.h"
#include "demo/builders/DebugViewGeometry.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "physics/dynamics/WorldView.h"
#include "render/Camera.h"
#include "render/DirectXTestWindow.h"
#include "render/OpenGLTestWindow.h"
#include "render/ResourceFactory.h"
#include "render/Texture.h"
#include "render/VertexBuffer.h"

namespace {

// Simulated time per step: Step(1) advances a world by 0.01 and Step(300) by 3.
constexpr float kStep = 0.01f;

// Small worlds with one thing each view shows, and where it shows.
class ViewWorld {
 public:
  ViewWorld() {
    m_World.SetGravity(0.0f, -9.8f, 0.0f);
    // Contacts and islands are read from the record of a step, so it must be on before the first
    // Step call.
    m_World.EnableStepRecord();
  }

  RigidBody* AddBox(float size, float x, float y, float z, float mass = 1.0f) {
    RigidBody* body = m_World.m_Bodies.CreateBody();
    body->AddBox(mass, size, size, size);
    body->SetPosition(x, y, z);
    return body;
  }
  // A cube of side 20 centred at y = -10 has its top face at y = 0, the level the boxes below are
  // placed against.
  void AddFloor() { AddBox(20.0f, 0.0f, -10.0f, 0.0f, -1.0f); }
  void Step(int steps) {
    for (int i = 0; i < steps; ++i) m_World.Step(kStep);
  }

  PhysicsWorld m_World;
};

struct ViewCase {
  const char* name;
  unsigned view;
  // Builds the world and returns the point where the view draws its colour.
  Vec3 (*build)(ViewWorld& world);
  DebugColor color;
};

// Defined ahead of kViewCases, whose initialiser copies it; objects in one source file are
// initialised in order of definition.
const DebugColor kDimmedBody{debug_colors::kUncoloredBody.r * debug_colors::kSleepDimming,
                             debug_colors::kUncoloredBody.g* debug_colors::kSleepDimming,
                             debug_colors::kUncoloredBody.b* debug_colors::kSleepDimming};

const ViewCase kViewCases[] = {
    {"Contacts", kDebugContacts,
     [](ViewWorld& w) {
       w.AddFloor();
       // Half of the unit box's height is 0.5, so a centre at 0.49 sinks it 0.01 into the floor
       // and the single step finds a contact.
       w.AddBox(1.0f, 0.0f, 0.49f, 0.0f);
       w.Step(1);
       // If the step recorded no contact, at(0) throws and the test fails here instead of reading
       // past the end.
       return WorldView(w.m_World).GetContacts().at(0).point;
     },
     debug_colors::kContact},
    {"Bounds", kDebugBounds,
     [](ViewWorld& w) {
       RigidBody* ball = w.m_World.m_Bodies.CreateBody();
       ball->AddSphere(1.0f, 1.5f);
       return Vec3(0.0f, 1.5f, 0.0f);  // the top of the circle about the z axis
     },
     debug_colors::kBounds},
    {"Islands", kDebugIslands,
     [](ViewWorld& w) {
       w.AddFloor();
       w.AddBox(1.0f, 0.0f, 0.49f, 0.0f);
       w.Step(1);
       return Vec3(0.0f, 0.49f, 0.0f);
     },
     IslandColor(0)},
    {"Sleep", kDebugSleep,
     [](ViewWorld& w) {
       w.AddFloor();
       RigidBody* box = w.AddBox(1.0f, 0.0f, 0.5f, 0.0f);
       // The box starts exactly at rest on the floor, and 300 steps give it time to fall asleep.
       // Its position is read afterwards, in case it settled a little.
       w.Step(300);
       return box->m_Position;
     },
     kDimmedBody},
    {"Joints", kDebugJoints,
     [](ViewWorld& w) {
       // The inner faces lie at x = -0.1 and x = 0.1, so the hinge's anchor at x = 0 sits in the
       // gap, not inside a box.
       RigidBody* left = w.AddBox(1.0f, -0.6f, 5.0f, 0.0f);
       RigidBody* right = w.AddBox(1.0f, 0.6f, 5.0f, 0.0f);
       w.m_World.m_Solver.CreateHingeJoint(left, right, 0.0f, 5.0f, 0.0f, 1.0f, 1.0f, 0.0f);
       return Vec3(0.0f, 5.0f, 0.0f);
     },
     debug_colors::kJointAnchor},
};

// The base class is the window under test, so each test body runs once per renderer. Inherited
// members need this-> because the base depends on the template parameter.
template <class Window>
class DebugViewDrawingTest : public Window {
 protected:
  void SetUp() override {
    Window::SetUp();
    this->StartRenderer();
  }

  // A black frame seen from 10 units along +z, looking at the target in the middle.
  void LookAt(const Vec3& target) {
    g_Graphics->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    g_Graphics->Clear();
    Camera camera;
    // Only z is offset and all three angles are zero, so the target projects onto the middle pixel
    // that MiddleShows probes.
    camera.Set(target.x, target.y, target.z + 10.0f, 0.0f, 0.0f, 0.0f);
    camera.Apply();
  }

  // Some pixel within three of the middle has the colour.
  bool MiddleShows(const DebugColor& c) const {
    // Allowed difference per channel out of 255: a component of 0.5 becomes 127 and accepts 103 to
    // 151.
    constexpr int kTolerance = 24;
    // Scans a 7 by 7 square and stops at the first match, so thin lines may land slightly off
    // centre. A false result means that none of the 49 pixels matched.
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        const auto p = this->PixelAt(this->kWidth / 2 + dx, this->kHeight / 2 + dy);
        if (std::abs(p[0] - static_cast<int>(c.r * 255.0f)) <= kTolerance &&
            std::abs(p[1] - static_cast<int>(c.g * 255.0f)) <= kTolerance &&
            std::abs(p[2] - static_cast<int>(c.b * 255.0f)) <= kTolerance) {
          return true;
        }
      }
    }
    return false;
  }
};

using Renderers = ::testing::Types<OpenGLTestWindow, DirectXTestWindow>;
TYPED_TEST_SUITE(DebugViewDrawingTest, Renderers);

TYPED_TEST(DebugViewDrawingTest, EachViewDrawsItsColourWhereItsFeatureIs) {
  for (const ViewCase& c : kViewCases) {
    // A fresh world for each case keeps one view's bodies and contacts out of the next.
    ViewWorld world;
    const Vec3 feature = c.build(world);
    const DebugGeometry geometry = BuildDebugGeometry(WorldView(world.m_World), c.view);

    this->LookAt(feature);
    g_Graphics->BeginScene();
    DrawDebugGeometry(geometry);
    g_Graphics->EndScene();
    EXPECT_TRUE(this->MiddleShows(c.color)) << c.name;

    // Every other view leaves that colour out.
    this->LookAt(feature);
    g_Graphics->BeginScene();
    // Clearing the case's own bit leaves the remaining views on. LookAt has already wiped the
    // first drawing, which would otherwise still show the colour.
    DrawDebugGeometry(BuildDebugGeometry(WorldView(world.m_World), kAllDebugViews & ~c.view));
    g_Graphics->EndScene();
    EXPECT_FALSE(this->MiddleShows(c.color)) << c.name << " drawn by another view";
  }
}

// A factory that only counts: any draw of the views would have to make a buffer through it.
class CountingFactory : public ResourceFactory {
 public:
  std::unique_ptr<VertexBuffer> CreateVertexBuffer(const float*, int, int, int) override {
    ++m_Buffers;
    return nullptr;
  }
  std::unique_ptr<IndexBuffer> CreateIndexBuffer(const unsigned int*, int, int, int) override {
    ++m_Buffers;
    return nullptr;
  }
  std::unique_ptr<Texture> LoadTexture(const char*) override { return nullptr; }

  int m_Buffers = 0;
};

TEST(DebugViewCostTest, ViewsThatAreOffDrawNothingAndKeepNoRecord) {
  ASSERT_EQ(g_Graphics, nullptr) << "the views must not need a renderer to do nothing";
  SceneHost host;
  CountingFactory factory;
  ViewWorld world;
  world.AddFloor();
  world.AddBox(1.0f, 0.0f, 0.49f, 0.0f);

  SetDebugViews(0);
  host.Watch().Watch(world.m_World);
  // ViewWorld's constructor switched the record on, so a null here shows that Watch switched it
  // off.
  EXPECT_EQ(world.m_World.GetStepRecord(), nullptr) << "no view asks for the step record";
  world.Step(1);
  DrawDebugViews();
  EXPECT_EQ(factory.m_Buffers, 0);

  // Only the views that read a step switch the record on.
  const struct {
    // The bounds case follows two recorded ones, so the loop also checks that the record is
    // switched off again.
    unsigned views;
    bool recorded;
  } cases[] = {{kDebugContacts, true}, {kDebugIslands, true}, {kDebugBounds, false},
               {kDebugSleep, false},   {kDebugJoints, false}, {kAllDebugViews, true}};
  for (const auto& c : cases) {
    SetDebugViews(c.views);
    host.Watch().Watch(world.m_World);
    EXPECT_EQ(world.m_World.GetStepRecord() != nullptr, c.recorded) << c.views;
  }
  // The selected views outlive this test, so they are reset for later ones. Locals are destroyed
  // in reverse order, world before host, so the watch lets go of the world while it still exists.
  SetDebugViews(0);
  host.Watch().Forget();
}

}  // namespace
