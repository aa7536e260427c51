#include "physics/collision/CollisionTest.h"

bool GenericTest(ContactInfo*, BodyShape*, BodyShape*) {
  return false;
}
