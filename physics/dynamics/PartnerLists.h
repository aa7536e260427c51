#pragma once

#include <algorithm>
#include <functional>
#include <vector>

// The partners the pair search finds for each body, kept until the pairs are tested. The search
// may look for them in any order of the bodies (the grid's order keeps its walk in cache), while
// the tests run body by body from the last body of the vector to the first.
class PartnerLists {
 public:
  void Reset(int bodyCount) {
    m_Count = 0;
    m_Ranges.assign(bodyCount, Range{0, 0});
  }

  // Partners are added for one body at a time, between BeginBody and EndBody.
  void BeginBody(int body) {
    m_Body = body;
    m_Ranges[body].first = m_Count;
  }
  // Room for count more partners, where the caller may write every candidate and move on only
  // past those it keeps, so that a search whose outcome is hard to foresee need not branch on
  // it; Keep then takes the partners written before end.
  int* Reserve(int count) {
    const std::size_t needed = static_cast<std::size_t>(m_Count) + count;
    if (m_Partners.size() < needed) m_Partners.resize(std::max(needed, 2 * m_Partners.size()));
    return m_Partners.data() + m_Count;
  }
  void Keep(const int* end) { m_Count = static_cast<int>(end - m_Partners.data()); }
  // The loops visit partners from the last body of the vector to the first.
  void EndBody() {
    Range& range = m_Ranges[m_Body];
    range.end = m_Count;
    std::sort(m_Partners.begin() + range.first, m_Partners.begin() + range.end,
              std::greater<int>());
  }

  // Body i's partners, from the last body of the vector to the first; none for a body not given.
  const int* Begin(int i) const { return m_Partners.data() + m_Ranges[i].first; }
  const int* End(int i) const { return m_Partners.data() + m_Ranges[i].end; }

 private:
  struct Range {
    int first;
    int end;
  };

  std::vector<int> m_Partners;  // every body's partners, body after body in the order given
  std::vector<Range> m_Ranges;  // per body: its partners in m_Partners
  int m_Count = 0;              // the partners kept in m_Partners; the rest is room
  int m_Body = 0;
};
