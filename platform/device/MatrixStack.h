#pragma once

#include <vector>

#include "platform/device/DeviceTypes.h"

namespace platform {

// A stack of matrices whose top is the current one. The "local" operations put the new matrix
// on the vertex side of the top (top := m · top), so it acts before what is there already.
class MatrixStack {
 public:
  MatrixStack();

  void Push();
  // Keeps the last matrix: a pop of a one-entry stack does nothing.
  void Pop();
  void LoadIdentity();
  void LoadMatrix(const DeviceMatrix& m);
  void MultiplyLocal(const DeviceMatrix& m);
  void RotateAxisLocal(const DeviceVector& axis, float radians);
  void ScaleLocal(float x, float y, float z);
  void TranslateLocal(float x, float y, float z);
  const DeviceMatrix& Top() const { return m_Matrices.back(); }
  int Depth() const { return static_cast<int>(m_Matrices.size()); }

 private:
  std::vector<DeviceMatrix> m_Matrices;
};

}  // namespace platform
