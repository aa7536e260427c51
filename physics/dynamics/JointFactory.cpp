/*
 * Builds joints from plain float coordinates and registers each with the solver before handing it
 * back.
 */
#include "physics/dynamics/ConstraintSolver.h"
#include "physics/dynamics/Hinge2Joint.h"
#include "physics/dynamics/HingeJoint.h"

HingeJoint* ConstraintSolver::CreateHingeJoint(RigidBody* body1, RigidBody* body2, float anchorX,
                                               float anchorY, float anchorZ, float axisX,
                                               float axisY, float axisZ) {
  // The anchor is converted against the bodies' current placement, so both must be positioned
  // before this call.
  auto* joint =
      new HingeJoint(body1, body2, Vec3(anchorX, anchorY, anchorZ), Vec3(axisX, axisY, axisZ));
  AddConstraint(joint);
  return joint;
}

Hinge2Joint* ConstraintSolver::CreateHinge2Joint(RigidBody* body1, RigidBody* body2, float anchorX,
                                                 float anchorY, float anchorZ, float wheelX,
                                                 float wheelY, float wheelZ, float steerX,
                                                 float steerY, float steerZ) {
  auto* joint = new Hinge2Joint(body1, body2, Vec3(anchorX, anchorY, anchorZ),
                                Vec3(wheelX, wheelY, wheelZ), Vec3(steerX, steerY, steerZ));
  // The returned pointer is for access, not ownership: an island deletes the constraints it holds,
  // also when either body is removed.
  AddConstraint(joint);
  return joint;
}
