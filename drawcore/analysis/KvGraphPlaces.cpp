/*
 * Lays a graph's links out in flat arrays: the numbers are sorted and given places, the links at
 * each place are counted, running sums of the counts tell where each place's links begin, and the
 * links are filled in and sorted. PlaceOf already serves the constructor, so MakeTable must run
 * after each change of the numbers.
 */
#include "drawcore/analysis/KvGraphPlaces.h"

#include <algorithm>

#include "drawcore/analysis/KvGraphImp.h"

KvGraphPlaces::KvGraphPlaces(const KvGraphImp& graph) {
  // The vertices come in ascending number; an edge end that is no vertex is rare.
  for (const auto& [number, vertex] : graph.Vertices()) m_numbers.push_back(number);
  MakeTable();
  std::vector<int32_t> loose;
  for (const auto& [key, edge] : graph.Edges())
    for (int32_t end : {key.first, key.second})
      if (PlaceOf(end) < 0) loose.push_back(end);
  // New numbers shift the places after them: 2 joining 0, 1, 3 moves 3 from place 2 to place 3, so
  // the table is made again.
  if (!loose.empty()) {
    m_numbers.insert(m_numbers.end(), loose.begin(), loose.end());
    std::sort(m_numbers.begin(), m_numbers.end());
    m_numbers.erase(std::unique(m_numbers.begin(), m_numbers.end()), m_numbers.end());
    MakeTable();
  }
  m_vertices.assign(m_numbers.size(), nullptr);
  for (const auto& [number, vertex] : graph.Vertices())
    m_vertices[static_cast<size_t>(PlaceOf(number))] = vertex.get();
  // Counts go one slot up so that the sums give starts: edges (0,1) and (0,2) count as 0, 2, 1, 1
  // and sum to 0, 2, 3, 4.
  std::vector<int32_t> next(m_numbers.size() + 1, 0);
  m_edges.reserve(graph.Edges().size());
  m_names.reserve(graph.Edges().size());
  for (const auto& [key, edge] : graph.Edges()) {
    m_edges.push_back(edge.get());
    m_names.emplace_back(std::min(key.first, key.second), std::max(key.first, key.second));
    ++next[static_cast<size_t>(PlaceOf(key.first)) + 1];
    if (key.second != key.first) ++next[static_cast<size_t>(PlaceOf(key.second)) + 1];
  }
  for (size_t i = 1; i < next.size(); ++i) next[i] += next[i - 1];
  // Kept before the fill, which advances next as the write position of each place.
  m_first = next;
  m_links.resize(static_cast<size_t>(next.back()));
  for (size_t e = 0; e < m_edges.size(); ++e) {
    const int32_t a = m_edges[e]->GetNumber1(), b = m_edges[e]->GetNumber2();
    const auto edge = static_cast<int32_t>(e);
    m_links[static_cast<size_t>(next[static_cast<size_t>(PlaceOf(a))]++)] = Link{b, edge};
    if (a != b)
      m_links[static_cast<size_t>(next[static_cast<size_t>(PlaceOf(b))]++)] = Link{a, edge};
  }
  // The edge order does not give this by itself: keys (1,3) and (3,0) leave 3 with the other ends
  // 1, 0.
  for (size_t p = 0; p < m_numbers.size(); ++p)
    std::sort(m_links.begin() + m_first[p], m_links.begin() + m_first[p + 1],
              [](const Link& x, const Link& y) { return x.other < y.other; });
}

int32_t KvGraphPlaces::PlaceOf(int32_t number) const {
  if (m_numbers.empty()) return -1;
  if (!m_table.empty()) {
    const int64_t at = int64_t{number} - m_numbers.front();
    return at >= 0 && at < static_cast<int64_t>(m_table.size()) ? m_table[static_cast<size_t>(at)]
                                                                : -1;
  }
  auto found = std::lower_bound(m_numbers.begin(), m_numbers.end(), number);
  return found != m_numbers.end() && *found == number
             ? static_cast<int32_t>(found - m_numbers.begin())
             : -1;
}

void KvGraphPlaces::MakeTable() {
  m_table.clear();
  if (m_numbers.empty()) return;
  const int64_t range = int64_t{m_numbers.back()} - m_numbers.front() + 1;
  // The numbers 0, 1, 100 span 101, above their limit of 76, so the table stays empty and PlaceOf
  // uses its binary search.
  if (range > 4 * static_cast<int64_t>(m_numbers.size()) + 64) return;
  m_table.assign(static_cast<size_t>(range), -1);
  for (size_t i = 0; i < m_numbers.size(); ++i)
    m_table[static_cast<size_t>(int64_t{m_numbers[i]} - m_numbers.front())] =
        static_cast<int32_t>(i);
}
