#include "render/PickRay.h"

#include <cmath>

void ComputePickRay(int x, int y, int width, int height, float fieldOfView, const Matrix4& view,
                    float depthSign, Vector3& origin, Vector3& direction) {
  const float kDegreesToRadians = 0.017453292f;
  const float kPickAspect = 1.3333334f;
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  float t = std::tan(fieldOfView * kDegreesToRadians * 0.5f);
  // A minimised window has no pixels to aim through; the ray through its centre stays finite.
  const bool hasArea = width > 0 && height > 0;
  float px = hasArea ? t * (1.0f - static_cast<float>(x) / (w * 0.5f)) * kPickAspect * 10.0f : 0;
  float py = hasArea ? -(t * (1.0f - (h - static_cast<float>(y)) / (h * 0.5f))) * 10.0f : 0;
  float pz = depthSign * 10.0f;
  const Matrix4& e = view;
  // Rotating the view translation back by the transposed rotation gives minus the eye position.
  origin = -Vector3(e[0] * e[12] + e[1] * e[13] + e[2] * e[14],
                    e[4] * e[12] + e[5] * e[13] + e[6] * e[14],
                    e[8] * e[12] + e[9] * e[13] + e[10] * e[14]);
  Vector3 ray = -Vector3(e[0] * px + e[1] * py + e[2] * pz, e[4] * px + e[5] * py + e[6] * pz,
                         e[8] * px + e[9] * py + e[10] * pz);
  direction = ray * (1.0f / ray.Length());
}
