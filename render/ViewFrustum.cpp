#include "render/ViewFrustum.h"

namespace {

// m[4j + i] = sum over k of p[4k + i] * v[4j + k].
Matrix4 Multiply(const Matrix4& p, const Matrix4& v) {
  Matrix4 product;
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += p[4 * k + i] * v[4 * j + k];
      product[4 * j + i] = sum;
    }
  }
  return product;
}

// The plane whose coefficients are row 3 of M plus sign times row `row`.
Plane CombineRows(const Matrix4& m, int row, float sign) {
  Plane plane;
  plane.a = m[3] + sign * m[row];
  plane.b = m[7] + sign * m[4 + row];
  plane.c = m[11] + sign * m[8 + row];
  plane.d = m[15] + sign * m[12 + row];
  plane.Normalize();
  return plane;
}

}  // namespace

void ExtractFrustumPlanes(const Matrix4& projection, const Matrix4& view, Plane planes[6]) {
  Matrix4 m = Multiply(projection, view);
  planes[0] = CombineRows(m, 0, -1.0f);  // right
  planes[1] = CombineRows(m, 0, +1.0f);  // left
  planes[2] = CombineRows(m, 1, +1.0f);  // bottom
  planes[3] = CombineRows(m, 1, -1.0f);  // top
  planes[4] = CombineRows(m, 2, -1.0f);  // far
  planes[5] = CombineRows(m, 2, +1.0f);  // near
}

bool BoxInFrustum(const Plane planes[6], const Vector3& boxMin, const Vector3& boxMax) {
  for (int p = 0; p < 6; ++p) {
    bool anyCornerInFront = false;
    for (int corner = 0; corner < 8 && !anyCornerInFront; ++corner) {
      Vector3 point((corner & 1) ? boxMax.x : boxMin.x, (corner & 2) ? boxMax.y : boxMin.y,
                    (corner & 4) ? boxMax.z : boxMin.z);
      anyCornerInFront = planes[p].Distance(point) > 0.0f;
    }
    if (!anyCornerInFront) return false;
  }
  return true;
}
