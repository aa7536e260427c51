// A world stepped on several threads ends every step in the state it reaches on one, to the
// bit: a heap large enough to be cut into parts at every stage of the step, with contacts of
// the collision library, a joint, separate islands and bodies falling asleep and waking.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "physics/BodyStateBits.h"
#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr float kStep = 0.01f;
constexpr int kSteps = 240;
constexpr int kCompareEvery = 20;

std::unique_ptr<PhysicsWorld> BuildHeap(bool sleeping) {
  auto world = std::make_unique<PhysicsWorld>();
  world->SetGravity(0.0f, -9.8f, 0.0f);
  world->SetSolverIterations(20);
  world->SetSleepingEnabled(sleeping);
  RigidBody* floor = world->m_Bodies.CreateBody();
  floor->AddBox(-1.0f, 100.0f, 10.0f, 100.0f);
  floor->SetPosition(0.0f, -5.0f, 0.0f);
  // 600 boxes and spheres in a loose block that falls into a heap, and four stacks apart from
  // it, each an island of its own.
  for (int i = 0; i < 600; ++i) {
    RigidBody* body = world->m_Bodies.CreateBody();
    if (i % 3 == 0) {
      body->AddSphere(1.0f, 0.45f);
    } else {
      body->AddBox(1.0f, 0.9f, 0.9f, 0.9f);
    }
    body->SetPosition(1.1f * (i % 10), 0.6f + 1.05f * (i / 100), 1.1f * ((i / 10) % 10));
    body->Rotate(1.0f, 0.0f, 1.0f, 0.05f * (i % 7));
  }
  for (int stack = 0; stack < 4; ++stack) {
    for (int level = 0; level < 5; ++level) {
      RigidBody* box = world->m_Bodies.CreateBody();
      box->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
      box->SetPosition(-8.0f - 3.0f * stack, 0.5f + level, 0.05f * level);
    }
  }
  RigidBody* cylinder = world->m_Bodies.CreateBody();
  cylinder->AddCylinder(1.0f, 0.5f, 1.5f);
  cylinder->SetPosition(5.0f, 9.0f, 5.0f);
  cylinder->Rotate(0.0f, 0.0f, 1.0f, 0.3f);
  // A pendulum on a fixed anchor that swings into the heap.
  RigidBody* anchor = world->m_Bodies.CreateBody();
  anchor->AddBox(-1.0f, 0.2f, 0.2f, 0.2f);
  anchor->SetPosition(-3.0f, 6.0f, 5.0f);
  RigidBody* bob = world->m_Bodies.CreateBody();
  bob->AddBox(2.0f, 1.0f, 1.0f, 1.0f);
  bob->SetPosition(-6.0f, 6.0f, 5.0f);
  world->m_Solver.CreateHingeJoint(anchor, bob, -3.0f, 6.0f, 5.0f, 0.0f, 0.0f, 1.0f);
  return world;
}

struct HeapRun {
  std::vector<std::vector<std::uint32_t>> states;  // every kCompareEvery steps
  int asleep = 0;
};

HeapRun RunHeap(bool sleeping, int threads) {
  auto world = BuildHeap(sleeping);
  world->SetWorkerThreads(threads);
  HeapRun run;
  for (int step = 1; step <= kSteps; ++step) {
    world->Step(kStep);
    if (step % kCompareEvery == 0) run.states.push_back(BodyStateBits(*world));
  }
  run.asleep = static_cast<int>(world->m_Bodies.GetSleepingCount());
  return run;
}

class ThreadedStepTest : public testing::TestWithParam<bool> {};

TEST_P(ThreadedStepTest, EveryThreadCountReachesTheSameStates) {
  const bool sleeping = GetParam();
  const HeapRun oneThread = RunHeap(sleeping, 1);
  ASSERT_NE(oneThread.states.front(), oneThread.states.back()) << "the heap moves";
  if (sleeping) {
    EXPECT_GT(oneThread.asleep, 20) << "bodies fall asleep";
  }
  for (int threads : {2, 3, 8}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    const HeapRun run = RunHeap(sleeping, threads);
    for (std::size_t i = 0; i < oneThread.states.size(); ++i) {
      ASSERT_EQ(run.states[i], oneThread.states[i])
          << "first difference by step " << (i + 1) * kCompareEvery;
    }
    EXPECT_EQ(run.asleep, oneThread.asleep);
  }
}

INSTANTIATE_TEST_SUITE_P(Sleeping, ThreadedStepTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "SleepingOn" : "SleepingOff";
                         });

TEST(ThreadedStepTest, CountsBelowOneMeanOneThread) {
  PhysicsWorld world;
  world.SetWorkerThreads(0);
  EXPECT_EQ(world.GetWorkerThreads(), 1);
  world.SetWorkerThreads(4);
  EXPECT_EQ(world.GetWorkerThreads(), 4);
}

}  // namespace
