#include "physics/dynamics/PlaneSpace.h"

#include <cmath>

#include "physics/dynamics/FastInvSqrt.h"

namespace {

constexpr float kHalfSqrt2 = 0.7071067811865476f;

}  // namespace

void PlaneSpace(const Vec3& n, Vec3& p, Vec3& q) {
  // Build p in the coordinate plane that n is least aligned with, so the length never vanishes.
  if (std::fabs(n.z) > kHalfSqrt2) {
    const float s = n.y * n.y + n.z * n.z;
    const float k = FastInvSqrt(s);
    p = Vec3(0.0f, -n.z * k, n.y * k);
    q = Vec3(s * k, -n.x * p.z, n.x * p.y);
  } else {
    const float s = n.x * n.x + n.y * n.y;
    const float k = FastInvSqrt(s);
    p = Vec3(-n.y * k, n.x * k, 0.0f);
    q = Vec3(-n.z * p.y, n.z * p.x, s * k);
  }
}
