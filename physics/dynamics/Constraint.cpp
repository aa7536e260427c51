/*
 * A row half times a body's velocity is the speed along d of the body's point at offset r.
 */
#include "physics/dynamics/Constraint.h"

void Constraint::SetRowHalf(float* row, const Vec3& d, const Vec3& r) {
  const Vec3 angular = Cross(r, d);
  row[0] = d.x;
  row[1] = d.y;
  row[2] = d.z;
  row[3] = angular.x;
  row[4] = angular.y;
  row[5] = angular.z;
}
