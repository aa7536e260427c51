/*
 * Hand-filled contact records go into the world's AddContact, and the resulting contact and
 * friction constraints are counted in the solver's islands or followed through one step to see
 * what they do to a ball above a floor. Two tests skip the world and build a constraint directly,
 * and one checks PlaneSpace on its own. In the solve tests the record has to be added before the
 * step, because transient constraints last for a single solve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics/PhysicsFixture.h"
#include "physics/dynamics/ContactConstraint.h"
#include "physics/dynamics/FrictionConstraint.h"
#include "physics/dynamics/Island.h"
#include "physics/dynamics/PlaneSpace.h"

namespace {

class ContactsTest : public PhysicsFixture {
 protected:
  ContactsTest() {
    m_Floor = CreateFloor();
    // Just clear of the floor, so that only the hand-made contacts act.
    m_Ball = CreateSphere(1.0f, 0.5f, 0.0f, 0.6f, 0.0f);
  }

  // A record as the sphere-on-floor test would report it: normal up, one point per x offset.
  ContactInfo FloorContact(int points, float distance = 0.0f) {
    // Value-initialised so that the switches for per-point normals, given tangents and suppressed
    // friction start off; each test turns on just the one it needs.
    ContactInfo info{};
    info.shapeA = m_Ball->m_Shapes[0];
    info.shapeB = m_Floor->m_Shapes[0];
    info.pointCount = points;
    for (int j = 0; j < points; ++j) {
      info.points[j][0] = 0.1f * static_cast<float>(j);
      info.distances[j] = distance;
    }
    info.normal[1] = 1.0f;
    return info;
  }

  // Walks both stores of each island, the linked persistent list and the indexed transient one, so
  // the count does not depend on how a contact was added.
  int CountKind(int kind) const {
    int count = 0;
    for (Island* island : m_World->m_Solver.GetIslands()) {
      for (Constraint* k = island->m_Persistent.Front(); k != nullptr; k = k->m_Next) {
        count += (k->m_Kind == kind) ? 1 : 0;
      }
      for (std::size_t i = 0; i < island->m_Transient.Size(); ++i) {
        count += (island->m_Transient.At(i)->m_Kind == kind) ? 1 : 0;
      }
    }
    return count;
  }

  RigidBody* m_Floor;
  RigidBody* m_Ball;
};

TEST_F(ContactsTest, EveryPointGetsAContactAndAFrictionConstraint) {
  ContactInfo info = FloorContact(4);
  m_World->AddContact(&info, kStep, false);
  EXPECT_EQ(CountKind(Constraint::kContact), 4);
  EXPECT_EQ(CountKind(Constraint::kFriction), 4);
  ASSERT_EQ(m_World->m_Solver.GetIslands().size(), 1u);
  // Each point costs three rows, one along the normal and two along the tangents: 4 * 3 = 12.
  EXPECT_EQ(m_World->m_Solver.GetIslands().front()->m_Rows, 12);
  // Tangents were derived from the normal and written back.
  EXPECT_NEAR(std::fabs(info.tangent1[0]) + std::fabs(info.tangent1[2]), 1.0f, 2e-3f);
  EXPECT_TRUE(m_Ball->m_PartnerContacts.empty()) << "transient contacts are not remembered";
}

TEST_F(ContactsTest, NonFinitePointsAndSuppressedFrictionAreLeftOut) {
  ContactInfo info = FloorContact(3);
  // One bad coordinate drops the whole point. Point 1 loses both constraints and point 2 only its
  // friction, which leaves contacts for 0 and 2 and friction for 0.
  info.points[1][2] = std::numeric_limits<float>::quiet_NaN();
  info.noFriction[2] = 1;
  m_World->AddContact(&info, kStep, false);
  EXPECT_EQ(CountKind(Constraint::kContact), 2);
  EXPECT_EQ(CountKind(Constraint::kFriction), 1);
}

TEST_F(ContactsTest, PerPointNormalsOverwriteTheSharedNormal) {
  ContactInfo info = FloorContact(3);
  info.perPointNormals = 1;
  const float normals[3][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
  for (int j = 0; j < 3; ++j) {
    for (int c = 0; c < 3; ++c) info.normals[j][c] = normals[j][c];
  }
  // Point 2 is skipped before its normal (0, 0, 1) is copied, so the shared normal keeps point 1's
  // (1, 0, 0).
  info.points[2][0] = std::numeric_limits<float>::infinity();
  m_World->AddContact(&info, kStep, false);
  EXPECT_EQ(info.normal[0], 1.0f) << "the last finite point's normal stays";
  const Island* island = m_World->m_Solver.GetIslands().front();
  // Index 0 is the latest addition. The cast is unchecked and relies on a point's contact being
  // added after its friction.
  auto* newest = static_cast<ContactConstraint*>(island->m_Transient.At(0));
  EXPECT_EQ(newest->m_Normal.x, 1.0f);
}

TEST_F(ContactsTest, ImmovablePairsAndFilteredPairsMakeNothing) {
  RigidBody* wall = CreateFloor(20.0f);
  ContactInfo info = FloorContact(2);
  info.shapeA = wall->m_Shapes[0];
  m_World->AddContact(&info, kStep, false);
  EXPECT_TRUE(m_World->m_Solver.GetIslands().empty());

  m_World->m_CollisionFilter = [](BodyShape*, BodyShape*) { return false; };
  // The ball can move here, so the filter alone accounts for the empty result.
  ContactInfo vetoed = FloorContact(2);
  m_World->AddContact(&vetoed, kStep, false);
  EXPECT_TRUE(m_World->m_Solver.GetIslands().empty());
}

TEST_F(ContactsTest, PersistentContactsAreRememberedByBothBodies) {
  ContactInfo info = FloorContact(2);
  m_World->AddContact(&info, kStep, true);
  // Looked up with count first, since operator[] below would insert an empty entry for a missing
  // partner.
  ASSERT_EQ(m_Ball->m_PartnerContacts.count(m_Floor), 1u);
  // Two points, each with a contact and a friction constraint, give four entries on either side.
  EXPECT_EQ(m_Ball->m_PartnerContacts[m_Floor].size(), 4u);
  EXPECT_EQ(m_Floor->m_PartnerContacts[m_Ball].size(), 4u);
  EXPECT_FALSE(m_Ball->m_PartnerContacts[m_Floor][0]->m_Transient);
}

struct TargetCase {
  float distance;
  float approachSpeed;
  float expectedTarget;
};

class ContactTargetTest : public ContactsTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(ContactTargetTest, TargetIsPenetrationOrBounceWhicheverIsLarger) {
  const TargetCase& c = GetParam();
  m_Ball->SetLinearVelocity(0.0f, -c.approachSpeed, 0.0f);
  ContactConstraint contact(m_Ball->m_Shapes[0], m_Floor->m_Shapes[0], Vec3(0, 0, 0), Vec3(0, 1, 0),
                            c.distance, true);
  // The velocity must be set before this call, because the bounce part of the target is computed
  // from it.
  contact.BuildRows(kStep);
  EXPECT_FLOAT_EQ(contact.m_Target[0], c.expectedTarget);
  EXPECT_EQ(contact.m_J2[1], 0.0f) << "the floor's half stays zero";
}

// Negative distance is depth, and it enters the target undivided by the step. At speed 2 the
// bounce is 0.4 * 2 = 0.8, which beats a depth of 0.01 but not 0.9. At speed 0.5 it would be 0.2,
// yet 0.01 is expected: slow approaches do not bounce.
INSTANTIATE_TEST_SUITE_P(Cases, ContactTargetTest,
                         ::testing::Values(TargetCase{-0.01f, 0.0f, 0.01f},
                                           TargetCase{-0.01f, 2.0f, 0.8f},
                                           TargetCase{-0.9f, 2.0f, 0.9f},
                                           TargetCase{-0.01f, 0.5f, 0.01f}));

TEST_F(ContactsTest, FrictionBoundIsTheLargerLimit) {
  // Only one shape is raised, so a minimum or an average of the two limits would fail below.
  m_Floor->m_Shapes[0]->SetFrictionLimit(90000.0f);
  FrictionConstraint friction(m_Ball->m_Shapes[0], m_Floor->m_Shapes[0], Vec3(1, 0, 0),
                              Vec3(0, 0, 1), Vec3(0, 0, 0), true);
  EXPECT_EQ(friction.m_Hi, 90000.0f);
  EXPECT_EQ(friction.m_Lo, -90000.0f);
  EXPECT_TRUE(friction.m_HasHi && friction.m_HasLo);
}

TEST(PlaneSpaceTest, GivesPerpendicularUnitDirections) {
  const Vec3 normals[] = {{0, 1, 0}, {0, 0, 1}, {0, 0, -1}, {0.6f, 0.0f, 0.8f}, {0.6f, 0.8f, 0}};
  for (const Vec3& n : normals) {
    Vec3 p, q;
    PlaneSpace(n, p, q);
    // Looser than the perpendicularity checks: approximate normalisation affects length, not
    // direction, and a 0.2 % length error doubles when squared.
    EXPECT_NEAR(LengthSq(p), 1.0f, 4e-3f);
    EXPECT_NEAR(LengthSq(q), 1.0f, 4e-3f);
    EXPECT_NEAR(Dot(p, n), 0.0f, 1e-6f);
    EXPECT_NEAR(Dot(q, n), 0.0f, 1e-6f);
    EXPECT_NEAR(Dot(p, q), 0.0f, 1e-6f);
  }
}

// The solver, fed by hand-made contacts (no pair search involved).
class ContactSolveTest : public ContactsTest {
 protected:
  // Taken by value because AddContact writes normals and tangents back into the record.
  void StepWithContact(ContactInfo info) {
    m_World->AddContact(&info, kStep, false);
    m_World->Step(kStep);
  }
};

TEST_F(ContactSolveTest, RestingContactHoldsTheBodyAgainstGravity) {
  StepWithContact(FloorContact(1));
  EXPECT_NEAR(m_Ball->m_LinearVelocity.y, 0.0f, 1e-4f);
  // Transient rows are gone after the solve; the island has no rows and is dropped next solve.
  ASSERT_EQ(m_World->m_Solver.GetIslands().size(), 1u);
  EXPECT_EQ(m_World->m_Solver.GetIslands().front()->m_Rows, 0);
  EXPECT_EQ(m_Ball->m_Island, nullptr);
  m_World->m_Solver.Solve(kStep);
  EXPECT_TRUE(m_World->m_Solver.GetIslands().empty());
}

TEST_F(ContactSolveTest, ApproachingBodyBouncesWithTheSmallerRestitution) {
  // The ball keeps its 0.4, so the smaller value gives 0.4 * 2 = 0.8; the floor's 0.9 would give
  // 1.8.
  m_Floor->m_Shapes[0]->SetRestitution(0.9f);
  m_Ball->SetLinearVelocity(0.0f, -2.0f, 0.0f);
  StepWithContact(FloorContact(1));
  EXPECT_NEAR(m_Ball->m_LinearVelocity.y, 0.8f, 1e-3f);
}

TEST_F(ContactSolveTest, FrictionForceIsCappedAtTheLimit) {
  m_Ball->SetLinearVelocity(10.0f, 0.0f, 0.0f);
  ContactInfo info = FloorContact(1);
  // Fixes the first tangent along the motion, so a single capped row does all the braking whatever
  // directions PlaneSpace would pick.
  info.tangentsGiven = 1;
  info.tangent1[0] = 1.0f;
  info.tangent2[2] = 1.0f;
  StepWithContact(info);
  // 200 units of force for 0.01 s on unit mass.
  EXPECT_NEAR(m_Ball->m_LinearVelocity.x, 8.0f, 1e-3f);
}

TEST_F(ContactSolveTest, StrongFrictionStopsTheContactPoint) {
  m_Floor->m_Shapes[0]->SetFrictionLimit(90000.0f);
  m_Ball->SetLinearVelocity(10.0f, 0.0f, 0.0f);
  StepWithContact(FloorContact(1));
  // Velocity of the contact point: v + w x r.
  const Vec3 r = Vec3(0.0f, 0.0f, 0.0f) - PositionOf(m_Ball);
  const Vec3 pointVelocity = m_Ball->m_LinearVelocity + Cross(m_Ball->m_AngularVelocity, r);
  EXPECT_NEAR(pointVelocity.x, 0.0f, 1e-2f);
  // Stopping the point takes an impulse of 10 / (1 + 0.6 * 0.6 / 0.1), about 2.17, for a solid
  // unit sphere with inertia 0.1, leaving x near 7.83. The default limit allows only 200 * 0.01 =
  // 2, which would leave 8 and a point still sliding.
  EXPECT_LT(m_Ball->m_LinearVelocity.x, 8.0f);
}

}  // namespace
