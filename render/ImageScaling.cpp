/*
 * Shrinks or enlarges a picture in one pass over the source rows. Each source row is first reduced
 * horizontally into rowSums, then added with its vertical weight to every target row it touches.
 * Those target rows wait in a queue, and a row is divided by its total weight and written out once
 * its last source row has been added.
 */
#include "render/ImageScaling.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

// The source pixels under one target pixel along one axis, with their covered fractions.
struct Span {
  int first = 0;
  int last = 0;
  float firstWeight = 1.0f;
  float lastWeight = 1.0f;
};

// The target pixel covers the source range from target * ratio to (target + 1) * ratio. Going from
// 3 pixels to 2 the ratio is 1.5: target 0 covers 0 to 1.5, so pixel 0 counts 1 and pixel 1 counts
// 0.5. When enlarging from 2 to 4, target 1 covers 0.5 to 1, which lies within pixel 0 and gives
// the single weight 0.5.
Span SpanOf(int target, float ratio) {
  const float begin = target * ratio;
  const float end = (target + 1) * ratio;
  Span span;
  span.first = static_cast<int>(std::floor(begin));
  span.last = std::max(span.first, static_cast<int>(std::ceil(end)) - 1);
  if (span.first == span.last) {
    span.firstWeight = span.lastWeight = end - begin;
  } else {
    span.firstWeight = static_cast<float>(span.first + 1) - begin;
    span.lastWeight = end - static_cast<float>(span.last);
  }
  return span;
}

float WeightAt(const Span& span, int i) {
  if (i == span.first) return span.firstWeight;
  if (i == span.last) return span.lastWeight;
  return 1.0f;
}

// Sums of one target row still taking source rows: per target pixel and component, the
// source pixels weighted by their horizontal cover, each row by its vertical cover.
struct PendingRow {
  Span rows;
  std::vector<float> sums;
  float rowWeight = 0.0f;
};

}  // namespace

std::vector<std::uint8_t> ScalePixels(const SourceRow& row, int sourceWidth, int sourceHeight,
                                      int components, int targetWidth, int targetHeight) {
  std::vector<std::uint8_t> target(std::size_t(targetWidth) * targetHeight * components);
  const float ratioX = static_cast<float>(sourceWidth) / targetWidth;
  const float ratioY = static_cast<float>(sourceHeight) / targetHeight;
  std::vector<Span> columns(targetWidth);
  std::vector<float> columnWeight(targetWidth, 0.0f);
  for (int tx = 0; tx < targetWidth; ++tx) {
    columns[tx] = SpanOf(tx, ratioX);
    // Float rounding can push the last index past the source edge. The bound skips such pixels,
    // and the weight sums just what is really read, so the average stays correct.
    for (int sx = columns[tx].first; sx <= columns[tx].last && sx < sourceWidth; ++sx) {
      columnWeight[tx] += WeightAt(columns[tx], sx);
    }
  }
  auto finish = [&](const PendingRow& pending, int ty) {
    std::uint8_t* out = &target[std::size_t(ty) * targetWidth * components];
    for (int tx = 0; tx < targetWidth; ++tx) {
      const float area = pending.rowWeight * columnWeight[tx];
      for (int c = 0; c < components; ++c) {
        const float sum = pending.sums[std::size_t(tx) * components + c];
        // Adding 0.5 makes the cast round to nearest instead of down.
        const float value = area > 0.0f ? sum / area + 0.5f : 0.0f;
        out[tx * components + c] = static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
      }
    }
  };

  std::vector<float> rowSums(std::size_t(targetWidth) * components);
  std::deque<PendingRow> pending;
  int firstPending = 0;  // the target row of pending.front()
  // Sums of finished rows, used again: one allocation per target row would add up to the size of
  // the whole picture under an allocator that holds freed memory back.
  std::vector<std::vector<float>> spareSums;
  for (int sy = 0; sy < sourceHeight; ++sy) {
    const std::uint8_t* source = row(sy);
    std::fill(rowSums.begin(), rowSums.end(), 0.0f);
    for (int tx = 0; tx < targetWidth; ++tx) {
      for (int sx = columns[tx].first; sx <= columns[tx].last && sx < sourceWidth; ++sx) {
        const float weight = WeightAt(columns[tx], sx);
        const std::uint8_t* pixel = source + std::size_t(sx) * components;
        for (int c = 0; c < components; ++c) {
          rowSums[std::size_t(tx) * components + c] += weight * pixel[c];
        }
      }
    }
    for (int ty = firstPending; ty < targetHeight; ++ty) {
      const std::size_t slot = std::size_t(ty - firstPending);
      if (slot == pending.size()) {
        const Span rows = SpanOf(ty, ratioY);
        // Spans start later as ty grows, so no further target row can need this source row either.
        if (rows.first > sy) break;
        std::vector<float> sums;
        if (!spareSums.empty()) {
          sums = std::move(spareSums.back());
          spareSums.pop_back();
        }
        // Clears the values left in a reused vector while keeping its storage.
        sums.assign(rowSums.size(), 0.0f);
        pending.push_back({rows, std::move(sums), 0.0f});
      }
      PendingRow& into = pending[slot];
      if (sy > into.rows.last) continue;
      const float weight = WeightAt(into.rows, sy);
      for (std::size_t i = 0; i < rowSums.size(); ++i) into.sums[i] += weight * rowSums[i];
      into.rowWeight += weight;
    }
    // On the last source row everything still queued is finished, even a span that rounding has
    // stretched beyond the source. firstPending advances with each pop, so it keeps naming the
    // front row.
    while (!pending.empty() && (pending.front().rows.last <= sy || sy == sourceHeight - 1)) {
      finish(pending.front(), firstPending++);
      spareSums.push_back(std::move(pending.front().sums));
      pending.pop_front();
    }
  }
  return target;
}

// Comparing with n / 2 keeps the doubling from overflowing. For n = 100, power 32 is still within
// 50 and becomes 64, where the loop stops.
int FloorPowerOfTwo(int n) {
  int power = 1;
  while (power <= n / 2) power *= 2;
  return power;
}
