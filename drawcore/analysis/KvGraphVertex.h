#pragma once
// A vertex of the curve graph: the point where curves meet, the numbers of the vertices it is
// joined to, and the block reference that forms the node there (the graph's null vertex id for
// none).
#include <cstdint>
#include <set>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"

class KvGraphVertex {
 public:
  using LinkIterator = std::set<int32_t>::const_iterator;

  KvGraphVertex() = default;
  KvGraphVertex(int32_t number, const QyDbObjectId& id, const QyGePoint3d& position)
      : m_number(number), m_id(id), m_position(position) {}

  int32_t GetNumber() const { return m_number; }
  // The adjacent vertices' numbers, ascending.
  LinkIterator LinkNumberBegin() const { return m_links.begin(); }
  LinkIterator LinkNumberEnd() const { return m_links.end(); }
  QyDbObjectId GetId() const { return m_id; }
  QyGePoint3d GetPos() const { return m_position; }

  void AddLink(int32_t number) { m_links.insert(number); }
  void RemoveLink(int32_t number) { m_links.erase(number); }

 private:
  int32_t m_number = -1;
  std::set<int32_t> m_links;
  QyDbObjectId m_id;
  QyGePoint3d m_position;
};
