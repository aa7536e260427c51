#include <cmath>
#include <limits>
#include <random>

#include "physics/collision/BoxSlabs.h"
#include "physics/collision/CollisionFixture.h"
#include "physics/dynamics/PairShapeTable.h"
#include "physics/dynamics/StaticBoxSieve.h"

namespace {

class StaticBoxSieveTest : public CollisionFixture {
 protected:
  static constexpr float kStatic = -1.0f;

  // A turned wall, large enough against the small bodies around it to stay out of the grid's
  // cells, as grounds and walls do.
  void SetUp() override {
    CollisionFixture::SetUp();
    m_Wall = BoxShape({40, 6, 12}, {3, 2, -1}, kStatic)->m_Body;
    m_Wall->Rotate(0.3f, 1.0f, -0.2f, 0.7f);
    for (int k = 0; k < 5; ++k) CreateSphere(1.0f, 1.0f, 500.0f + 10.0f * k, 0.0f, 0.0f);
  }

  // Sieves the pair of body and the wall, or another large body, as the pair search would.
  bool Sieved(const RigidBody* body, const RigidBody* large = nullptr) {
    if (large == nullptr) large = m_Wall;
    m_Grid.Build(m_World->m_Bodies.GetBodies(), nullptr);
    m_Sieve.Build(m_World->m_Bodies.GetBodies(), m_Grid);
    m_Shapes.Build(m_World->m_Bodies.GetBodies());
    const int index = IndexOf(body);
    return m_Sieve.Separates(m_Grid.MemberOf(index), m_Grid.MemberOf(IndexOf(large)),
                             m_Shapes.HasBoxesAndSpheresOnly(index));
  }

  int IndexOf(const RigidBody* body) const {
    const auto& bodies = m_World->m_Bodies.GetBodies();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      if (bodies[i] == body) return static_cast<int>(i);
    }
    return -1;
  }

  bool EveryShapeOutsideTheSlabs(const RigidBody* body) const {
    for (BodyShape* shape : body->m_Shapes) {
      if (!OutsideBoxSlabs(PlaceShape(m_Wall->m_Shapes[0]), PlaceShape(shape))) return false;
    }
    return true;
  }

  RigidBody* m_Wall = nullptr;
  SphereGrid m_Grid;
  StaticBoxSieve m_Sieve;
  PairShapeTable m_Shapes;
};

// Whatever the body's shapes, their places on it and its orientation, a sieved pair is one whose
// every shape the slab test would have passed over.
TEST_F(StaticBoxSieveTest, SievesOnlyBodiesWhoseEveryShapeIsOutsideTheSlabs) {
  std::mt19937 random(20261216);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  int sieved = 0, kept = 0;
  for (int n = 0; n < 3000; ++n) {
    RigidBody* body = m_World->m_Bodies.CreateBody();
    const int shapes = 1 + n % 3;
    for (int s = 0; s < shapes; ++s) {
      BodyShape* shape = (s + n) % 2 == 0 ? body->AddSphere(1.0f, 0.5f + unit(random) * 0.3f)
                                          : body->AddBox(1.0f, 1.5f, 0.8f, 1.1f);
      if (s > 0) shape->SetLocalPosition(unit(random), 1.5f * unit(random), unit(random));
      shape->Rotate(unit(random), unit(random), unit(random), 3 * unit(random));
    }
    body->Rotate(unit(random), unit(random), unit(random), 3 * unit(random));
    // Around the wall, mostly within a few radii of its faces.
    body->SetPosition(3 + 24 * unit(random), 2 + 6 * unit(random), -1 + 10 * unit(random));
    if (Sieved(body)) {
      ++sieved;
      EXPECT_TRUE(EveryShapeOutsideTheSlabs(body)) << "case " << n;
    } else {
      ++kept;
    }
    m_World->m_Bodies.DestroyBody(body);
  }
  // Both outcomes must be common for the check above to mean anything.
  EXPECT_GT(sieved, 300);
  EXPECT_GT(kept, 300);
}

TEST_F(StaticBoxSieveTest, KeepsPairsItCannotVouchFor) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float far = 200.0f;
  struct Case {
    const char* what;
    bool cylinder;
    Vec3 at;
    bool sieved;
  };
  const Case cases[] = {
      {"a sphere far away", false, {far, 2, -1}, true},
      {"a sphere on the wall", false, {3, 5.5f, -1}, false},
      {"a cylinder far away, whose test the slab test does not stand in for",
       true,
       {far, 2, -1},
       false},
      {"a sphere at a non-finite place", false, {nan, 2, -1}, false},
      {"a sphere at an infinite place",
       false,
       {std::numeric_limits<float>::infinity(), 2, -1},
       false},
  };
  for (const Case& c : cases) {
    RigidBody* body = m_World->m_Bodies.CreateBody();
    if (c.cylinder) {
      body->AddCylinder(1.0f, 0.5f, 1.0f);
    } else {
      body->AddSphere(1.0f, 0.5f);
    }
    body->SetPosition(c.at.x, c.at.y, c.at.z);
    EXPECT_EQ(Sieved(body), c.sieved) << c.what;
    m_World->m_Bodies.DestroyBody(body);
  }
}

TEST_F(StaticBoxSieveTest, LeavesMovableLargeBodiesToTheirTests) {
  RigidBody* raft = BoxShape({40, 6, 12}, {3, 2, -1})->m_Body;
  RigidBody* ball = CreateSphere(1.0f, 0.5f, 200.0f, 2.0f, -1.0f);
  ASSERT_TRUE(Sieved(ball)) << "far from the immovable wall";
  EXPECT_FALSE(Sieved(ball, raft));
}

}  // namespace
