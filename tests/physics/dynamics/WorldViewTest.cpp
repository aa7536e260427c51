/*
 * Checks that WorldView reports a physics world faithfully: its counts, islands, contacts, joints,
 * bodies and shapes. Two sources feed a view. Bodies, shapes and joints are read from the world as
 * it stands, even before any step, while contacts and islands come from a step record that has to
 * be enabled first and is filled by stepping. The fixture therefore enables recording before a
 * test builds its scene; tests then step the world and take a new view. The later tests check that
 * recording is optional, leaves the simulation unchanged and forgets destroyed bodies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "physics/PhysicsFixture.h"
#include "physics/dynamics/WorldView.h"

namespace {

class WorldViewTest : public PhysicsFixture {
 protected:
  // Uses m_World in the constructor, so the base fixture must have created the world by then and
  // cannot leave that to SetUp.
  WorldViewTest() { m_World->EnableStepRecord(); }

  // Each box's centre is one side above the last, from 0.5 up, so on a floor at y = 0 all faces
  // touch from the start and no settling is needed to get contacts.
  std::vector<RigidBody*> CreateStack(int boxes, float x) {
    std::vector<RigidBody*> stack;
    for (int i = 0; i < boxes; ++i) stack.push_back(CreateBox(1.0f, 1.0f, x, 0.5f + i, 0.0f));
    return stack;
  }

  // Two cubes a little apart along x, hinged between them about the z axis, hanging from
  // nothing and touching nothing.
  HingeJoint* CreateHingedPair() {
    // The cubes reach from -1.1 to -0.1 and from 0.1 to 1.1, which leaves a gap of 0.2 around the
    // hinge at x = 0. With no contact between them, the joint alone ties them into one island.
    RigidBody* left = CreateBox(1.0f, 1.0f, -0.6f, 5.0f, 0.0f);
    RigidBody* right = CreateBox(1.0f, 1.0f, 0.6f, 5.0f, 0.0f);
    // The axis is given with length 2 on purpose for the joint test, which expects the view to
    // report it with length 1.
    return m_World->m_Solver.CreateHingeJoint(left, right, 0.0f, 5.0f, 0.0f, 0.0f, 0.0f, 2.0f);
  }

  WorldCounts Counts() const { return WorldView(*m_World).GetCounts(); }
  WorldView Inspect() const { return WorldView(*m_World); }
};

// Ids are compared as sets, so the order of bodies does not matter. An id listed twice would go
// unnoticed.
std::set<int> IdsOf(const std::vector<RigidBody*>& bodies) {
  std::set<int> ids;
  for (const RigidBody* body : bodies) ids.insert(body->m_Id);
  return ids;
}

std::set<int> MembersOf(const IslandRecord& island) {
  return {island.bodyIds.begin(), island.bodyIds.end()};
}

// Counts of small worlds whose make-up is known.
struct CountsCase {
  const char* name;
  int stacks;            // stacks of three boxes, far apart, on one floor
  bool hinge;            // a hinged pair of cubes in the air
  int settle;            // steps before counting
  WorldCounts expected;  // contacts and passes are checked for being present, not by value
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const CountsCase& c, std::ostream* out) {
  *out << c.name;
}

class WorldViewCountsTest : public WorldViewTest,
                                  public ::testing::WithParamInterface<CountsCase> {};

TEST_P(WorldViewCountsTest, CountsEqualWhatTheWorldHolds) {
  const CountsCase& c = GetParam();
  // Without stacks there is no floor either, so the hinged pair alone must count no immovable body
  // and no contact.
  if (c.stacks > 0) CreateFloor();
  for (int s = 0; s < c.stacks; ++s) CreateStack(3, 10.0f * s);
  if (c.hinge) CreateHingedPair();
  StepN(c.settle);

  const WorldCounts counts = Counts();
  EXPECT_TRUE(counts.recorded);
  EXPECT_EQ(counts.bodies, c.expected.bodies);
  EXPECT_EQ(counts.awake, c.expected.awake);
  EXPECT_EQ(counts.asleep, c.expected.asleep);
  EXPECT_EQ(counts.immovable, c.expected.immovable);
  EXPECT_EQ(counts.islands, c.expected.islands);
  EXPECT_EQ(counts.joints, c.expected.joints);
  // Compares only whether there are any, so a change in the number of contacts per face does not
  // break the test. The actual number is printed on failure.
  EXPECT_EQ(counts.contacts > 0, c.expected.contacts > 0) << counts.contacts;
  EXPECT_EQ(counts.solverPasses > 0, c.expected.solverPasses > 0) << counts.solverPasses;
  EXPECT_GE(counts.solverPassesTotal, counts.solverPasses);
  // The limit is half the solver's iterations: with 20 of them, at most 10 passes may be counted.
  EXPECT_LE(counts.solverPasses, m_World->m_Solver.GetIterations() / 2);
}

// Fills in only the fields the test compares with the case. A 1 for contacts or passes means
// "some", not exactly one; recorded and solverPassesTotal keep their defaults because the test
// checks them without the case.
WorldCounts Expect(int bodies, int awake, int asleep, int immovable, int contacts, int islands,
                   int joints, int passes) {
  WorldCounts counts;
  counts.bodies = bodies;
  counts.awake = awake;
  counts.asleep = asleep;
  counts.immovable = immovable;
  counts.contacts = contacts;
  counts.islands = islands;
  counts.joints = joints;
  counts.solverPasses = passes;
  return counts;
}

// Bodies are the floor, three per stack and two per hinged pair. The last case has 1 + 3 + 2 = 6
// bodies, 5 of them awake, in 2 islands: the stack and the pair. The lambda makes the names
// readable; GoogleTest requires them to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Worlds, WorldViewCountsTest,
    ::testing::Values(
        // Resting in contact from the first step: one island, solved.
        CountsCase{"StackJustPlaced", 1, false, 1, Expect(4, 3, 0, 1, 1, 1, 0, 1)},
        // Asleep: the island is kept with its persistent contacts but not solved.
        CountsCase{"StackAsleep", 1, false, 400, Expect(4, 0, 3, 1, 1, 1, 0, 0)},
        // The floor joins no island, so it does not join the stacks into one.
        CountsCase{"TwoStacksApart", 2, false, 1, Expect(7, 6, 0, 1, 1, 2, 0, 1)},
        CountsCase{"HingedPair", 0, true, 1, Expect(2, 2, 0, 0, 0, 1, 1, 1)},
        CountsCase{"HingedPairBesideAStack", 1, true, 1, Expect(6, 5, 0, 1, 1, 2, 1, 1)}),
    [](const ::testing::TestParamInfo<CountsCase>& info) { return std::string(info.param.name); });

TEST_F(WorldViewTest, IslandsListTheirMembersAndBodiesPointBackToThem) {
  CreateFloor();
  const std::vector<RigidBody*> near = CreateStack(3, 0.0f);
  const std::vector<RigidBody*> far = CreateStack(2, 10.0f);
  RigidBody* loose = CreateSphere(1.0f, 0.5f, 0.0f, 20.0f, 0.0f);  // touching nothing
  StepN(2);

  const WorldView inspection = Inspect();
  const std::vector<IslandRecord>& islands = inspection.GetIslands();
  ASSERT_EQ(islands.size(), 2u);
  // A set of sets, because the order in which the islands are listed is not part of what is
  // promised.
  const std::set<std::set<int>> members = {MembersOf(islands[0]), MembersOf(islands[1])};
  EXPECT_EQ(members, (std::set<std::set<int>>{IdsOf(near), IdsOf(far)}));

  // A body's island is an index into GetIslands, or -1 for none. Immovable bodies have none, and
  // neither does the sphere, which touches nothing and has no joint.
  for (const BodyView& body : inspection.GetBodies()) {
    if (body.immovable || body.id == loose->m_Id) {
      EXPECT_EQ(body.island, -1) << body.id;
      continue;
    }
    // Must stop the test on failure, since a negative value would index outside the vector on the
    // next line.
    ASSERT_GE(body.island, 0) << body.id;
    EXPECT_EQ(MembersOf(islands[body.island]).count(body.id), 1u) << body.id;
  }
}

TEST_F(WorldViewTest, ContactsOfABoxOnTheFloorLieUnderItAndPushTheBodiesApart) {
  RigidBody* floor = CreateFloor();
  // The box is placed 0.01 into the floor, which gives the expected depth. Its lower corners lie
  // at x = 1.5 or 2.5 and z = -1.5 or -0.5, one contact for each.
  RigidBody* box = CreateBox(1.0f, 1.0f, 2.0f, 0.49f, -1.0f);
  StepN(1);

  const std::vector<ContactRecord>& contacts = Inspect().GetContacts();
  ASSERT_EQ(contacts.size(), 4u);
  for (const ContactRecord& contact : contacts) {
    // Either body may come first in a contact, so the pair is compared as a set and the normal is
    // checked against the order found.
    EXPECT_EQ(std::set<int>({contact.body1Id, contact.body2Id}),
              std::set<int>({floor->m_Id, box->m_Id}));
    EXPECT_NEAR(contact.point.y, 0.0f, 0.02f);
    EXPECT_NEAR(std::fabs(contact.point.x - 2.0f), 0.5f, 0.02f);
    EXPECT_NEAR(std::fabs(contact.point.z + 1.0f), 0.5f, 0.02f);
    EXPECT_NEAR(contact.depth, 0.01f, 0.005f);
    // The normal pushes body1 away from body2.
    const Vec3 body1 = contact.body1Id == box->m_Id ? box->m_Position : floor->m_Position;
    const Vec3 body2 = contact.body1Id == box->m_Id ? floor->m_Position : box->m_Position;
    // With the box first, the normal points up and the box's centre lies above the floor's. With
    // the floor first, both signs flip and the product stays positive.
    EXPECT_GT(Dot(contact.normal, body1 - body2), 0.0f);
    EXPECT_NEAR(LengthSq(contact.normal), 1.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(contact.normal.y), 1.0f, 1e-4f);
  }
}

// Contacts of resting bodies persist from step to step in their islands instead of being made
// anew: they are reported all the same, once each, and a pair that is retested is not
// reported with both its old and its new contacts.
TEST_F(WorldViewTest, ContactsOfARestingBoxPersistAndAreReportedOnce) {
  CreateFloor();
  CreateBox(1.0f, 1.0f, 2.0f, 0.5f, -1.0f);
  StepN(1);
  std::vector<ContactRecord> contacts = Inspect().GetContacts();
  ASSERT_EQ(contacts.size(), 4u);
  for (const ContactRecord& contact : contacts) EXPECT_FALSE(contact.persistent);

  // Counted after every step because the contacts turn from new to persistent somewhere along the
  // way. A step that reported both sets would show 8, and one that dropped them 0.
  for (int step = 0; step < 400; ++step) {
    m_World->Step(kStep);
    ASSERT_EQ(Inspect().GetContacts().size(), 4u) << "step " << step;
  }
  contacts = Inspect().GetContacts();
  for (const ContactRecord& contact : contacts) {
    EXPECT_TRUE(contact.persistent);
    EXPECT_NEAR(contact.point.y, 0.0f, 0.02f);
  }
}

TEST_F(WorldViewTest, JointsShowTheirAnchorsAndAxesInTheWorld) {
  CreateHingedPair();
  RigidBody* wheel = CreateSphere(1.0f, 0.5f, 10.0f, 5.0f, 0.0f);
  RigidBody* chassis = CreateBox(1.0f, 1.0f, 11.0f, 5.0f, 0.0f);
  // The anchor is the wheel's centre. The first axis has length 3, yet the view must report it as
  // a unit vector along x.
  m_World->m_Solver.CreateHinge2Joint(wheel, chassis, 10.0f, 5.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0.0f,
                                      1.0f, 0.0f);

  // Takes a new view on each call and sorts by kind, so the test does not depend on the order in
  // which the world lists its joints. The hinge's kind must sort before the steerable wheel's.
  const auto sortedJoints = [this] {
    std::vector<JointView> joints = Inspect().GetJoints();
    std::sort(joints.begin(), joints.end(),
              [](const JointView& a, const JointView& b) { return a.kind < b.kind; });
    return joints;
  };
  const std::vector<JointView> joints = sortedJoints();
  ASSERT_EQ(joints.size(), 2u);
  const JointView& hinge = joints[0];
  EXPECT_EQ(hinge.kind, Constraint::kHinge);
  EXPECT_EQ(hinge.axisCount, 1);
  EXPECT_NEAR(hinge.anchor1.x, 0.0f, 1e-5f);
  EXPECT_NEAR(hinge.anchor1.y, 5.0f, 1e-5f);
  EXPECT_NEAR(hinge.anchor2.y, 5.0f, 1e-5f);
  EXPECT_NEAR(hinge.axes[0].z, 1.0f, 1e-5f);

  const JointView& steerable = joints[1];
  EXPECT_EQ(steerable.kind, Constraint::kSteerableWheel);
  EXPECT_EQ(steerable.body1Id, wheel->m_Id);
  EXPECT_EQ(steerable.body2Id, chassis->m_Id);
  EXPECT_EQ(steerable.axisCount, 2);
  EXPECT_NEAR(steerable.anchor1.x, 10.0f, 1e-5f);
  EXPECT_NEAR(steerable.anchor2.x, 10.0f, 1e-5f);
  EXPECT_NEAR(steerable.axes[0].x, 1.0f, 1e-3f);
  EXPECT_NEAR(steerable.axes[1].y, 1.0f, 1e-3f);

  // The axis is read through the first body's current rotation.
  RigidBody* left = m_World->m_Bodies.GetBodies()[0];
  // This is the hinge's first body, as it was created first. A quarter turn about x carries the z
  // axis onto the y axis; the check takes the absolute value, so either direction passes.
  left->Rotate(1.0f, 0.0f, 0.0f, 1.5707963f);
  const JointView turned = sortedJoints()[0];
  EXPECT_NEAR(std::fabs(turned.axes[0].y), 1.0f, 1e-4f);
}

TEST_F(WorldViewTest, BodiesAndShapesAreReadAsTheyAreNow) {
  RigidBody* ball = CreateSphere(2.0f, 0.75f, 1.0f, 2.0f, 3.0f);
  ball->Rotate(0.0f, 1.0f, 0.0f, 0.5f);
  RigidBody* floor = CreateFloor(-4.0f);

  const WorldView inspection = Inspect();
  const std::vector<BodyView> bodies = inspection.GetBodies();
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0].body, ball);
  EXPECT_EQ(bodies[0].position.z, 3.0f);
  // Compared byte for byte: the view must hold an exact copy of the rotation, not one worked out
  // again.
  EXPECT_EQ(std::memcmp(bodies[0].rotation, ball->m_Rotation, sizeof bodies[0].rotation), 0);
  EXPECT_FLOAT_EQ(bodies[0].boundRadius, 0.75f);
  EXPECT_FALSE(bodies[0].immovable);
  EXPECT_EQ(bodies[0].island, -1) << "no step recorded yet";
  EXPECT_TRUE(bodies[1].immovable);
  EXPECT_FALSE(bodies[1].asleep) << "an immovable body is neither awake nor asleep";

  const std::vector<ShapeView> shapes = inspection.GetShapes();
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].kind, GeometryKind::Sphere);
  EXPECT_EQ(shapes[1].kind, GeometryKind::Box);
  EXPECT_EQ(shapes[1].bodyId, floor->m_Id);
  // The floor's top was asked for at -4 and its centre lies 5 below that.
  EXPECT_FLOAT_EQ(shapes[1].position.y, -9.0f);
  EXPECT_FLOAT_EQ(shapes[0].boundRadius, 0.75f);
  // The constructor enabled recording, but the counts are not marked as recorded until a step has
  // run.
  EXPECT_FALSE(inspection.GetCounts().recorded);
}

TEST_F(WorldViewTest, AWorldNobodyInspectsKeepsNoRecord) {
  PhysicsWorld plain;
  EXPECT_EQ(plain.GetStepRecord(), nullptr);
  RigidBody* box = plain.m_Bodies.CreateBody();
  box->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
  plain.Step(kStep);
  EXPECT_EQ(plain.GetStepRecord(), nullptr);
  const WorldView inspection(plain);
  EXPECT_TRUE(inspection.GetContacts().empty());
  EXPECT_TRUE(inspection.GetIslands().empty());
  EXPECT_FALSE(inspection.GetCounts().recorded);
  // Awake bodies are counted from the world itself, so this works without a record while contacts
  // and islands stay empty.
  EXPECT_EQ(inspection.GetCounts().awake, 1);

  m_World->DisableStepRecord();
  EXPECT_EQ(m_World->GetStepRecord(), nullptr);
}

// Recording only reads: the same world stepped with and without it ends bit for bit alike.
TEST_F(WorldViewTest, RecordingLeavesTheSimulationUnchanged) {
  // Used for both worlds so that they get the same bodies in the same order. The comparison at the
  // end pairs bodies by index.
  auto build = [](PhysicsWorld& world) {
    world.SetGravity(0.0f, -9.8f, 0.0f);
    RigidBody* floor = world.m_Bodies.CreateBody();
    floor->AddBox(-1.0f, 100.0f, 10.0f, 100.0f);
    floor->SetPosition(0.0f, -5.0f, 0.0f);
    for (int i = 0; i < 6; ++i) {
      RigidBody* box = world.m_Bodies.CreateBody();
      box->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
      box->SetPosition(0.1f * i, 0.6f + 1.1f * i, 0.0f);
      box->Rotate(0.0f, 0.0f, 1.0f, 0.1f * i);
    }
  };
  PhysicsWorld recorded;
  PhysicsWorld plain;
  build(recorded);
  build(plain);
  recorded.EnableStepRecord();
  for (int i = 0; i < 300; ++i) {
    recorded.Step(kStep);
    plain.Step(kStep);
  }
  // Makes sure that recording really ran; otherwise the comparison would prove nothing.
  EXPECT_GT(recorded.GetStepRecord()->GetStepCount(), 0);
  for (size_t i = 0; i < plain.m_Bodies.GetBodies().size(); ++i) {
    const RigidBody* a = recorded.m_Bodies.GetBodies()[i];
    const RigidBody* b = plain.m_Bodies.GetBodies()[i];
    // memcmp compares bits, so even a difference in the last place, or 0 against -0, fails.
    EXPECT_EQ(std::memcmp(&a->m_Position, &b->m_Position, sizeof(Vec3)), 0) << i;
    EXPECT_EQ(std::memcmp(a->m_Rotation, b->m_Rotation, sizeof a->m_Rotation), 0) << i;
  }
}

TEST_F(WorldViewTest, DestroyedBodiesLeaveTheRecordAtTheNextStep) {
  CreateFloor();
  std::vector<RigidBody*> stack = CreateStack(3, 0.0f);
  StepN(1);
  ASSERT_EQ(Counts().islands, 1);
  // The id is read now because the pointer must not be used once the body is destroyed.
  const int destroyedId = stack[1]->m_Id;
  m_World->m_Bodies.DestroyBody(stack[1]);
  // The record still describes the previous step, so one more has to run before the islands can be
  // free of the destroyed box.
  StepN(1);
  const WorldView inspection = Inspect();
  for (const IslandRecord& island : inspection.GetIslands()) {
    EXPECT_EQ(MembersOf(island).count(destroyedId), 0u);
  }
  // The floor and the two remaining boxes.
  EXPECT_EQ(inspection.GetCounts().bodies, 3);
}

}  // namespace
