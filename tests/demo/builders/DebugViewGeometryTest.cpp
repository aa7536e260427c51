/*
 * Checks the lines and triangles that the debug views produce by reading the vertex data back. A
 * test sets up bodies, steps the world if it needs contacts, islands or sleep, builds the geometry
 * for a mask of views, and picks out vertices by colour to compare their places with the bodies.
 * Colour is the only link from a vertex to what it shows, so things told apart here need distinct
 * colours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "demo/builders/DebugViewGeometry.h"
#include "physics/PhysicsFixture.h"
#include "physics/dynamics/WorldView.h"

namespace {

// A vertex is six floats, position at 0 to 2 and colour at 3 to 5, so the pointer must be to the
// vertex's first float, not to its colour.
bool SameColor(const float* vertex, const DebugColor& c) {
  return std::fabs(vertex[3] - c.r) < 1e-5f && std::fabs(vertex[4] - c.g) < 1e-5f &&
         std::fabs(vertex[5] - c.b) < 1e-5f;
}

// The positions of the vertices of one colour.
std::vector<Vec3> VerticesOf(const std::vector<float>& vertices, const DebugColor& c) {
  std::vector<Vec3> found;
  // Walks whole vertices. Adding 6 to i, rather than subtracting 6 from the size, keeps an empty
  // list from wrapping round below zero.
  for (size_t i = 0; i + 6 <= vertices.size(); i += 6) {
    if (SameColor(&vertices[i], c))
      found.emplace_back(vertices[i], vertices[i + 1], vertices[i + 2]);
  }
  return found;
}

float Distance(const Vec3& a, const Vec3& b) {
  return std::sqrt(LengthSq(a - b));
}

float NearestDistance(const std::vector<Vec3>& points, const Vec3& to) {
  // With no points the result stays huge, so a check for a small distance fails instead of passing
  // on an empty list.
  float nearest = 1e30f;
  for (const Vec3& p : points) nearest = std::min(nearest, Distance(p, to));
  return nearest;
}

class DebugViewGeometryTest : public PhysicsFixture {
 protected:
  DebugViewGeometryTest() { m_World->EnableStepRecord(); }

  // Each call looks at the world afresh, so the result shows the state after the latest step.
  // Views are bits and combine with |.
  DebugGeometry Build(unsigned views) const {
    return BuildDebugGeometry(WorldView(*m_World), views);
  }

  // A hinge between two cubes in the air, touching nothing.
  void CreateHinge() {
    // Cubes of side 1 centred at x = -0.6 and 0.6 leave a gap of 0.2, with the hinge anchor in its
    // middle and the axis along z.
    RigidBody* left = CreateBox(1.0f, 1.0f, -0.6f, 5.0f, 0.0f);
    RigidBody* right = CreateBox(1.0f, 1.0f, 0.6f, 5.0f, 0.0f);
    m_World->m_Solver.CreateHingeJoint(left, right, 0.0f, 5.0f, 0.0f, 0.0f, 0.0f, 1.0f);
  }
};

// The world has bodies, a contact and a joint to show, so an empty result can come only from the
// empty mask.
TEST_F(DebugViewGeometryTest, NoViewsBuildNothing) {
  CreateFloor();
  CreateBox(1.0f, 1.0f, 0.0f, 0.49f, 0.0f);
  CreateHinge();
  StepN(1);
  EXPECT_TRUE(Build(0).IsEmpty());
}

// Each view alone shows only its own colours, and something of them, in a world that has every
// feature: contacts, an island, a sleeping stack and a joint.
struct SingleViewCase {
  const char* name;
  unsigned view;
  bool lines;
  bool triangles;
};

// The base already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class DebugViewSingleTest : public DebugViewGeometryTest,
                            public ::testing::WithParamInterface<SingleViewCase> {};

TEST_P(DebugViewSingleTest, DrawsOnlyWhatTheViewShows) {
  CreateFloor();
  CreateBox(1.0f, 1.0f, 0.0f, 0.5f, 0.0f);
  // The first box falls asleep before the others exist; made earlier, the second box would have
  // the same 300 steps to fall asleep in.
  StepN(300);  // asleep on the floor
  ASSERT_EQ(WorldView(*m_World).GetCounts().asleep, 1);
  CreateBox(1.0f, 1.0f, 5.0f, 0.49f, 0.0f);  // awake and touching the floor
  CreateHinge();
  StepN(1);

  const DebugGeometry geometry = Build(GetParam().view);
  EXPECT_EQ(!geometry.lines.empty(), GetParam().lines);
  EXPECT_EQ(!geometry.triangles.empty(), GetParam().triangles);
  const DebugGeometry all = Build(kAllDebugViews);
  // Both lists are added up because the views fill different ones; the full mask must yield more
  // than the single view.
  EXPECT_GT(all.lines.size() + all.triangles.size(),
            geometry.lines.size() + geometry.triangles.size());
}

INSTANTIATE_TEST_SUITE_P(Views, DebugViewSingleTest,
                         ::testing::Values(SingleViewCase{"Contacts", kDebugContacts, true, false},
                                           SingleViewCase{"Bounds", kDebugBounds, true, false},
                                           SingleViewCase{"Islands", kDebugIslands, false, true},
                                           SingleViewCase{"Sleep", kDebugSleep, false, true},
                                           SingleViewCase{"Joints", kDebugJoints, true, false}),
                         [](const ::testing::TestParamInfo<SingleViewCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(DebugViewGeometryTest, ContactsAreMarkedWhereTheyAreWithTheirNormals) {
  CreateFloor();
  // The box starts 0.01 into the floor, so one step is enough to give its four contacts.
  RigidBody* box = CreateBox(1.0f, 1.0f, 3.0f, 0.49f, 0.0f);
  StepN(1);
  const std::vector<ContactRecord>& contacts = WorldView(*m_World).GetContacts();
  ASSERT_EQ(contacts.size(), 4u);

  const std::vector<Vec3> marks = VerticesOf(Build(kDebugContacts).lines, debug_colors::kContact);
  for (const ContactRecord& contact : contacts) {
    // The cross's arms end a fixed share of the box's bounding radius from the point, and the
    // normal's line ends on the normal's side.
    const float radius = box->m_BoundRadius;
    EXPECT_LT(NearestDistance(marks, contact.point + Vec3(0.15f * radius, 0.0f, 0.0f)), 1e-4f);
    EXPECT_LT(NearestDistance(marks, contact.point + contact.normal * (0.6f * radius)), 1e-4f);
  }
}

TEST_F(DebugViewGeometryTest, BoundingSpheresCircleMovableBodiesOnly) {
  CreateFloor();
  RigidBody* ball = CreateSphere(1.0f, 0.7f, 2.0f, 3.0f, -1.0f);
  // No step is run: the circles need only the body's position and radius. Circles for the floor
  // would raise the count above 3 * 2 * 24 = 144, which is how the test sees that it has none.
  const std::vector<Vec3> circle = VerticesOf(Build(kDebugBounds).lines, debug_colors::kBounds);
  ASSERT_FALSE(circle.empty());
  for (const Vec3& p : circle) EXPECT_NEAR(Distance(p, ball->m_Position), 0.7f, 1e-4f);
  // Three circles, each of two ends a segment.
  EXPECT_EQ(circle.size(), 3u * 2u * 24u);
}

TEST_F(DebugViewGeometryTest, IslandsGetOneColourEachAndSleepingBodiesAreDimmed) {
  CreateFloor();
  RigidBody* resting = CreateBox(1.0f, 1.0f, 0.0f, 0.5f, 0.0f);
  // The stack is added only after the single box sleeps, and ten units away, so that the two stay
  // separate islands.
  StepN(300);
  ASSERT_TRUE(resting->IsAsleep());
  RigidBody* lower = CreateBox(1.0f, 1.0f, 10.0f, 0.5f, 0.0f);
  RigidBody* upper = CreateBox(1.0f, 1.0f, 10.0f, 1.5f, 0.0f);
  StepN(1);

  const WorldView inspection(*m_World);
  // -1 stays for a body the view does not list; the ASSERT_GE checks below stop on it before it
  // can pick a colour.
  std::vector<int> islandOf(3, -1);
  for (const BodyView& body : inspection.GetBodies()) {
    if (body.body == resting) islandOf[0] = body.island;
    if (body.body == lower) islandOf[1] = body.island;
    if (body.body == upper) islandOf[2] = body.island;
  }
  ASSERT_GE(islandOf[0], 0);
  ASSERT_GE(islandOf[1], 0);
  ASSERT_EQ(islandOf[1], islandOf[2]) << "the stack is one island";
  ASSERT_NE(islandOf[0], islandOf[1]);

  const DebugGeometry islands = Build(kDebugIslands);
  const std::vector<Vec3> stack = VerticesOf(islands.triangles, IslandColor(islandOf[1]));
  const std::vector<Vec3> alone = VerticesOf(islands.triangles, IslandColor(islandOf[0]));
  // Dividing by 6 turns floats into vertices. The two island colours must account for the whole
  // list, so the floor gets no fill.
  EXPECT_EQ(stack.size() + alone.size(), islands.triangles.size() / 6);
  EXPECT_EQ(stack.size(), 2 * alone.size()) << "two boxes against one, alike";
  for (const Vec3& p : stack) EXPECT_NEAR(p.x, 10.0f, 0.6f);
  for (const Vec3& p : alone) EXPECT_NEAR(p.x, 0.0f, 0.6f);

  // With both views the sleeping box keeps its island colour, darkened.
  const DebugColor dimmed{IslandColor(islandOf[0]).r * debug_colors::kSleepDimming,
                          IslandColor(islandOf[0]).g * debug_colors::kSleepDimming,
                          IslandColor(islandOf[0]).b * debug_colors::kSleepDimming};
  const DebugGeometry both = Build(kDebugIslands | kDebugSleep);
  EXPECT_EQ(VerticesOf(both.triangles, dimmed).size(), alone.size());
  EXPECT_EQ(VerticesOf(both.triangles, IslandColor(islandOf[1])).size(), stack.size());
}

TEST_F(DebugViewGeometryTest, FillsCoverEachShapeKindJustOutsideIt) {
  CreateFloor();
  // The shapes stand four units apart along x, so the loop below can tell by x alone which body a
  // vertex belongs to.
  RigidBody* box = CreateBox(1.0f, 2.0f, 0.0f, 1.0f, 0.0f);
  RigidBody* ball = CreateSphere(1.0f, 0.5f, 4.0f, 0.5f, 0.0f);
  RigidBody* drum = m_World->m_Bodies.CreateBody();
  drum->AddCylinder(1.0f, 0.5f, 1.0f);
  drum->SetPosition(-4.0f, 0.5f, 0.0f);
  StepN(300);
  ASSERT_TRUE(box->IsAsleep() && ball->IsAsleep() && drum->IsAsleep());

  // With the sleep view alone there are no island colours, so the base is the uncoloured body's,
  // darkened channel by channel.
  const DebugColor dim{debug_colors::kUncoloredBody.r * debug_colors::kSleepDimming,
                       debug_colors::kUncoloredBody.g * debug_colors::kSleepDimming,
                       debug_colors::kUncoloredBody.b * debug_colors::kSleepDimming};
  const std::vector<Vec3> fill = VerticesOf(Build(kDebugSleep).triangles, dim);
  ASSERT_FALSE(fill.empty());
  int onBox = 0, onBall = 0, onDrum = 0;
  for (const Vec3& p : fill) {
    if (p.x > -1.5f && p.x < 1.5f) {
      ++onBox;  // a corner of the 2 x 2 x 2 box, grown a little
      EXPECT_GT(std::fabs(p.x - box->m_Position.x), 1.0f);
      EXPECT_LT(std::fabs(p.x - box->m_Position.x), 1.05f);
    } else if (p.x > 0.0f) {
      ++onBall;
      // The fill is the ball scaled by about 1.03, so radius 0.5 becomes 0.515.
      EXPECT_NEAR(Distance(p, ball->m_Position), 0.5f * 1.03f, 0.01f);
    } else {
      ++onDrum;
      const Vec3 d = p - drum->m_Position;
      EXPECT_LE(std::sqrt(d.x * d.x + d.z * d.z), 0.5f * 1.03f + 1e-3f);
      EXPECT_LE(std::fabs(d.y), 0.5f * 1.03f + 1e-3f);
    }
  }
  // Without these counts a shape with no fill would pass, as the loop would find nothing of it to
  // check.
  EXPECT_GT(onBox, 0);
  EXPECT_GT(onBall, 0);
  EXPECT_GT(onDrum, 0);
}

TEST_F(DebugViewGeometryTest, JointsShowBothAnchorsAndTheAxis) {
  CreateHinge();
  const std::vector<Vec3> anchors =
      VerticesOf(Build(kDebugJoints).lines, debug_colors::kJointAnchor);
  const std::vector<Vec3> axis = VerticesOf(Build(kDebugJoints).lines, debug_colors::kJointAxis);
  ASSERT_FALSE(anchors.empty());
  EXPECT_LT(NearestDistance(anchors, Vec3(0.0f, 5.0f, 0.0f)), 1e-4f);
  // Two vertices make one segment; asserting that first also keeps axis[1] in range.
  ASSERT_EQ(axis.size(), 2u);
  EXPECT_NEAR(axis[0].x, 0.0f, 1e-4f);
  EXPECT_NEAR(axis[0].y, 5.0f, 1e-4f);
  EXPECT_NEAR(std::fabs(axis[0].z - axis[1].z),
              2.0f * m_World->m_Bodies.GetBodies()[0]->m_BoundRadius, 1e-4f);
}

}  // namespace
