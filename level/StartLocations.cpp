/*
 * Picks a level's start locations from its entities, by class in order of preference, and converts
 * their angles to engine yaw.
 */
#include "level/StartLocations.h"

#include <cstdlib>
#include <initializer_list>

namespace {

constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;

}  // namespace

float YawOfAngle(float degrees) {
  // The file's +x and +y are the engine's +x and +z; yaw 0 looks along -z and yaw grows towards +x.
  return (degrees + 90.0f) * kRadiansPerDegree;
}

std::vector<StartLocation> StartLocationsOf(const std::vector<Entity>& entities) {
  const std::initializer_list<std::initializer_list<const char*>> tiers = {
      {"info_player_deathmatch"},
      {"info_player_start"},
      {"team_CTF_redplayer", "team_CTF_blueplayer", "team_CTF_redspawn", "team_CTF_bluespawn"}};
  std::vector<StartLocation> starts;
  for (const auto& classes : tiers) {
    for (const Entity& entity : entities) {
      bool wanted = false;
      for (const char* name : classes) wanted |= entity.m_ClassName == name;
      StartLocation start;
      // An entity without a readable origin does not count, so a tier made up of such entities
      // falls through to the next.
      if (!wanted || !entity.GetVector("origin", start.m_Origin)) continue;
      const std::string* angle = entity.FindValue("angle");
      // A missing angle counts as 0, as does text that strtod cannot read.
      start.m_Yaw = YawOfAngle(angle ? float(std::strtod(angle->c_str(), nullptr)) : 0.0f);
      starts.push_back(start);
    }
    if (!starts.empty()) break;
  }
  return starts;
}
