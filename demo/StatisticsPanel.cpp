/*
 * Formats the physics statistics as text and a step-time graph for an on-screen panel, and prints
 * the session's mean phase times. Showing or hiding the panel also tells the statistics whether
 * counts and timings are wanted, so the figures are gathered on demand. Each refresh repeats that
 * request, places the panel and then either fills it from the latest figures or says that there
 * are none. The panel is one shared object whose visible flag is the only record of whether it is
 * shown.
 */
#include "demo/StatisticsPanel.h"

#include <algorithm>
#include <string>

#include "demo/AutomationOptions.h"
#include "demo/SceneHost.h"
#include "kernel/FormattedText.h"
#include "platform/InfoPanel.h"

namespace {

// The logo covers the top sixth of the client area.
constexpr float kLogoHeightShare = 1.0f / 6.0f;
// Keeps the graph's scale above zero when the history is empty or its steps take almost no time.
constexpr float kSmallestGraphMs = 0.1f;

// Counts of five digits each: the panel is made as wide as its lines then are.
WorldCounts FiveDigitCounts() {
  WorldCounts counts;
  // Selects the line forms that carry contact, island and solver figures.
  counts.recorded = true;
  counts.bodies = counts.awake = counts.asleep = counts.contacts = counts.islands = 99999;
  counts.joints = counts.solverPasses = 99999;
  return counts;
}

std::string LongestLine(const std::vector<std::string>& lines) {
  std::string longest;
  for (const std::string& line : lines) {
    if (line.size() > longest.size()) longest = line;
  }
  return longest;
}

void FillLines(platform::InfoPanel& panel) {
  panel.lines = StatisticsLines(g_SceneHost->Statistics().GetCounts(),
                                g_SceneHost->Statistics().GetLastStep(),
                                g_SceneHost->Simulation().GetWorkerThreads());
  const std::deque<float>& history = g_SceneHost->Statistics().GetHistory();
  panel.graph.assign(history.begin(), history.end());
  const auto highest = std::max_element(history.begin(), history.end());
  // The scale leaves a quarter of headroom: a highest step of 4 ms gives 5 ms. A highest of 0.04
  // ms would give 0.05, so the floor of 0.1 applies.
  panel.graphMax = std::max(kSmallestGraphMs, highest == history.end() ? 0.0f : *highest * 1.25f);
}

// Worlds time their steps while the panel shows them or --stats will print them.
void ApplyWants() {
  // The panel can be shown or hidden before a host exists; the next refresh then passes the wish
  // on.
  if (!g_SceneHost) return;
  const bool shown = StatisticsPanel().visible;
  g_SceneHost->Statistics().SetTimesWanted(shown || g_Automation.stats);
  g_SceneHost->Statistics().SetCountsWanted(shown);
}

}  // namespace

std::vector<std::string> StatisticsLines(const WorldCounts& counts, const StepPhaseMs& step,
                                         int threads) {
  return {
      FormattedText("bodies %d: %d awake, %d asleep", counts.bodies, counts.awake, counts.asleep),
      counts.recorded ? FormattedText("contacts %d, islands %d", counts.contacts, counts.islands)
                      : std::string("contacts and islands: no step yet"),
      counts.recorded
          ? FormattedText("joints %d, solver passes %d", counts.joints, counts.solverPasses)
          : FormattedText("joints %d", counts.joints),
      FormattedText("last step %.3f ms on %d thread%s", step.step, threads,
                    threads == 1 ? "" : "s"),
      FormattedText("  pair search      %.3f ms", step.pairSearch),
      FormattedText("  contact creation %.3f ms", step.contactCreation),
      FormattedText("  solver           %.3f ms", step.solver),
      FormattedText("  integration      %.3f ms", step.integration),
      FormattedText("  step record      %.3f ms", step.record),
  };
}

platform::InfoPanel& StatisticsPanel() {
  static platform::InfoPanel panel = [] {
    platform::InfoPanel made;
    made.title = "Statistics";
    made.graphLabel = "step ms";
    // Measured once, on the first call, so the width does not jump as the figures change. The
    // longest line here is the bodies line, 39 characters with its three counts at 99999.
    made.widestLine = LongestLine(StatisticsLines(FiveDigitCounts(), StepPhaseMs{}, 1024));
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
  // A client height of 600 puts the panel's top at 100.
  panel.top = static_cast<float>(clientHeight) * kLogoHeightShare;
  // Taken before the visibility test, so the mark is consumed on hidden frames as well.
  const bool fresh = g_SceneHost->Statistics().TakeFresh();
  if (!panel.visible) return;
  if (fresh) {
    FillLines(panel);
  } else {
    // Old lines and graph are replaced, so figures from an earlier scene do not linger.
    panel.lines = {"no physics in this scene"};
    panel.graph.clear();
  }
}

void PrintStepPhaseMeans(std::FILE* out) {
  const StepPhaseTotals& totals = g_SceneHost->Statistics().GetSessionTotals();
  const StepPhaseMs mean = MeanStep(totals);
  std::fprintf(out,
               "physics steps: %d, mean step: %.3f ms, pair search: %.3f ms, contact creation: "
               "%.3f ms, solver: %.3f ms, integration: %.3f ms, step record: %.3f ms\n",
               totals.steps, mean.step, mean.pairSearch, mean.contactCreation, mean.solver,
               mean.integration, mean.record);
  std::fflush(out);
}
