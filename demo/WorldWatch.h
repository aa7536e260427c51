#pragma once

class PhysicsWorld;

// The world the running scene advanced in the current frame, for what is drawn over the scene
// (the debug views, the statistics). Scenes switch only between frames, so the world stays valid
// until the frame loop forgets it at the start of the next frame.
class WorldWatch {
 public:
  // Who needs the world's record of its steps (contacts, islands, solver passes).
  enum RecordUser : unsigned { kDebugViews = 1u << 0, kStatistics = 1u << 1 };

  void SetRecordWanted(RecordUser user, bool wanted);
  bool IsRecordWanted() const { return m_RecordUsers != 0; }

  // Called with the scene's world before its steps of the frame (also while paused): keeps it and
  // switches its step record on or off as the users want.
  void Watch(PhysicsWorld& world);
  // Null until a scene has advanced its world in this frame.
  PhysicsWorld* GetWorld() const { return m_World; }
  void Forget() { m_World = nullptr; }

 private:
  unsigned m_RecordUsers = 0;
  PhysicsWorld* m_World = nullptr;
};
