// Which faces and doors a frame collects: cluster visibility first, then the frustum, each face
// once, door faces only through their doors, kind 0 never.

#include <algorithm>
#include <map>
#include <set>

#include "level/BspMap.h"
#include "level/LevelFixture.h"

namespace {

// Six planes that keep everything, or nothing.
void OpenFrustum(Plane planes[6], float d) {
  // With a zero normal, a point's distance from the plane is just d wherever the point lies, so 1
  // puts everything in front and -1 everything behind.
  for (int i = 0; i < 6; ++i) planes[i] = Plane{0, 0, 0, d};
}

// Loads the level for each test and collects with a frustum that rejects nothing, so that only
// cluster visibility and the faces' own state decide what is listed. Each collection replaces the
// lists of the one before, so results to be compared must be read or copied in between.
class LevelVisibilityTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    m_Map.Load("maps/level.bsp");
    OpenFrustum(m_Everything, 1);
  }
  // Joins the three lists without removing repeats, which the test for faces collected twice
  // relies on.
  std::vector<BspFace*> Collected() const {
    std::vector<BspFace*> all = m_Map.m_Tree.m_OpaqueFaces;
    all.insert(all.end(), m_Map.m_Tree.m_AlphaFaces.begin(), m_Map.m_Tree.m_AlphaFaces.end());
    all.insert(all.end(), m_Map.m_Tree.m_BlendedFaces.begin(), m_Map.m_Tree.m_BlendedFaces.end());
    return all;
  }
  void CollectFrom(const Vector3& eye) {
    m_Map.m_Tree.CollectVisibleFaces(eye, m_Everything, m_Map.m_FacePointers, m_Map.m_DoorPointers);
  }
  // Face records and built faces share their index, so the type found in a record picks the face.
  // Only the first match is returned.
  BspFace* FaceOfType(int type) const {
    for (std::size_t i = 0; i < m_Map.m_FaceRecords.size(); ++i) {
      if (m_Map.m_FaceRecords[i].m_Type == type) return m_Map.m_Faces[i].get();
    }
    return nullptr;
  }
  bool Listed(const BspFace* face) const {
    const auto all = Collected();
    return std::find(all.begin(), all.end(), face) != all.end();
  }

  BspMap m_Map;
  Plane m_Everything[6];
  const Vector3 m_Hall{576, 48, 576};
  const Vector3 m_StatueRoom{1536, 48, 1408};
};

TEST_F(LevelVisibilityTest, RoomsThatCannotSeeEachOtherAreCulled) {
  const int hall = m_Map.m_Tree.m_Leafs[m_Map.FindLeaf(m_Hall)].m_Cluster;
  const int statueRoom = m_Map.m_Tree.m_Leafs[m_Map.FindLeaf(m_StatueRoom)].m_Cluster;
  // Each cluster has its own row of visibility bits, so the two directions are separate lookups.
  EXPECT_FALSE(m_Map.m_Tree.ClusterVisible(hall, statueRoom));
  EXPECT_FALSE(m_Map.m_Tree.ClusterVisible(statueRoom, hall));
  const BspFace* statue = FaceOfType(kFaceMesh);
  CollectFrom(m_Hall);
  EXPECT_FALSE(Listed(statue));
  const std::size_t fromHall = Collected().size();
  CollectFrom(m_StatueRoom);
  EXPECT_TRUE(Listed(statue));
  EXPECT_LT(fromHall, m_Map.m_Faces.size());
}

TEST_F(LevelVisibilityTest, WithoutVisibilityDataOnlyTheFrustumSelects) {
  // Without visibility data every cluster counts as visible, so the statue hidden from the hall in
  // the test above is now listed.
  m_Map.m_Tree.m_Visibility.clear();
  CollectFrom(m_Hall);
  EXPECT_TRUE(Listed(FaceOfType(kFaceMesh)));
  Plane nothing[6];
  OpenFrustum(nothing, -1);
  m_Map.m_Tree.CollectVisibleFaces(m_Hall, nothing, m_Map.m_FacePointers, m_Map.m_DoorPointers);
  EXPECT_TRUE(Collected().empty());
  EXPECT_TRUE(m_Map.m_Tree.m_VisibleDoors.empty());
}

TEST_F(LevelVisibilityTest, AFaceInSeveralLeavesIsCollectedOnce) {
  std::map<int, int> leavesListing;
  for (const BspLeaf& leaf : m_Map.m_Tree.m_Leafs) {
    for (int i = 0; i < leaf.m_LeafFaceCount; ++i)
      ++leavesListing[m_Map.m_Tree.m_LeafFaces[leaf.m_FirstLeafFace + i]];
  }
  // Makes sure the level really has a face that several leaves would offer; otherwise the check
  // for repeats would prove nothing.
  const bool shared = std::any_of(leavesListing.begin(), leavesListing.end(),
                                  [](const auto& entry) { return entry.second >= 3; });
  ASSERT_TRUE(shared) << "the level should have a face listed by three leaves";
  // Lets every leaf take part, so a shared face is met once for each leaf that lists it.
  m_Map.m_Tree.m_Visibility.clear();
  CollectFrom(m_Hall);
  const auto all = Collected();
  EXPECT_EQ(std::set<BspFace*>(all.begin(), all.end()).size(), all.size());
}

TEST_F(LevelVisibilityTest, DoorFacesAndKindZeroStayOutOfTheStaticLists) {
  m_Map.m_Tree.m_Visibility.clear();
  CollectFrom(m_Hall);
  for (const BspFace* face : Collected()) {
    EXPECT_FALSE(face->m_Hidden);
    EXPECT_NE(face->m_Kind, kTextureNone);
  }
  // Shows that the loop above had faces of this kind to keep out. Entries in the face list can be
  // null, hence the test before the kind is read.
  const bool hasKindZero =
      std::any_of(m_Map.m_Faces.begin(), m_Map.m_Faces.end(),
                  [](const auto& f) { return f && f->m_Kind == kTextureNone; });
  EXPECT_TRUE(hasKindZero);
  // Doors come through the door list whatever the clusters say.
  EXPECT_EQ(m_Map.m_Tree.m_VisibleDoors.size(), 2u);
}

TEST_F(LevelVisibilityTest, KindsGoToTheirLists) {
  m_Map.m_Tree.m_Visibility.clear();
  CollectFrom(m_StatueRoom);
  // The entries refer to the tree's own lists rather than copying them.
  struct {
    const std::vector<BspFace*>& list;
    TextureKind kind;
  } const lists[] = {{m_Map.m_Tree.m_OpaqueFaces, kTextureNormal},
                     {m_Map.m_Tree.m_AlphaFaces, kTextureAlpha},
                     {m_Map.m_Tree.m_BlendedFaces, kTextureBlended}};
  for (const auto& l : lists) {
    // An empty list would pass the loop below without checking a single face.
    EXPECT_FALSE(l.list.empty());
    for (const BspFace* face : l.list) EXPECT_EQ(face->m_Kind, l.kind);
  }
}

}  // namespace
