#pragma once

#include <cstdio>

namespace platform {
struct InfoPanel;
}

// The statistics panel of the Simulation menu: the running scene's bodies, contacts, islands,
// joints and solver passes, and its last step's milliseconds phase by phase with a graph of the
// recent steps, drawn by the main window in the top right corner below the logo.
platform::InfoPanel& StatisticsPanel();
void ShowStatisticsPanel(bool shown);
bool IsStatisticsPanelShown();
// Refills the panel from the frame's figures; clientHeight places it below the logo.
void RefreshStatisticsPanel(int clientHeight);
// --stats: the mean of each phase over every step timed in the session.
void PrintStepPhaseMeans(std::FILE* out);
