/*
 * Keeps one bit per record user; Watch turns a world's step record off only when no bit is left.
 */
#include "demo/WorldWatch.h"

#include "physics/dynamics/PhysicsWorld.h"

void WorldWatch::SetRecordWanted(RecordUser user, bool wanted) {
  if (wanted) {
    m_RecordUsers |= user;
  } else {
    m_RecordUsers &= ~static_cast<unsigned>(user);
  }
}

void WorldWatch::Watch(PhysicsWorld& world) {
  m_World = &world;
  if (IsRecordWanted()) {
    world.EnableStepRecord();
  } else {
    world.DisableStepRecord();
  }
}
