#include <string>

#include "kernel/Kernel.h"
#include "platform/MessageBox.h"

namespace {

// What the box adds to every fatal error: a stored setting may be what keeps failing, and with
// "Do not show again" ticked nothing else leads back to the dialog.
const char* const kSetupHint = "To show the setup dialog again, run: pellix-demos setup";

std::string WithSetupHint(const char* message) {
  std::string text = message;
  if (text.empty() || text.back() != '\n') text += '\n';
  return text + "\n" + kSetupHint;
}

}  // namespace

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
    platform::ShowMessageBox(WithSetupHint(error.what()).c_str(), "Fatal Error");
  }
  return 0;
}
