/*
 * Moves a camera through a level by sweeping a sphere with the map's Trace. Each Move turns the
 * view, adds up the fall and the held keys into one motion, and tries it first as a step (up,
 * along, down). If that fails, it slides from the eye instead. Move needs a map: Attach accepts
 * null, but the traces do not check for it.
 */
#include "level/LevelWalker.h"

#include <algorithm>
#include <cmath>

#include "input/InputState.h"
#include "level/BspMap.h"

namespace {

constexpr float kRadius = 20.0f;
constexpr float kStepHeight = 10.0f;
constexpr float kMouseTurn = 0.01f;
// A quarter turn in radians: the view reaches straight up or down but does not tip over.
constexpr float kPitchLimit = 1.5707963f;
constexpr float kStill = 0.0001f;
// Sliding along two walls that meet at an acute angle would otherwise alternate between them for
// ever; a stuck walker just stays where it is this frame.
constexpr int kSlideAttempts = 8;

}  // namespace

LevelWalker::LevelWalker() {
  m_Camera.Set(0, 0, 0, 0, 0, 0);
}

void LevelWalker::Attach(BspMap* map) {
  m_Map = map;
  m_Camera.m_Eye = Vector3();
  m_Camera.m_Yaw = 0.0f;
  if (map && !map->m_StartLocations.empty()) {
    m_Camera.m_Eye = map->m_StartLocations.front();
    m_Camera.m_Yaw = map->m_StartYaws.front();
  }
  m_Camera.Update();
}

void LevelWalker::Move(float speed, bool (*isHeld)(platform::Key)) {
  if (g_InputState && m_MouseTurns) {
    m_Camera.Rotate(-g_InputState->m_DeltaX * kMouseTurn, 0, 0);
    m_Camera.Rotate(0, -g_InputState->m_DeltaY * kMouseTurn, 0);
  }
  m_Camera.m_Pitch = std::clamp(m_Camera.m_Pitch, -kPitchLimit, kPitchLimit);
  Vector3 motion(0, -m_FallSpeed, 0);
  const Vector3 forward = m_Camera.m_Forward * speed;
  const Vector3 right = m_Camera.m_Right * speed;
  const Vector3 up = m_Camera.m_Up * speed;
  const struct {
    platform::Key key;
    Vector3 step;
  } keys[] = {{platform::Key::W, forward},    {platform::Key::S, -forward},
              {platform::Key::D, -right},     {platform::Key::A, right},
              {platform::Key::Up, forward},   {platform::Key::Down, -forward},
              {platform::Key::Right, -right}, {platform::Key::Left, right},
              {platform::Key::R, up},         {platform::Key::F, -up}};
  // Steps add up, so W with S cancels out, while W with Up goes forward at twice the speed.
  for (const auto& entry : keys) {
    if (isHeld(entry.key)) motion = motion + entry.step;
  }
  if (!TryStep(motion)) SlideMove(m_Camera.m_Eye, motion);
  m_Camera.Update();
}

bool LevelWalker::TryStep(const Vector3& motion) {
  const Vector3 eye = m_Camera.m_Eye;
  const TraceResult lift = m_Map->Trace(eye, eye + Vector3(0, kStepHeight, 0), kRadius);
  // No headroom at all, so there is nothing to step with.
  if (lift.m_Fraction == 0.0f) return false;
  if (!SlideMove(lift.m_EndPoint, motion)) return false;
  const Vector3 moved = m_Camera.m_Eye;
  // Comes down by the height of a full lift. On a ledge 6 high the eye rises 10, moves along and
  // drops 4, ending 6 higher; on flat ground it returns to its old height.
  const TraceResult drop = m_Map->Trace(moved, moved - Vector3(0, kStepHeight, 0), kRadius);
  if (drop.m_Fraction == 0.0f) return false;
  m_Camera.m_Eye = drop.m_EndPoint;
  return true;
}

bool LevelWalker::SlideMove(const Vector3& start, Vector3 motion) {
  for (int attempt = 0; attempt < kSlideAttempts; ++attempt) {
    if (std::fabs(motion.x) <= kStill && std::fabs(motion.y) <= kStill &&
        std::fabs(motion.z) <= kStill) {
      return false;
    }
    const TraceResult trace = m_Map->Trace(start, start + motion, kRadius);
    // Any progress ends the move; what is left of the motion is dropped for this frame.
    if (trace.m_Fraction > 0.0f) {
      m_Camera.m_Eye = trace.m_EndPoint;
      return true;
    }
    const Vector3 normal = trace.m_HitNormal.Normalized();
    // Without a finite normal there is no direction to slide in, and a NaN would spread into the
    // eye.
    if (!std::isfinite(normal.x) || !std::isfinite(normal.y) || !std::isfinite(normal.z)) break;
    // Removes the part of the motion that goes into the wall: (3, 0, -4) against normal (0, 0, 1)
    // has a dot product of -4 and becomes (3, 0, 0).
    motion = motion - normal * motion.Dot(normal);
    m_Camera.m_Eye = m_Camera.m_Eye + motion;
  }
  return false;
}
