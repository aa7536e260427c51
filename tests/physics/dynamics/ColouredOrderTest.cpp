// The coloured order gives other results than the sequential one, but the same on any number of
// threads, and bodies behave under it as they do under the sequential order: a block of stacked
// boxes, one island large enough to be coloured, stands.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "physics/dynamics/PhysicsWorld.h"

namespace {

constexpr float kStep = 0.01f;

struct Block {
  std::unique_ptr<PhysicsWorld> world;
  std::vector<RigidBody*> boxes;
  std::vector<Vec3> start;
};

// 12 x 6 x 3 unit boxes stacked on the floor, touching their neighbours: one island of several
// thousand rows.
Block BuildBlock(SolverOrder order, int threads) {
  Block block{std::make_unique<PhysicsWorld>(), {}, {}};
  PhysicsWorld& world = *block.world;
  world.SetGravity(0.0f, -9.8f, 0.0f);
  world.SetSolverIterations(20);
  world.SetSolverOrder(order);
  world.SetWorkerThreads(threads);
  RigidBody* floor = world.m_Bodies.CreateBody();
  floor->AddBox(-1.0f, 100.0f, 10.0f, 100.0f);
  floor->SetPosition(0.0f, -5.0f, 0.0f);
  for (int x = 0; x < 12; ++x) {
    for (int y = 0; y < 6; ++y) {
      for (int z = 0; z < 3; ++z) {
        RigidBody* box = world.m_Bodies.CreateBody();
        box->AddBox(1.0f, 1.0f, 1.0f, 1.0f);
        box->SetPosition(1.0f * x, 0.5f + 1.0f * y, 1.0f * z);
        block.boxes.push_back(box);
        block.start.push_back(box->m_Position);
      }
    }
  }
  return block;
}

float LargestShift(const Block& block) {
  float largest = 0.0f;
  for (std::size_t i = 0; i < block.boxes.size(); ++i) {
    largest = std::max(largest, std::sqrt(LengthSq(block.boxes[i]->m_Position - block.start[i])));
  }
  return largest;
}

TEST(ColouredOrderTest, StackedBlockStandsAsUnderTheSequentialOrder) {
  Block sequential = BuildBlock(SolverOrder::Sequential, 1);
  Block coloured = BuildBlock(SolverOrder::Coloured, 3);
  for (int step = 0; step < 300; ++step) {
    sequential.world->Step(kStep);
    coloured.world->Step(kStep);
  }
  ASSERT_EQ(coloured.world->m_Solver.GetIslands().size(), 1u) << "one island, coloured";
  EXPECT_LT(LargestShift(sequential), 0.05f);
  EXPECT_LT(LargestShift(coloured), 0.05f);
  bool differs = false;
  for (std::size_t i = 0; i < coloured.boxes.size(); ++i) {
    differs |= LengthSq(coloured.boxes[i]->m_Position - sequential.boxes[i]->m_Position) > 0.0f;
  }
  EXPECT_TRUE(differs) << "the coloured order takes the rows in another order";
}

TEST(ColouredOrderTest, ResultsAreTheSameOnEveryThreadCount) {
  Block one = BuildBlock(SolverOrder::Coloured, 1);
  std::vector<Block> others;
  for (int threads : {2, 3, 8}) others.push_back(BuildBlock(SolverOrder::Coloured, threads));
  for (int step = 0; step < 120; ++step) {
    one.world->Step(kStep);
    for (Block& other : others) other.world->Step(kStep);
  }
  for (const Block& other : others) {
    for (std::size_t i = 0; i < one.boxes.size(); ++i) {
      const Vec3 a = one.boxes[i]->m_Position;
      const Vec3 b = other.boxes[i]->m_Position;
      ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z)
          << "box " << i << " on " << other.world->GetWorkerThreads() << " threads";
    }
  }
}

}  // namespace
