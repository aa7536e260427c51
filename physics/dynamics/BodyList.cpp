#include "physics/dynamics/BodyList.h"

#include <algorithm>

#include "physics/dynamics/PhysicsWorld.h"
#include "physics/dynamics/RigidBody.h"

BodyList::~BodyList() {
  DestroyAll();
}

RigidBody* BodyList::CreateBody() {
  auto* body = new RigidBody(this, m_NextId++);
  if (body->m_Mass != -1.0f) body->m_GravityForce = m_Gravity * body->m_Mass;
  m_Bodies.push_back(body);
  m_Awake.insert(body);
  return body;
}

void BodyList::DestroyBody(RigidBody* body) {
  // Immovable bodies belong to no island but may still be held by constraints in several, so
  // every island is searched rather than only the body's own.
  m_World->m_Solver.RemoveBody(body);
  for (auto& partner : body->m_PartnerContacts) partner.first->m_PartnerContacts.erase(body);
  // The library-driven contact tests cache pair records by shape address; the records of this
  // body's shapes are purged here, before the shapes are freed.
  for (BodyShape* shape : body->m_Shapes) m_World->GetPairCache().Purge(shape);
  m_Bodies.erase(std::find(m_Bodies.begin(), m_Bodies.end(), body));
  m_Sleeping.erase(body);
  m_Awake.erase(body);
  delete body;
}

void BodyList::DestroyAll() {
  for (RigidBody* body : m_Bodies) delete body;
  m_Bodies.clear();
  m_Sleeping.clear();
  m_Awake.clear();
}

void BodyList::SetAwake(RigidBody* body, bool awake) {
  if (awake) {
    m_Sleeping.erase(body);
    m_Awake.insert(body);
  } else {
    m_Awake.erase(body);
    m_Sleeping.insert(body);
  }
}
