// Bullet's discrete dynamics world with its usual parts: dynamic AABB tree broadphase, default
// collision configuration and the sequential impulse solver.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "bench/peers/PeerEngine.h"

namespace {

btVector3 ToBt(const float v[3]) {
  return btVector3(v[0], v[1], v[2]);
}

void FromBt(const btVector3& v, float out[3]) {
  out[0] = v.x();
  out[1] = v.y();
  out[2] = v.z();
}

class BulletEngine : public PeerEngine {
 public:
  BulletEngine()
      : m_Dispatcher(&m_Configuration),
        m_World(&m_Dispatcher, &m_Broadphase, &m_Solver, &m_Configuration) {}

  ~BulletEngine() override {
    // The world holds plain pointers to the bodies. m_Bodies is declared after m_World and so
    // destroyed before it, hence each body has to leave the world here first.
    for (auto& body : m_Bodies) m_World.removeRigidBody(body.get());
  }

  void Configure(const PeerWorldSettings& settings) override {
    m_World.setGravity(ToBt(settings.gravity));
    m_World.getSolverInfo().m_numIterations = settings.iterations;
    m_Sleeping = settings.sleeping;
  }

  void AddBody(const PeerBodyDescription& description) override {
    std::unique_ptr<btCollisionShape> shape;
    if (description.kind == PeerBodyDescription::Kind::kSphere) {
      shape = std::make_unique<btSphereShape>(description.size[0]);
    } else {
      // btBoxShape takes half extents while the description holds full side lengths: a side of 2
      // becomes 1.
      shape = std::make_unique<btBoxShape>(ToBt(description.size) * 0.5f);
    }
    // The description marks an immovable body with mass -1, Bullet with mass 0. Such a body also
    // keeps zero inertia.
    const bool immovable = description.mass == -1.0f;
    const float mass = immovable ? 0.0f : description.mass;
    btVector3 inertia(0, 0, 0);
    if (!immovable) shape->calculateLocalInertia(mass, inertia);
    // btQuaternion takes x, y, z, w and the description stores w first, so the identity {1, 0, 0,
    // 0} is passed as 0, 0, 0, 1.
    const btTransform placement(
        btQuaternion(description.orientation[1], description.orientation[2],
                     description.orientation[3], description.orientation[0]),
        ToBt(description.position));
    // Bullet keeps plain pointers to the motion state and the shape, so this class owns both for
    // as long as the body lives. Growth of the vectors moves the owning pointers, not the objects.
    m_Motions.push_back(std::make_unique<btDefaultMotionState>(placement));
    btRigidBody::btRigidBodyConstructionInfo info(mass, m_Motions.back().get(), shape.get(),
                                                  inertia);
    info.m_restitution = description.restitution;
    info.m_friction = kFriction;
    auto body = std::make_unique<btRigidBody>(info);
    body->setLinearVelocity(ToBt(description.linearVelocity));
    body->setAngularVelocity(ToBt(description.angularVelocity));
    // The setting is read once for each body as it is added, so Configure has to run before
    // AddBody. A body in this state never falls asleep, and a later activate() leaves the state as
    // it is.
    if (!m_Sleeping) body->setActivationState(DISABLE_DEACTIVATION);
    m_World.addRigidBody(body.get());
    m_Shapes.push_back(std::move(shape));
    m_Bodies.push_back(std::move(body));
  }

  void SetVelocities(int body, const float linear[3], const float angular[3]) override {
    btRigidBody& b = *m_Bodies[body];
    b.setLinearVelocity(ToBt(linear));
    b.setAngularVelocity(ToBt(angular));
    // A sleeping body is not moved by the solver, so without waking it the new velocity would have
    // no effect.
    b.activate();
  }

  void ApplyForce(int body, const float force[3], const float torque[3]) override {
    btRigidBody& b = *m_Bodies[body];
    b.applyCentralForce(ToBt(force));
    b.applyTorque(ToBt(torque));
    b.activate();
  }

  // One fixed step of dt: no sub-stepping, no interpolation.
  void Step(float dt) override { m_World.stepSimulation(dt, 0, dt); }

  PeerBodyState GetState(int body) const override {
    const btRigidBody& b = *m_Bodies[body];
    PeerBodyState state{};
    const btTransform& t = b.getWorldTransform();
    FromBt(t.getOrigin(), state.position);
    const btQuaternion q = t.getRotation();
    // Back to the w-first order of PeerBodyState.
    state.orientation[0] = q.w();
    state.orientation[1] = q.x();
    state.orientation[2] = q.y();
    state.orientation[3] = q.z();
    FromBt(b.getLinearVelocity(), state.linearVelocity);
    FromBt(b.getAngularVelocity(), state.angularVelocity);
    // A body that is only waiting to be put to sleep still counts as awake.
    state.asleep = b.getActivationState() == ISLAND_SLEEPING;
    return state;
  }

 private:
  // The dispatcher and the world are constructed from pointers to the parts declared above them.
  // This order builds the parts first and destroys them last, so it must be kept.
  btDefaultCollisionConfiguration m_Configuration;
  btCollisionDispatcher m_Dispatcher;
  btDbvtBroadphase m_Broadphase;
  btSequentialImpulseConstraintSolver m_Solver;
  btDiscreteDynamicsWorld m_World;
  bool m_Sleeping = true;
  std::vector<std::unique_ptr<btCollisionShape>> m_Shapes;
  std::vector<std::unique_ptr<btDefaultMotionState>> m_Motions;
  std::vector<std::unique_ptr<btRigidBody>> m_Bodies;
};

}  // namespace

std::unique_ptr<PeerEngine> CreateBulletEngine() {
  return std::make_unique<BulletEngine>();
}
