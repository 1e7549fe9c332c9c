#pragma once
// The numbers a curve graph uses (its vertices' and its edges' ends), ascending, each given its
// place in that order, with the vertex at each place and the edges at each place ascending by
// the other end. A shortest-path tree works on arrays over these places instead of looking
// vertices and edges up in the graph's maps; the graph keeps one until its vertices or edges
// change. Edge lengths and vertex links are not copied: they are read from the graph as used.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class KvGraphEdge;
class KvGraphImp;
class KvGraphVertex;

class KvGraphPlaces {
 public:
  struct Link {
    int32_t other;  // the number at the edge's other end
    int32_t edge;   // the edge's place in Edges()
  };
  // An edge named by its two vertex numbers, lower first.
  using EdgeName = std::pair<int32_t, int32_t>;

  explicit KvGraphPlaces(const KvGraphImp& graph);

  std::size_t Size() const { return m_numbers.size(); }
  int32_t NumberAt(std::size_t place) const { return m_numbers[place]; }
  // The place of the number, or -1 when the graph does not use it.
  int32_t PlaceOf(int32_t number) const;
  // Null where the number is no vertex.
  const KvGraphVertex* VertexAt(std::size_t place) const { return m_vertices[place]; }
  const Link* LinksBegin(int32_t place) const { return m_links.data() + m_first[place]; }
  const Link* LinksEnd(int32_t place) const { return m_links.data() + m_first[place + 1]; }
  // The edges in the graph's edge order, with their names.
  const std::vector<const KvGraphEdge*>& Edges() const { return m_edges; }
  const EdgeName& NameAt(std::size_t edge) const { return m_names[edge]; }

 private:
  // A direct table from number to place when the numbers are dense, as the graph hands them out.
  void MakeTable();

  std::vector<int32_t> m_numbers;
  std::vector<int32_t> m_table;
  std::vector<const KvGraphVertex*> m_vertices;
  std::vector<const KvGraphEdge*> m_edges;
  std::vector<EdgeName> m_names;
  std::vector<int32_t> m_first;
  std::vector<Link> m_links;
};
