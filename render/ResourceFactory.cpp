/*
 * Construction publishes the object through the global pointer; destruction nulls that pointer.
 */
#include "render/ResourceFactory.h"

ResourceFactory* g_ResourceFactory = nullptr;

ResourceFactory::ResourceFactory() {
  g_ResourceFactory = this;
}

ResourceFactory::~ResourceFactory() {
  g_ResourceFactory = nullptr;
}
