#include "demo/ResourceScript.h"
#include "kernel/Kernel.h"
#include "platform/CommandLine.h"

int main(int argc, char** argv) {
  platform::SetCommandLine(argc, argv);
  platform::ResourceModule module;
  resources::AddProgramResources(module);
  return RunKernel(&module);
}
