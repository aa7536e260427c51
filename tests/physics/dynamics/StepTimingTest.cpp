#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "physics/PhysicsFixture.h"

namespace {

// A pile of boxes dropping onto a floor: every step has pairs to test, contacts to make and
// islands to solve.
class StepTimingTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    CreateFloor();
    for (int i = 0; i < 6; ++i) {
      for (int k = 0; k < 6; ++k) {
        for (int layer = 0; layer < 3; ++layer) {
          CreateBox(1.0f, 1.0f, 1.1f * i, 0.55f + 1.05f * layer, 1.1f * k);
        }
      }
    }
  }

  std::int64_t Total(const char* label) const {
    const int block = m_World->m_Profiler.GetBlock(label);
    return block < 0 ? 0 : m_World->m_Profiler.GetTotal(block);
  }
  // The three phases that follow each other inside the step (contact creation lies within the
  // pair search).
  std::int64_t PhaseTotal() const {
    return Total("all collisions") + Total("joints") + Total("integration");
  }
  int Count(const char* label) const {
    const int block = m_World->m_Profiler.GetBlock(label);
    return block < 0 ? -1 : m_World->m_Profiler.GetCount(block);
  }
};

TEST_F(StepTimingTest, AWorldNobodyTimesKeepsNoBlocks) {
  for (int i = 0; i < 5; ++i) m_World->Step(kStep);
  EXPECT_EQ(m_World->m_Profiler.GetBlockCount(), 0);
}

TEST_F(StepTimingTest, EachStepTimesItsPhasesOnceAndTheyFillTheStep) {
  constexpr int kSteps = 40;
  m_World->m_Profiler.EnableTiming();
  std::vector<double> phaseShares;
  std::int64_t wall = 0;
  for (int i = 0; i < kSteps; ++i) {
    const std::int64_t stepBefore = Total("other");
    const std::int64_t phasesBefore = PhaseTotal();
    const auto begun = std::chrono::steady_clock::now();
    m_World->Step(kStep);
    wall += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                 begun)
                .count();
    const std::int64_t step = Total("other") - stepBefore;
    const std::int64_t phases = PhaseTotal() - phasesBefore;
    EXPECT_LE(phases, step);
    phaseShares.push_back(static_cast<double>(phases) / static_cast<double>(step));
  }
  for (const char* phase : {"other", "all collisions", "joints", "integration"}) {
    EXPECT_EQ(Count(phase), kSteps) << phase;
  }
  EXPECT_GT(Count("AddContact"), kSteps) << "contacts are made inside the pair search";
  EXPECT_LE(Total("AddContact"), Total("all collisions"));
  // The counter's rate is measured against the monotonic clock, to a small fraction.
  EXPECT_LE(Total("other"), wall + wall / 100);
  // The median step: a step that lost the processor between two phases says nothing.
  std::nth_element(phaseShares.begin(), phaseShares.begin() + kSteps / 2, phaseShares.end());
  EXPECT_GE(phaseShares[kSteps / 2], 0.95) << "the phases leave out little of the step";
}

}  // namespace
