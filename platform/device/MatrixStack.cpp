/*
 * Builds nested transforms on a vector that holds at least one matrix from construction on, so the
 * top can be read without an emptiness check; rotating, scaling and translating all go through
 * MultiplyLocal.
 */
#include "platform/device/MatrixStack.h"

#include "platform/device/DeviceMatrices.h"

namespace platform {

MatrixStack::MatrixStack() : m_Matrices{IdentityMatrix()} {}

void MatrixStack::Push() {
  m_Matrices.push_back(m_Matrices.back());
}

void MatrixStack::Pop() {
  if (m_Matrices.size() > 1) m_Matrices.pop_back();
}

void MatrixStack::LoadIdentity() {
  m_Matrices.back() = IdentityMatrix();
}

void MatrixStack::LoadMatrix(const DeviceMatrix& m) {
  m_Matrices.back() = m;
}

// TranslateLocal(5, 0, 0) followed by ScaleLocal(2, 2, 2) takes x = 1 to 1 · 2 + 5 = 7.
void MatrixStack::MultiplyLocal(const DeviceMatrix& m) {
  m_Matrices.back() = Multiply(m, m_Matrices.back());
}

void MatrixStack::RotateAxisLocal(const DeviceVector& axis, float radians) {
  MultiplyLocal(AxisRotationMatrix(axis, radians));
}

void MatrixStack::ScaleLocal(float x, float y, float z) {
  MultiplyLocal(ScalingMatrix(x, y, z));
}

void MatrixStack::TranslateLocal(float x, float y, float z) {
  MultiplyLocal(TranslationMatrix(x, y, z));
}

}  // namespace platform
