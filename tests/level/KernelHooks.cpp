// The level tests start no kernel, but the walker's key test links the kernel object, which
// refers to the application's start, run and stop hooks: here they have nothing to do.

#include "kernel/Kernel.h"

void Kernel::StartSubsystems() {}
void Kernel::Run() {}
void Kernel::StopSubsystems() {}
