/*
 * Checks the contact tests that keep a record per shape pair in the world's pair cache: when
 * records are made, reused and purged, and what contact results. Collide resets m_Info and calls
 * the table entry for the two kinds; the tests then read m_Info and look the pair up in the cache.
 * The order of the shapes matters, both for the record's key and for the direction of the normal.
 */
#include <set>

#include "physics/collision/CollisionFixture.h"
#include "physics/collision/CollisionTest.h"
#include "physics/collision/PairAlgorithmCache.h"

namespace {

class GenericTestTest : public CollisionFixture {
 protected:
  PairAlgorithmCache& Cache() { return m_World->GetPairCache(); }

  // Centred at -5 and 10 high, so its top face lies at height 0.
  BodyShape* Ground() { return BoxShape({100, 10, 100}, {0, -5, 0}, -1.0f); }

  // The normal points from shapeB towards shapeA, so sign is 1 when shapeA is the upper one and -1
  // when it is the lower.
  void ExpectNormalAlongY(float sign) {
    EXPECT_NEAR(m_Info.normal[0], 0.0f, 0.05f);
    EXPECT_NEAR(m_Info.normal[1], sign, 0.01f);
    EXPECT_NEAR(m_Info.normal[2], 0.0f, 0.05f);
  }
};

TEST_F(GenericTestTest, FirstCallMakesARecordThatLaterCallsReuseUntilTheCacheIsCleared) {
  // Half the height is 0.5, so the base lies at -0.01, just inside the ground.
  BodyShape* cylinder = CylinderShape(0.5f, 1.0f, {0, 0.49f, 0});
  BodyShape* ground = Ground();
  ASSERT_TRUE(Collide(cylinder, ground));
  ASSERT_EQ(Cache().GetCount(), 1u);
  PairRecord* record = Cache().Find(cylinder, ground);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(Cache().Find(ground, cylinder), nullptr) << "records are for ordered pairs";
  EXPECT_NE(record->manifold, nullptr) << "taken from the algorithm after its first call";

  for (int call = 0; call < 3; ++call) ASSERT_TRUE(Collide(cylinder, ground));
  EXPECT_EQ(Cache().GetCount(), 1u);
  // The same address shows that the record was kept, not removed and made again.
  EXPECT_EQ(Cache().Find(cylinder, ground), record);

  Cache().Clear();
  EXPECT_EQ(Cache().GetCount(), 0u);
  ASSERT_TRUE(Collide(cylinder, ground));
  EXPECT_EQ(Cache().GetCount(), 1u);
}

TEST_F(GenericTestTest, CylinderSunkIntoTheGroundIsPushedOutFromTheSecondShape) {
  BodyShape* cylinder = CylinderShape(0.5f, 1.0f, {2, 0.48f, 1});
  BodyShape* ground = Ground();
  ASSERT_TRUE(Collide(cylinder, ground));
  EXPECT_EQ(m_Info.shapeA, cylinder);
  EXPECT_EQ(m_Info.shapeB, ground);
  // Several points at once, so that the cylinder stands on its base from the first contact.
  EXPECT_GE(m_Info.pointCount, 3);
  EXPECT_LE(m_Info.pointCount, 4);
  for (int i = 0; i < m_Info.pointCount; ++i) {
    // The base is at 0.48 - 0.5 = -0.02 and the ground at 0; distances are negative when shapes
    // overlap, and the points lie halfway, at -0.01.
    EXPECT_NEAR(m_Info.distances[i], -0.02f, 5e-3f) << i;
    EXPECT_NEAR(m_Info.points[i][1], -0.01f, 5e-3f) << "midway between the surfaces, " << i;
    EXPECT_EQ(m_Info.noFriction[i], 0);
  }
  ExpectNormalAlongY(1.0f);
  EXPECT_EQ(m_Info.tangentsGiven, 0);
  EXPECT_EQ(m_Info.perPointNormals, 0);

  ASSERT_TRUE(Collide(ground, cylinder));
  EXPECT_EQ(m_Info.shapeA, ground);
  ExpectNormalAlongY(-1.0f);
}

TEST_F(GenericTestTest, ShapesApartMakeNoContact) {
  // The cube's lower face is at 1.5, well clear of the ground.
  BodyShape* hull = HullCubeShape(1.0f, {0, 2, 0});
  EXPECT_FALSE(Collide(hull, Ground()));
}

TEST_F(GenericTestTest, RecordAlwaysHasTheMeshSecond) {
  BodyShape* floor = MeshFloorShape(4.0f, 4);
  BodyShape* hull = HullCubeShape(1.0f, {0.3f, 0.5f, 0.2f});
  for (bool meshFirst : {true, false}) {
    SCOPED_TRACE(meshFirst ? "mesh first" : "mesh second");
    ASSERT_TRUE(meshFirst ? Collide(floor, hull) : Collide(hull, floor));
    // The hull is reported first even when the mesh was passed first, so callers must take the
    // shapes from m_Info and not from their own argument order.
    EXPECT_EQ(m_Info.shapeA, hull);
    EXPECT_EQ(m_Info.shapeB, floor);
    EXPECT_GE(m_Info.pointCount, 1);
    ExpectNormalAlongY(1.0f);
  }
  // Both argument orders share one record; keyed by the order passed, there would be two.
  EXPECT_EQ(Cache().GetCount(), 1u);
  EXPECT_NE(Cache().Find(hull, floor), nullptr);
}

TEST_F(GenericTestTest, MeshAgainstMeshNeverTouches) {
  BodyShape* one = MeshFloorShape(2.0f, 2);
  BodyShape* other = MeshFloorShape(2.0f, 2);
  for (int call = 0; call < 2; ++call) EXPECT_FALSE(Collide(one, other));
  ASSERT_EQ(Cache().GetCount(), 1u);
  // The mesh passed first is moved to second place, so the record is found under (other, one). It
  // exists without a manifold, so code that reads records must allow for null.
  EXPECT_EQ(Cache().Find(other, one)->manifold, nullptr);
}

TEST_F(GenericTestTest, MeshWithoutTrianglesNeverTouches) {
  BodyShape* empty = EmptyMeshShape();
  BodyShape* sphere = SphereShape(0.5f, {0, 0, 0});
  BodyShape* hull = HullCubeShape(1.0f, {0, 0, 0});
  EXPECT_FALSE(Collide(empty, sphere));
  EXPECT_FALSE(Collide(hull, empty));
  // An empty mesh is turned away before a record is made, whichever place it has.
  EXPECT_EQ(Cache().GetCount(), 0u);
}

TEST_F(GenericTestTest, DestroyingABodyPurgesItsRecordsAndLeavesTheOthersWorking) {
  BodyShape* ground = Ground();
  BodyShape* doomed = CylinderShape(0.5f, 1.0f, {0, 0.49f, 0});
  BodyShape* kept = HullCubeShape(1.0f, {3, 0.5f, 0});
  ASSERT_TRUE(Collide(doomed, ground));
  ASSERT_TRUE(Collide(kept, ground));
  m_World->m_Bodies.DestroyBody(doomed->GetBody());
  EXPECT_EQ(Cache().GetCount(), 1u);
  EXPECT_NE(Cache().Find(kept, ground), nullptr);

  // A manifold released twice would be handed to two of the new records at once.
  BodyShape* second = CylinderShape(0.5f, 1.0f, {-3, 0.49f, 0});
  BodyShape* third = CylinderShape(0.5f, 1.0f, {0, 0.49f, 3});
  // kept uses its existing record while the other two need new ones, which may take up what the
  // destroyed body gave back.
  for (BodyShape* shape : {kept, second, third}) ASSERT_TRUE(Collide(shape, ground));
  std::set<btPersistentManifold*> manifolds;
  for (BodyShape* shape : {kept, second, third}) {
    manifolds.insert(Cache().Find(shape, ground)->manifold);
  }
  // A set drops duplicates, so a manifold shared by two records would leave fewer than 3.
  EXPECT_EQ(manifolds.size(), 3u);
  ASSERT_TRUE(Collide(kept, ground));
  ExpectNormalAlongY(1.0f);
}

}  // namespace
