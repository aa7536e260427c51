#include <gtest/gtest.h>

#include <vector>

#include "physics/PhysicsFixture.h"
#include "physics/dynamics/Island.h"

namespace {

// A constraint with plain row storage, standing in for joints and contacts of any size.
class TestConstraint : public Constraint {
 public:
  TestConstraint(RigidBody* a, RigidBody* b, int rows, int kind, bool transient)
      : m_Storage(static_cast<size_t>(rows) * 33, 0.0f) {
    m_Body1 = a;
    m_Body2 = b;
    m_Rows = rows;
    m_Kind = kind;
    m_Transient = transient;
    float* p = m_Storage.data();
    for (float** field : {&m_J1, &m_J2, &m_B1, &m_B2}) {
      *field = p;
      p += 6 * rows;
    }
    for (float** field : {&m_Target, &m_Rhs, &m_Lambda}) {
      *field = p;
      p += rows;
    }
  }
  void BuildRows(float) override {}

 private:
  std::vector<float> m_Storage;
};

// A ball on the floor: one frictionless contact point under the ball's centre, normal up.
void AddFrictionlessContact(PhysicsWorld& world, RigidBody* ball, RigidBody* floor, float step) {
  ContactInfo info{};
  info.shapeA = ball->m_Shapes[0];
  info.shapeB = floor->m_Shapes[0];
  info.pointCount = 1;
  info.normal[1] = 1.0f;
  info.noFriction[0] = 1;
  world.AddContact(&info, step, false);
}

class ConstraintSolverTest : public PhysicsFixture {
 protected:
  ConstraintSolver& Solver() { return m_World->m_Solver; }

  TestConstraint* Join(RigidBody* a, RigidBody* b, int rows, int kind = Constraint::kHinge,
                       bool transient = false) {
    auto* k = new TestConstraint(a, b, rows, kind, transient);
    Solver().AddConstraint(k);
    return k;
  }

  static std::vector<Constraint*> Order(const ConstraintList& list) {
    std::vector<Constraint*> order;
    for (Constraint* k = list.Front(); k != nullptr; k = k->m_Next) order.push_back(k);
    return order;
  }
  static std::vector<Constraint*> Order(const TransientList& list) {
    std::vector<Constraint*> order;
    for (std::size_t i = 0; i < list.Size(); ++i) order.push_back(list.At(i));
    return order;
  }

  RigidBody* Body(float x) { return CreateBox(1.0f, 1.0f, x, 0.0f, 0.0f); }
};

TEST_F(ConstraintSolverTest, SmallerIslandMergesIntoTheLargerAtTheEndOfItsLists) {
  RigidBody *a = Body(0), *b = Body(1), *c = Body(2), *d = Body(3);
  Constraint* big = Join(a, b, 10);
  Constraint* small = Join(c, d, 4);
  Island* survivor = a->m_Island;
  ASSERT_EQ(Solver().GetIslands().size(), 2u);

  Constraint* bridge = Join(d, a, 2);  // body1 in the small island, body2 in the big one
  ASSERT_EQ(Solver().GetIslands().size(), 1u);
  EXPECT_EQ(Solver().GetIslands().front(), survivor);
  EXPECT_EQ(Order(survivor->m_Persistent), (std::vector<Constraint*>{bridge, big, small}));
  EXPECT_EQ(survivor->m_Rows, 16);
  for (RigidBody* body : {a, b, c, d}) EXPECT_EQ(body->m_Island, survivor);
  EXPECT_EQ(survivor->m_BodyCount.CountOf(a), 2);
  EXPECT_EQ(survivor->m_BodyCount.CountOf(d), 2);
}

TEST_F(ConstraintSolverTest, OnEqualRowsTheFirstBodysIslandMergesIntoTheSeconds) {
  RigidBody *a = Body(0), *b = Body(1), *c = Body(2), *d = Body(3);
  Join(a, b, 4);
  Join(c, d, 4);
  Island* second = c->m_Island;
  Join(a, c, 1);
  EXPECT_EQ(a->m_Island, second);
  EXPECT_EQ(Solver().GetIslands().size(), 1u);
}

TEST_F(ConstraintSolverTest, ListsPlaceNormalsBeforeFrictionAndJointsBeforeContacts) {
  RigidBody *a = Body(0), *b = Body(1);
  Constraint* friction1 = Join(a, b, 2, Constraint::kFriction, true);
  Constraint* contact1 = Join(a, b, 1, Constraint::kContact, true);
  Constraint* friction2 = Join(a, b, 2, Constraint::kFriction, true);
  Constraint* contact2 = Join(a, b, 1, Constraint::kContact, true);
  Constraint* kept = Join(a, b, 1, Constraint::kContact, false);
  Constraint* joint = Join(a, b, 5, Constraint::kHinge, false);
  Island* island = a->m_Island;
  EXPECT_EQ(Order(island->m_Transient),
            (std::vector<Constraint*>{contact2, contact1, friction1, friction2}));
  EXPECT_EQ(Order(island->m_Persistent), (std::vector<Constraint*>{joint, kept}));
}

TEST_F(ConstraintSolverTest, MergedContactsFollowTheLargerIslandsInTheirOwnOrder) {
  RigidBody *a = Body(0), *b = Body(1), *c = Body(2), *d = Body(3);
  Constraint* f1 = Join(a, b, 2, Constraint::kFriction, true);
  Constraint* c1 = Join(a, b, 1, Constraint::kContact, true);
  Constraint* c2 = Join(b, a, 1, Constraint::kContact, true);
  Constraint* f2 = Join(c, d, 2, Constraint::kFriction, true);
  Constraint* c3 = Join(c, d, 1, Constraint::kContact, true);
  Island* larger = a->m_Island;
  Constraint* bridge = Join(d, a, 1, Constraint::kContact, true);
  ASSERT_EQ(Solver().GetIslands().size(), 1u);
  EXPECT_EQ(Order(larger->m_Transient), (std::vector<Constraint*>{bridge, c2, c1, f1, c3, f2}));
  EXPECT_EQ(larger->m_Rows, 8);

  // Taking a body out removes its constraints from both ends and keeps the others' order.
  m_World->m_Bodies.DestroyBody(d);
  EXPECT_EQ(Order(larger->m_Transient), (std::vector<Constraint*>{c2, c1, f1}));
  EXPECT_EQ(larger->m_Rows, 4);
  EXPECT_EQ(larger->m_BodyCount.CountOf(c), 0);
}

TEST_F(ConstraintSolverTest, ImmovableBodiesGetNoIslandButAreCounted) {
  RigidBody* floor = CreateFloor();
  RigidBody* a = Body(0);
  Join(a, floor, 1, Constraint::kContact, false);
  EXPECT_EQ(floor->m_Island, nullptr);
  ASSERT_NE(a->m_Island, nullptr);
  EXPECT_EQ(a->m_Island->m_BodyCount.CountOf(floor), 1);
}

TEST_F(ConstraintSolverTest, KilledPersistentConstraintsLeaveAtTheNextSolve) {
  RigidBody *a = Body(0), *b = Body(1);
  Constraint* keep = Join(a, b, 1);
  Constraint* kill = Join(a, b, 2);
  Island* island = a->m_Island;
  island->m_Asleep = true;
  Solver().KillConstraint(kill);
  EXPECT_TRUE(kill->m_Dead);
  EXPECT_TRUE(island->m_HasDead);
  EXPECT_FALSE(island->m_Asleep);
  Solver().Solve(kStep);
  EXPECT_EQ(Order(island->m_Persistent), (std::vector<Constraint*>{keep}));
  EXPECT_EQ(island->m_Rows, 1);
  EXPECT_FALSE(island->m_HasDead);
}

TEST_F(ConstraintSolverTest, DestroyingABodyRemovesItsConstraintsAndWakesItsPartners) {
  RigidBody *a = Body(0), *b = Body(1), *c = Body(2);
  Join(a, b, 3);
  Constraint* other = Join(b, c, 1);
  b->m_SleepCounter = RigidBody::kAsleep;
  m_World->m_Bodies.SetAwake(b, false);
  m_World->m_Bodies.DestroyBody(a);
  EXPECT_FALSE(b->IsAsleep());
  Island* island = b->m_Island;
  ASSERT_NE(island, nullptr);
  EXPECT_EQ(Order(island->m_Persistent), (std::vector<Constraint*>{other}));
  EXPECT_EQ(island->m_Rows, 1);
  EXPECT_EQ(island->m_BodyCount.CountOf(a), 0);
}

TEST_F(ConstraintSolverTest, DestroyingAnImmovableBodyRemovesItsConstraintsInEveryIsland) {
  RigidBody* floor = CreateFloor();
  RigidBody *a = Body(0), *b = Body(5);
  Join(a, floor, 1, Constraint::kContact, false);
  Join(b, floor, 1, Constraint::kContact, false);
  ASSERT_EQ(Solver().GetIslands().size(), 2u);
  m_World->m_Bodies.DestroyBody(floor);
  for (Island* island : Solver().GetIslands()) EXPECT_EQ(island->m_Rows, 0);
  StepN(2);
  EXPECT_TRUE(Solver().GetIslands().empty());
}

TEST_F(ConstraintSolverTest, ContactForcesReachTheMovableBodiesOnly) {
  // A ball resting on the floor: its one transient normal row carries its weight, and the
  // solve hands that force to the ball and nothing to the floor.
  RigidBody* floor = CreateFloor();
  RigidBody* ball = CreateSphere(2.0f, 0.5f, 0, 0.5f, 0);
  AddFrictionlessContact(*m_World, ball, floor, kStep);
  Island* island = ball->m_Island;
  Solver().Solve(kStep);
  EXPECT_NEAR(ball->m_Force.y, 2.0f * 9.8f, 1e-4f);
  EXPECT_EQ(ball->m_Force.x, 0.0f);
  EXPECT_EQ(LengthSq(ball->m_Torque), 0.0f);
  EXPECT_EQ(LengthSq(floor->m_Force), 0.0f);
  EXPECT_TRUE(island->m_Transient.IsEmpty());
  EXPECT_EQ(ball->m_Island, nullptr);
}

// The same resting contact with the floor as its first body and as its second: the floor's
// side of the rows is left out of the sweeps either way, and the ball's solve must not change.
TEST_F(ConstraintSolverTest, AFixedBodyOnEitherSideOfAContactSolvesAlike) {
  Vec3 force[2];
  for (int floorFirst = 0; floorFirst < 2; ++floorFirst) {
    m_World = std::make_unique<PhysicsWorld>();
    m_World->SetGravity(0.0f, -9.8f, 0.0f);
    RigidBody* floor = CreateFloor();
    RigidBody* ball = CreateSphere(2.0f, 0.5f, 0, 0.5f, 0);
    ball->SetLinearVelocity(0.3f, -1.0f, 0.2f);
    ball->SetAngularVelocity(0.5f, 0.0f, -0.4f);
    ContactInfo info{};
    info.shapeA = (floorFirst ? floor : ball)->m_Shapes[0];
    info.shapeB = (floorFirst ? ball : floor)->m_Shapes[0];
    info.pointCount = 1;
    info.points[0][0] = 0.1f;
    info.normal[1] = floorFirst ? -1.0f : 1.0f;
    m_World->AddContact(&info, kStep, false);
    Solver().Solve(kStep);
    force[floorFirst] = ball->m_Force;
    EXPECT_EQ(LengthSq(floor->m_Force), 0.0f);
  }
  EXPECT_GT(force[0].y, 2.0f * 9.8f);  // it stops the fall as well as carrying the weight
  EXPECT_NE(force[0].x, 0.0f);         // and friction acts on the sliding ball
  for (int c = 0; c < 3; ++c) EXPECT_EQ(force[0][c], force[1][c]) << "axis " << c;
}

TEST_F(ConstraintSolverTest, RowsTheSweepsSkipStillApplyTheirForces) {
  // A body without shapes has no mass: a row acting on it alone has Ad 0 and is never swept,
  // yet its warm-start force reaches the body, as does the swept row's on the box.
  RigidBody* massless = m_World->m_Bodies.CreateBody();
  RigidBody* box = Body(0);
  TestConstraint* k = Join(massless, box, 2);
  k->m_J1[1] = 1.0f;      // row 0: the massless body along y
  k->m_J2[6 + 0] = 1.0f;  // row 1: the unit box along x, asked for a speed of 2
  k->m_Target[1] = 2.0f * kStep;
  k->m_Lambda[0] = 3.0f;
  k->m_Lambda[1] = 0.5f;
  Solver().Solve(kStep);
  EXPECT_EQ(massless->m_Force.y, 3.0f);
  EXPECT_EQ(k->m_Lambda[1], 2.0f);
  EXPECT_EQ(box->m_Force.x, 2.0f);
}

TEST_F(ConstraintSolverTest, TransientRowsReleaseOnlyTheBodiesNothingElseHolds) {
  RigidBody *a = Body(0), *b = Body(1), *c = Body(2), *d = Body(5), *e = Body(6);
  Join(a, b, 2);  // a joint keeps a and b together
  Join(b, c, 1, Constraint::kContact, true);
  Island* held = a->m_Island;
  Join(d, e, 1, Constraint::kContact, true);
  Join(e, d, 2, Constraint::kFriction, true);
  Island* loose = d->m_Island;
  ASSERT_NE(held, loose);
  Solver().Solve(kStep);
  EXPECT_EQ(a->m_Island, held);
  EXPECT_EQ(b->m_Island, held);
  EXPECT_EQ(c->m_Island, nullptr);
  EXPECT_EQ(held->m_Rows, 2);
  EXPECT_EQ(held->m_BodyCount.Size(), 2u);
  EXPECT_EQ(held->m_BodyCount.CountOf(b), 1);
  for (RigidBody* body : {d, e}) EXPECT_EQ(body->m_Island, nullptr);
  EXPECT_EQ(loose->m_Rows, 0);
  EXPECT_TRUE(loose->m_BodyCount.IsEmpty());
  EXPECT_TRUE(loose->m_Transient.IsEmpty());
}

TEST_F(ConstraintSolverTest, AnEmptiedIslandReturnsFreshAsANewOne) {
  RigidBody *a = Body(0), *b = Body(1), *c = Body(5), *d = Body(6);
  Join(a, b, 3, Constraint::kContact, true);
  Island* first = a->m_Island;
  first->m_HasDead = true;
  Solver().Solve(kStep);  // releases the transient rows: the island is empty
  Solver().Solve(kStep);  // and leaves the list
  ASSERT_TRUE(Solver().GetIslands().empty());
  Constraint* k = Join(c, d, 1);
  Island* next = c->m_Island;
  EXPECT_EQ(next, first);
  EXPECT_EQ(Order(next->m_Persistent), (std::vector<Constraint*>{k}));
  EXPECT_TRUE(next->m_Transient.IsEmpty());
  EXPECT_EQ(next->m_Rows, 1);
  EXPECT_EQ(next->m_BodyCount.Size(), 2u);
  EXPECT_EQ(next->m_BodyCount.CountOf(a), 0);
  EXPECT_FALSE(next->m_HasDead);
  EXPECT_EQ(next->m_LastDt, 0.0f);
  EXPECT_EQ(a->m_Island, nullptr);
}

// A single contact row is solved exactly by the first sweep; the second pass changes nothing.
class EarlyTerminationTest : public PhysicsFixture,
                             public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(EarlyTerminationTest, PassesStopWhenForcesSettle) {
  m_World->SetSolverIterations(GetParam().first);
  RigidBody* floor = CreateFloor();
  RigidBody* ball = CreateSphere(1.0f, 0.5f, 0, 0.5f, 0);
  AddFrictionlessContact(*m_World, ball, floor, kStep);
  Island* island = ball->m_Island;
  m_World->m_Solver.Solve(kStep);
  EXPECT_EQ(island->m_LastPassCount, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Iterations, EarlyTerminationTest,
                         ::testing::Values(std::make_pair(60, 2), std::make_pair(3, 1),
                                           std::make_pair(2, 1)));

TEST_F(ConstraintSolverTest, SleepingIslandWithUnchangedStepCostsNoWork) {
  RigidBody *a = Body(0), *b = Body(1);
  Join(a, b, 1);
  Island* island = a->m_Island;
  Solver().Solve(kStep);
  for (RigidBody* body : {a, b}) {
    body->m_SleepCounter = RigidBody::kAsleep;
    m_World->m_Bodies.SetAwake(body, false);
  }
  island->m_LastPassCount = -1;
  Solver().Solve(kStep);
  EXPECT_TRUE(island->m_Asleep);
  EXPECT_EQ(island->m_LastPassCount, -1);
  Solver().Solve(kStep);
  EXPECT_EQ(island->m_LastPassCount, -1);
  island->m_Asleep = false;
  Solver().Solve(kStep * 2);  // a new step length forces one prepare and solve
  EXPECT_NE(island->m_LastPassCount, -1);
}

}  // namespace
