#include <random>

#include "physics/collision/BoxSlabs.h"
#include "physics/collision/CollisionFixture.h"

namespace {

class BoxSlabsTest : public CollisionFixture {
 protected:
  static constexpr float kStatic = -1.0f;

  // A ground-like slab, 200 x 10 x 200, its top face at height 0.
  BodyShape* Ground() { return BoxShape({200, 10, 200}, {0, -5, 0}, kStatic); }
};

TEST_F(BoxSlabsTest, SpheresAndBoxesClearOfAFaceAreOutsideAndTouchingOnesAreNot) {
  struct Case {
    const char* what;
    bool sphere;  // else a 2 x 2 x 2 cube (bounding radius about 1.73)
    Vec3 at;
    bool outside;
  };
  const Case cases[] = {
      {"sphere far above", true, {0, 20, 0}, true},
      {"sphere just above", true, {30, 1.05f, -40}, true},
      {"sphere resting", true, {30, 1.0f, -40}, false},
      {"sphere sunk", true, {30, 0.5f, -40}, false},
      {"sphere beside an edge face", true, {102, -5, 0}, true},
      {"sphere below", true, {0, -12, 0}, true},
      {"cube far above", false, {0, 20, 0}, true},
      {"cube just within its sphere", false, {0, 1.7f, 0}, false},
      {"cube beyond its sphere", false, {0, 1.8f, 0}, true},
      {"cube resting", false, {50, 1.0f, 50}, false},
      {"cube off a corner, inside the vertical slab", false, {101.5f, -4, 101.5f}, false},
  };
  for (const Case& c : cases) {
    BodyShape* ground = Ground();
    BodyShape* other = c.sphere ? SphereShape(1.0f, c.at) : BoxShape({2, 2, 2}, c.at);
    EXPECT_EQ(OutsideBoxSlabs(PlaceShape(ground), PlaceShape(other)), c.outside) << c.what;
  }
}

// The slab test may only skip pairs the box and sphere tests would reject themselves, whatever
// the orientations and in either order of the shapes.
TEST_F(BoxSlabsTest, WhenOutsideTheContactTestsFindNothing) {
  std::mt19937 random(20261215);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  BodyShape* wall = BoxShape({40, 6, 12}, {3, 2, -1}, kStatic);
  wall->m_Body->Rotate(0.3f, 1.0f, -0.2f, 0.7f);
  int outside = 0, touching = 0;
  for (int n = 0; n < 4000; ++n) {
    const bool sphere = (n % 2) == 0;
    // Around the wall, mostly within a few radii of its faces.
    const Vec3 at(3 + 24 * unit(random), 2 + 7 * unit(random), -1 + 10 * unit(random));
    BodyShape* other = sphere ? SphereShape(1.5f, at) : BoxShape({3, 1, 2}, at);
    if (!sphere) other->m_Body->Rotate(unit(random), unit(random), unit(random), 3 * unit(random));
    const bool skipped = OutsideBoxSlabs(PlaceShape(wall), PlaceShape(other));
    const bool forward = Collide(wall, other);
    const bool backward = Collide(other, wall);
    if (skipped) {
      ++outside;
      EXPECT_FALSE(forward || backward) << "case " << n;
    }
    if (forward) ++touching;
    m_World->m_Bodies.DestroyBody(other->m_Body);
  }
  // Both outcomes must be common for the check above to mean anything.
  EXPECT_GT(outside, 400);
  EXPECT_GT(touching, 400);
}

}  // namespace
