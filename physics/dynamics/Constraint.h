#pragma once

#include "physics/dynamics/ConstraintRowStorage.h"
#include "physics/dynamics/Vec3.h"

class RigidBody;

// One set of Jacobian rows between two bodies: a contact, a friction pair or a joint. The rows
// act on body1 through J1 and on body2 through J2; the solved values are forces, not impulses.
// Row storage (J, B, target, rhs, lambda) lives in the concrete constraint; Ad only in the rows
// packed for a solve.
class Constraint {
 public:
  enum Kind { kContact = 1, kFriction = 2, kHinge = 5, kSteerableWheel = 6 };

  virtual ~Constraint() = default;
  // Ends the constraint and gives its memory back where it came from (a contact's pool).
  virtual void Destroy() { delete this; }
  // Fills J1, J2 and target from the bodies' current state.
  virtual void BuildRows(float dt) = 0;

  Constraint(const Constraint&) = delete;
  Constraint& operator=(const Constraint&) = delete;

  // B(k, i): value k of row i, the six values of a row side by side as in J.
  float& B1(int k, int i) { return m_B1[6 * i + k]; }
  float& B2(int k, int i) { return m_B2[6 * i + k]; }

  // Writes the row half (d, r x d), the pattern every contact and joint row is built from.
  static void SetRowHalf(float* row, const Vec3& d, const Vec3& r) {
    const Vec3 angular = Cross(r, d);
    row[0] = d.x;
    row[1] = d.y;
    row[2] = d.z;
    row[3] = angular.x;
    row[4] = angular.y;
    row[5] = angular.z;
  }

  RigidBody* m_Body1 = nullptr;
  RigidBody* m_Body2 = nullptr;
  int m_Index1 = 0;
  int m_Index2 = 0;
  float* m_J1 = nullptr;
  float* m_J2 = nullptr;
  float* m_B1 = nullptr;
  float* m_B2 = nullptr;
  float* m_Target = nullptr;
  float* m_Rhs = nullptr;
  float* m_Lambda = nullptr;
  bool m_HasHi = false;
  bool m_HasLo = false;
  float m_Hi = 0.0f;
  float m_Lo = 0.0f;
  int m_Rows = 0;
  bool m_Transient = false;
  bool m_Dead = false;
  int m_Kind = 0;

  // Links of the island list that holds the constraint.
  Constraint* m_Prev = nullptr;
  Constraint* m_Next = nullptr;

 protected:
  Constraint() = default;

  // Points the row arrays at the concrete constraint's own storage and sets the row count.
  template <int Rows>
  void BindRows(ConstraintRowStorage<Rows>& storage) {
    m_J1 = storage.j1;
    m_J2 = storage.j2;
    m_Target = storage.target;
    m_B1 = storage.b1;
    m_B2 = storage.b2;
    m_Rhs = storage.rhs;
    m_Lambda = storage.lambda;
    m_Rows = Rows;
  }
};
