// ODE with its quick-step solver, a hash space for the broad phase and the usual contact set-up:
// up to four contact points per pair, Coulomb friction (approximation 1) and bounce.

#include <ode/ode.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/peers/PeerEngine.h"

namespace {

// Upper limit on the points dCollide may report for one pair, and so the size of the contact array
// in Collide.
constexpr int kMaxContacts = 4;
// Approach speed below which contacts do not bounce, as in the workloads' own engine.
constexpr float kBounceSpeed = 0.5f;

// ODE keeps global state; it is initialised once for the program.
void InitialiseOde() {
  // The initialiser of a local static runs once, when the first engine is constructed. Later
  // engines find ODE already initialised.
  static const bool initialised = [] {
    dInitODE2(0);
    return true;
  }();
  (void)initialised;
}

class OdeEngine : public PeerEngine {
 public:
  OdeEngine() {
    InitialiseOde();
    m_World = dWorldCreate();
    m_Space = dHashSpaceCreate(nullptr);
    m_Contacts = dJointGroupCreate(0);
  }

  ~OdeEngine() override {
    // The contact joints live in the world, so their group is destroyed while the world still
    // exists.
    dJointGroupDestroy(m_Contacts);
    dSpaceDestroy(m_Space);  // destroys its geoms
    dWorldDestroy(m_World);  // destroys its bodies
  }

  // The members are plain ODE handles. A copy would share them, and both destructors would destroy
  // the same world.
  OdeEngine(const OdeEngine&) = delete;
  OdeEngine& operator=(const OdeEngine&) = delete;

  void Configure(const PeerWorldSettings& settings) override {
    dWorldSetGravity(m_World, settings.gravity[0], settings.gravity[1], settings.gravity[2]);
    dWorldSetQuickStepNumIterations(m_World, settings.iterations);
    // ODE applies this flag to bodies created afterwards, so Configure has to run before AddBody.
    dWorldSetAutoDisableFlag(m_World, settings.sleeping ? 1 : 0);
  }

  void AddBody(const PeerBodyDescription& description) override {
    dGeomID geom =
        description.kind == PeerBodyDescription::Kind::kSphere
            ? dCreateSphere(m_Space, description.size[0])
            : dCreateBox(m_Space, description.size[0], description.size[1], description.size[2]);
    // ODE also stores quaternions with w first, so the order stays. Its boxes take full side
    // lengths, so the sizes need no halving either.
    const dQuaternion q = {description.orientation[0], description.orientation[1],
                           description.orientation[2], description.orientation[3]};
    m_Restitution.push_back(description.restitution);
    // The geom carries its index into m_Restitution rather than an address, because the vector may
    // move its elements as it grows. The first geom stores 0, which reads back as index 0 and not
    // as missing data.
    dGeomSetData(geom, reinterpret_cast<void*>(m_Restitution.size() - 1));
    m_Geoms.push_back(geom);
    // In ODE a geom without a body is part of the fixed surroundings, so an immovable body is made
    // as a geom alone. The null entry keeps m_Bodies in step with m_Geoms, so one index serves
    // both.
    if (description.mass == -1.0f) {
      dGeomSetPosition(geom, description.position[0], description.position[1],
                       description.position[2]);
      dGeomSetQuaternion(geom, q);
      m_Bodies.push_back(nullptr);
      return;
    }
    dBodyID body = dBodyCreate(m_World);
    dMass mass;
    if (description.kind == PeerBodyDescription::Kind::kSphere) {
      // The Total variants take the mass itself, where the plain ones take a density.
      dMassSetSphereTotal(&mass, description.mass, description.size[0]);
    } else {
      dMassSetBoxTotal(&mass, description.mass, description.size[0], description.size[1],
                       description.size[2]);
    }
    dBodySetMass(body, &mass);
    // Once attached, the geom takes its pose from the body, so the position and orientation are
    // set on the body alone.
    dGeomSetBody(geom, body);
    dBodySetPosition(body, description.position[0], description.position[1],
                     description.position[2]);
    dBodySetQuaternion(body, q);
    dBodySetLinearVel(body, description.linearVelocity[0], description.linearVelocity[1],
                      description.linearVelocity[2]);
    dBodySetAngularVel(body, description.angularVelocity[0], description.angularVelocity[1],
                       description.angularVelocity[2]);
    m_Bodies.push_back(body);
  }

  void SetVelocities(int body, const float linear[3], const float angular[3]) override {
    dBodyID b = m_Bodies[body];
    // Immovable bodies have no ODE body to act on, so the call does nothing for them.
    if (b == nullptr) return;
    dBodySetLinearVel(b, linear[0], linear[1], linear[2]);
    dBodySetAngularVel(b, angular[0], angular[1], angular[2]);
    // ODE leaves disabled bodies out of the step, so a resting body must be enabled for the new
    // velocity to count.
    dBodyEnable(b);
  }

  void ApplyForce(int body, const float force[3], const float torque[3]) override {
    dBodyID b = m_Bodies[body];
    if (b == nullptr) return;
    dBodyAddForce(b, force[0], force[1], force[2]);
    dBodyAddTorque(b, torque[0], torque[1], torque[2]);
    dBodyEnable(b);
  }

  void Step(float dt) override {
    // The order matters: collision detection creates the contact joints, the step solves them, and
    // emptying the group removes them. Joints left over would go on acting at the next step with
    // outdated contact points.
    dSpaceCollide(m_Space, this, &OdeEngine::NearCallback);
    dWorldQuickStep(m_World, dt);
    dJointGroupEmpty(m_Contacts);
  }

  PeerBodyState GetState(int body) const override {
    PeerBodyState state{};
    // The pose is read from the geom, because every body has one, including the immovable ones.
    // The casts are needed because dReal can be float or double, depending on how ODE was built.
    dGeomID geom = m_Geoms[body];
    const dReal* p = dGeomGetPosition(geom);
    dQuaternion q;
    dGeomGetQuaternion(geom, q);
    for (int i = 0; i < 3; ++i) state.position[i] = static_cast<float>(p[i]);
    for (int i = 0; i < 4; ++i) state.orientation[i] = static_cast<float>(q[i]);
    dBodyID b = m_Bodies[body];
    if (b != nullptr) {
      const dReal* v = dBodyGetLinearVel(b);
      const dReal* w = dBodyGetAngularVel(b);
      for (int i = 0; i < 3; ++i) {
        state.linearVelocity[i] = static_cast<float>(v[i]);
        state.angularVelocity[i] = static_cast<float>(w[i]);
      }
    }
    // An immovable body reports as asleep, with the zero velocities the state was initialised
    // with.
    state.asleep = b == nullptr || !dBodyIsEnabled(b);
    return state;
  }

 private:
  // ODE takes a plain function, so the engine itself travels through the data pointer given to
  // dSpaceCollide.
  static void NearCallback(void* data, dGeomID a, dGeomID b) {
    static_cast<OdeEngine*>(data)->Collide(a, b);
  }

  void Collide(dGeomID a, dGeomID b) {
    dBodyID bodyA = dGeomGetBody(a), bodyB = dGeomGetBody(b);
    // Pairs of resting or immovable bodies need no contacts.
    const bool quietA = bodyA == nullptr || !dBodyIsEnabled(bodyA);
    const bool quietB = bodyB == nullptr || !dBodyIsEnabled(bodyB);
    if (quietA && quietB) return;
    dContact contacts[kMaxContacts];
    // dCollide writes only the geom part of each contact. The last argument is the distance from
    // one such part to the next, which is the size of the whole dContact. Shapes that do not touch
    // give a count of 0.
    const int count = dCollide(a, b, kMaxContacts, &contacts[0].geom, sizeof(dContact));
    // The less bouncy body decides: 0.8 against 0.2 gives 0.2.
    const float restitution = std::min(RestitutionOf(a), RestitutionOf(b));
    for (int i = 0; i < count; ++i) {
      dSurfaceParameters& surface = contacts[i].surface;
      // The flags tell ODE which fields to use. With the bounce flag it reads bounce and
      // bounce_vel; with the approximation flag the friction limit is mu times the normal force,
      // so mu acts as a coefficient and not as a fixed force.
      surface.mode = dContactBounce | dContactApprox1;
      surface.mu = kFriction;
      surface.bounce = restitution;
      surface.bounce_vel = kBounceSpeed;
      dJointID joint = dJointCreateContact(m_World, m_Contacts, &contacts[i]);
      // A null body ties the joint to the fixed surroundings. The two cannot both be null here,
      // since such a pair returned above.
      dJointAttach(joint, bodyA, bodyB);
    }
  }

  float RestitutionOf(dGeomID geom) const {
    return m_Restitution[reinterpret_cast<std::size_t>(dGeomGetData(geom))];
  }

  dWorldID m_World;
  dSpaceID m_Space;
  dJointGroupID m_Contacts;
  // These three lists grow together, one entry per AddBody call, and share the body's index.
  std::vector<dGeomID> m_Geoms;
  std::vector<dBodyID> m_Bodies;  // null for immovable bodies
  std::vector<float> m_Restitution;
};

}  // namespace

std::unique_ptr<PeerEngine> CreateOdeEngine() {
  return std::make_unique<OdeEngine>();
}
