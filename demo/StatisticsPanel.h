#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "demo/StepStatistics.h"

namespace platform {
struct InfoPanel;
}

// The statistics panel of the Simulation menu: the running scene's bodies, contacts, islands,
// joints and solver passes, and its last step's milliseconds phase by phase with a graph of the
// recent steps, drawn by the main window in the top right corner below the logo.
platform::InfoPanel& StatisticsPanel();
// The panel's lines for these figures and the steps' worker threads. The panel is never narrower
// than its longest line at five-digit counts, so it neither cuts nor changes width as a scene
// grows.
std::vector<std::string> StatisticsLines(const WorldCounts& counts, const StepPhaseMs& step,
                                         int threads);
void ShowStatisticsPanel(bool shown);
bool IsStatisticsPanelShown();
// Refills the panel from the frame's figures; clientHeight places it below the logo.
void RefreshStatisticsPanel(int clientHeight);
// --stats: the mean of each phase over every step timed in the session.
void PrintStepPhaseMeans(std::FILE* out);
