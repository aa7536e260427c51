#include "kernel/Kernel.h"
#include "platform/MessageBox.h"

int RunKernel(const platform::ResourceModule* instance) {
  Kernel* kernel = nullptr;
  try {
    kernel = new Kernel(instance);
    if (g_Running) kernel->Run();
    Kernel* finished = kernel;
    kernel = nullptr;  // a fatal error while it is destroyed must not destroy it again
    delete finished;
  } catch (const FatalError& error) {
    Kernel::Log("%s", error.what());
    if (kernel != nullptr) {
      Kernel* failed = kernel;
      kernel = nullptr;
      delete failed;
    }
    platform::ShowMessageBox(error.what(), "Fatal Error");
  }
  return 0;
}
