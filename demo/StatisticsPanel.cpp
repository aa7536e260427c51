/*
 * Fills the statistics panel's text and graph from g_StepStatistics and tells that object which
 * figures to collect. Showing or hiding the panel changes what is wanted at once, and each refresh
 * applies it again, so --stats gets its timings even if the panel is never opened. The panel is
 * one shared object, which others reach through StatisticsPanel.
 */
#include "demo/StatisticsPanel.h"

#include <algorithm>
#include <cstdarg>
#include <string>

#include "demo/AutomationOptions.h"
#include "demo/builders/StepStatistics.h"
#include "platform/InfoPanel.h"

namespace {

// The logo covers the top sixth of the client area.
constexpr float kLogoHeightShare = 1.0f / 6.0f;
// Lower bound of the graph's scale, which keeps it above zero when the history is empty or its
// steps take almost no time.
constexpr float kSmallestGraphMs = 0.1f;

// Lines longer than 127 characters are cut to fit the buffer. The arguments must match the format,
// as with printf.
std::string Format(const char* format, ...) {
  char line[128];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  return line;
}

void FillLines(platform::InfoPanel& panel) {
  const WorldCounts& counts = g_StepStatistics.GetCounts();
  const StepPhaseMs& step = g_StepStatistics.GetLastStep();
  panel.lines = {
      Format("bodies %d: %d awake, %d asleep", counts.bodies, counts.awake, counts.asleep),
      counts.recorded ? Format("contacts %d, islands %d", counts.contacts, counts.islands)
                      : std::string("contacts and islands: no step yet"),
      counts.recorded ? Format("joints %d, solver passes %d", counts.joints, counts.solverPasses)
                      : Format("joints %d", counts.joints),
      Format("last step %.3f ms", step.step),
      Format("  pair search      %.3f ms", step.pairSearch),
      Format("  contact creation %.3f ms", step.contactCreation),
      Format("  solver           %.3f ms", step.solver),
      Format("  integration      %.3f ms", step.integration),
      Format("  step record      %.3f ms", step.record),
  };
  const std::deque<float>& history = g_StepStatistics.GetHistory();
  panel.graph.assign(history.begin(), history.end());
  const auto highest = std::max_element(history.begin(), history.end());
  // The scale leaves a quarter of headroom above the highest step: a 4 ms peak gives 5 ms, a 0.05
  // ms peak gives the 0.1 ms minimum. An empty history has no element to read, hence the test
  // against end.
  panel.graphMax = std::max(kSmallestGraphMs, highest == history.end() ? 0.0f : *highest * 1.25f);
}

// Worlds time their steps while the panel shows them or --stats will print them.
void ApplyWants() {
  const bool shown = StatisticsPanel().visible;
  // With the panel hidden and --stats given, times are collected but counts are not.
  g_StepStatistics.SetTimesWanted(shown || g_Automation.stats);
  g_StepStatistics.SetCountsWanted(shown);
}

}  // namespace

platform::InfoPanel& StatisticsPanel() {
  static platform::InfoPanel panel = [] {
    platform::InfoPanel made;
    made.title = "Statistics";
    made.graphLabel = "step ms";
    return made;
  }();
  return panel;
}

void ShowStatisticsPanel(bool shown) {
  StatisticsPanel().visible = shown;
  ApplyWants();
}

bool IsStatisticsPanelShown() {
  return StatisticsPanel().visible;
}

void RefreshStatisticsPanel(int clientHeight) {
  ApplyWants();
  platform::InfoPanel& panel = StatisticsPanel();
  // A client area 600 high puts the panel's top at 100.
  panel.top = static_cast<float>(clientHeight) * kLogoHeightShare;
  // Asked before the visibility test, so it happens on every refresh, also while the panel is
  // hidden.
  const bool fresh = g_StepStatistics.TakeFresh();
  if (!panel.visible) return;
  if (fresh) {
    FillLines(panel);
  } else {
    panel.lines = {"no physics in this scene"};
    panel.graph.clear();
  }
}

void PrintStepPhaseMeans(std::FILE* out) {
  const StepPhaseTotals& totals = g_StepStatistics.GetSessionTotals();
  const StepPhaseMs mean = MeanStep(totals);
  std::fprintf(out,
               "physics steps: %d, mean step: %.3f ms, pair search: %.3f ms, contact creation: "
               "%.3f ms, solver: %.3f ms, integration: %.3f ms, step record: %.3f ms\n",
               totals.steps, mean.step, mean.pairSearch, mean.contactCreation, mean.solver,
               mean.integration, mean.record);
  std::fflush(out);
}
