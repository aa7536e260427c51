#include "kernel/Kernel.h"

#include <ctime>

#include "kernel/SetupDialog.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Messages.h"
#include "platform/Resources.h"

namespace {

const char* const kBannerLine = "==============================================================";

// The local time in the 24-character asctime layout, followed by a line end.
const char* TimeText() {
  std::time_t now = std::time(nullptr);
  return std::asctime(std::localtime(&now));
}

void EmptyLog() {
  std::FILE* log = std::fopen("log.txt", "wt");
  if (log != nullptr) std::fclose(log);
}

void RunSetupDialog(const platform::ResourceModule* instance) {
  const platform::DialogDescription* dialog =
      instance != nullptr ? instance->FindDialog(SetupDialog::kResourceId) : nullptr;
  if (dialog == nullptr)
    Kernel::Fatal("Setup dialog resource %d is missing\n", SetupDialog::kResourceId);
  platform::RunModalDialog(*dialog, SetupDialog::Procedure);
}

FrameRateCounter g_FrameRateCounter;

}  // namespace

Kernel::Kernel(const platform::ResourceModule* instance) {
  g_Kernel = this;
  try {
    EmptyLog();
    LogLine("%s", kBannerLine);
    Log("Starting new Halvern engine session at %s", TimeText());
    LogLine("%s", kBannerLine);
    RunSetupDialog(instance);
    if (g_Running) {
      m_Instance = instance;
      m_Active = false;
      StartSubsystems();
    }
  } catch (...) {
    // A kernel that failed to construct is never destroyed, so what the start-up made is
    // released here (a full-screen mode among it) and nobody may reach the kernel any more.
    StopSubsystems();
    g_Kernel = nullptr;
    throw;
  }
}

Kernel::~Kernel() noexcept(false) {
  StopSubsystems();
  LogLine("%s", kBannerLine);
  Log("Session ended at %s", TimeText());
  LogLine("%s", kBannerLine);
  g_Kernel = nullptr;
}

bool Kernel::PumpMessages() {
  platform::Message message;
  if (platform::TakeMessage(message)) {
    if (message.kind == platform::MessageKind::Quit) return true;
    platform::DispatchMessage(message);
    return false;
  }
  return !g_Running;
}

int Kernel::GetFramesPerSecond() {
  float now = static_cast<float>(platform::GetTickCountMs()) * 0.001f;
  return g_FrameRateCounter.CountFrame(now);
}
