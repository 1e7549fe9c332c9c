// Triangulation of one simple polygon: a plane sweep cuts it into y-monotone pieces by
// diagonals, and each piece is triangulated with a stack. For the same input the same
// triangles come out in the same order. All state lives in one object per call.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/server/KvOrient2d.h"
#include "platform/server/KvRing.h"
#include "platform/server/KvTriangulation.h"

namespace {

// Indices are 16 bits wide: a ring of more vertices cannot be addressed.
constexpr int kMaxVertices = 65535;

// Input means not yet classified. Start and Split have both neighbours below, End and Merge both
// above; the first of each pair is a convex corner, the second a reflex one. RegularDown lies on a
// boundary that descends with the interior to its right, RegularUp on one that climbs with the
// interior to its left.
enum class VertexType { Input, Start, End, Merge, Split, RegularUp, RegularDown };

struct Vertex {
  double x = 0.0;
  double y = 0.0;
  VertexType type = VertexType::Input;
};

// An input edge or a diagonal. While an edge is in the tree, its helper is the vertex a later
// Split below it is joined to, and a Merge helper is joined to the next vertex that replaces it or
// ends the edge.
struct Edge {
  uint32_t start = 0;
  uint32_t end = 0;
  bool diagonal = false;
  uint32_t helper = 0;  // vertex id, 0 = none
  // The edge's x at the sweep height. Keys of the edges in the tree are brought to the
  // current height when first read after the sweep moved (see KeyOf), which gives the
  // same values as re-keying every edge at every event without its cost.
  double key = 0.0;
  uint64_t keyEpoch = 0;
  bool inTree = false;
  uint32_t left = 0;  // children in the edge tree (edge ids, 0 = none)
  uint32_t right = 0;
};

// Run goes through Classify, Sweep, FindPieces and TriangulatePiece, each working on what the one
// before left in the members. Nothing is reset, so an object serves for one run.
class MonotoneTriangulator {
 public:
  // Ids start at 1 so that 0 can mean none, and edge v leaves vertex v. Four points give the edges
  // 1-2, 2-3, 3-4 and 4-1; diagonals get ids from 5 on.
  explicit MonotoneTriangulator(const std::vector<Kv2dPointGL>& ring) {
    const uint32_t n = uint32_t(ring.size());
    n_ = n;
    vertices_.resize(n + 1);
    for (uint32_t i = 0; i < n; ++i) {
      vertices_[i + 1].x = ring[i].x;
      vertices_[i + 1].y = ring[i].y;
    }
    // Edge 0 is the scratch header of the splay operation.
    edges_.resize(n + 1);
    incidence_.resize(n + 1);
    for (uint32_t v = 1; v <= n; ++v) {
      edges_[v].start = v;
      edges_[v].end = Next(v);
    }
  }

  // Triangles are written only after the sweep and the walk have both succeeded, so on false the
  // list is untouched. The ids in it start at 1.
  bool Run(std::vector<uint32_t>& triangles) {
    Classify();
    if (!Sweep()) return false;
    if (!FindPieces()) return false;
    for (const auto& piece : pieces_) TriangulatePiece(piece, triangles);
    return true;
  }

 private:
  uint32_t Next(uint32_t v) const { return v == n_ ? 1 : v + 1; }
  uint32_t Prev(uint32_t v) const { return v == 1 ? n_ : v - 1; }

  // p above q: higher y, or the same y and smaller x.
  bool Above(uint32_t p, uint32_t q) const {
    // Two different points are never level: (0, 5) is above (3, 5). A horizontal edge thus counts
    // as descending to the right, and the sweep order has no ties.
    const Vertex& a = vertices_[p];
    const Vertex& b = vertices_[q];
    return a.y > b.y || (a.y == b.y && a.x < b.x);
  }

  // Positive when c lies to the left of the line from a to b, which for the counter-clockwise ring
  // means a convex corner.
  double Orient(uint32_t a, uint32_t b, uint32_t c) const {
    const Vertex& p = vertices_[a];
    const Vertex& q = vertices_[b];
    const Vertex& r = vertices_[c];
    return KvT::Orient2d(p.x, p.y, q.x, q.y, r.x, r.y);
  }

  bool HelperExists(uint32_t h) const { return h >= 1 && h <= n_; }
  bool IsMerge(uint32_t h) const {
    return HelperExists(h) && vertices_[h].type == VertexType::Merge;
  }

  void Classify() {
    for (uint32_t v = 1; v <= n_; ++v) {
      const uint32_t p = Prev(v);
      const uint32_t q = Next(v);
      VertexType t;
      if (Above(p, v) && Above(v, q)) {
        t = VertexType::RegularDown;
      } else if (Above(v, p) && Above(q, v)) {
        t = VertexType::RegularUp;
      } else {
        // Only a vertex with both neighbours on one side needs the turn. A turn of exactly 0
        // counts as reflex, giving Merge or Split.
        const double d = Orient(p, v, q);
        if (Above(p, v) && Above(q, v))
          t = d > 0 ? VertexType::End : VertexType::Merge;
        else
          t = d > 0 ? VertexType::Start : VertexType::Split;
      }
      vertices_[v].type = t;
      // An input edge is listed at its start only, so a vertex without diagonals has a single way
      // onward.
      AddIncidence(v, v);
    }
  }

  // The list stays sorted and free of duplicates, so ChooseNext meets its candidates in a fixed
  // order.
  void AddIncidence(uint32_t v, uint32_t edge) {
    auto& s = incidence_[v];
    auto it = std::lower_bound(s.begin(), s.end(), edge);
    if (it == s.end() || *it != edge) s.insert(it, edge);
  }

  void RemoveIncidence(uint32_t v, uint32_t edge) {
    auto& s = incidence_[v];
    auto it = std::lower_bound(s.begin(), s.end(), edge);
    if (it != s.end() && *it == edge) s.erase(it);
  }

  // ---- edge tree: a top-down splay tree ordered by key ----

  double XAt(const Edge& e, double y) const {
    const Vertex& a = vertices_[e.start];
    const Vertex& b = vertices_[e.end];
    // A horizontal edge would divide by zero below; its left end stands for it. For a sloping edge
    // from (0, 0) to (4, 2), height 1 gives 1 * 4 / 2 + 0 = 2.
    if (b.y == a.y) return std::min(a.x, b.x);
    return ((y - a.y) * (b.x - a.x)) / (b.y - a.y) + a.x;
  }

  double KeyOf(uint32_t id) {
    Edge& e = edges_[id];
    if (e.inTree && e.keyEpoch != epoch_) {
      e.key = XAt(e, sweepY_);
      e.keyEpoch = epoch_;
    }
    return e.key;
  }

  // An edge outside the tree is not refreshed by KeyOf, so its key has to be set here before
  // Insert reads it.
  void SetKeyAtSweep(uint32_t id) {
    Edge& e = edges_[id];
    e.key = XAt(e, sweepY_);
    e.keyEpoch = epoch_;
  }

  // The sweep moved to height y: every key in the tree is to be taken at y from now on.
  void Rekey(double y) {
    sweepY_ = y;
    ++epoch_;
  }

  // Brings the edge with key k to the root, or else a direct neighbour of k in key order. On the
  // way down, smaller keys are hung on the right of edge 0 and larger ones on its left; l and r
  // are the places where the next one is attached.
  uint32_t Splay(double k, uint32_t t) {
    if (t == 0) return 0;
    edges_[0].left = edges_[0].right = 0;
    uint32_t l = 0;
    uint32_t r = 0;
    for (;;) {
      if (k < KeyOf(t)) {
        uint32_t y = edges_[t].left;
        if (y == 0) break;
        // Two steps in the same direction are rotated first, which keeps the tree from staying a
        // long chain.
        if (k < KeyOf(y)) {
          edges_[t].left = edges_[y].right;
          edges_[y].right = t;
          t = y;
          if (edges_[t].left == 0) break;
        }
        edges_[r].left = t;
        r = t;
        t = edges_[t].left;
      } else if (k > KeyOf(t)) {
        uint32_t y = edges_[t].right;
        if (y == 0) break;
        if (k > KeyOf(y)) {
          edges_[t].right = edges_[y].left;
          edges_[y].left = t;
          t = y;
          if (edges_[t].right == 0) break;
        }
        edges_[l].right = t;
        l = t;
        t = edges_[t].right;
      } else {
        break;
      }
    }
    // The middle node's subtrees close the two side trees, which then become its children; the
    // header's sides are crossed because its right holds the smaller keys.
    edges_[l].right = edges_[t].left;
    edges_[r].left = edges_[t].right;
    edges_[t].left = edges_[0].right;
    edges_[t].right = edges_[0].left;
    return t;
  }

  bool Insert(uint32_t id) {
    if (edges_[id].inTree) return false;  // an edge entered twice: the ring is not simple
    edges_[id].left = edges_[id].right = 0;
    edges_[id].inTree = true;
    if (root_ == 0) {
      root_ = id;
      return true;
    }
    for (;;) {
      const double k = edges_[id].key;
      root_ = Splay(k, root_);
      const double rootKey = KeyOf(root_);
      // After the splay, the edges on the root's left are all smaller than k too, so the tree can
      // be split at the root without a search.
      if (k < rootKey) {
        edges_[id].left = edges_[root_].left;
        edges_[id].right = root_;
        edges_[root_].left = 0;
        root_ = id;
        return true;
      }
      if (k > rootKey) {
        edges_[id].right = edges_[root_].right;
        edges_[id].left = root_;
        edges_[root_].right = 0;
        root_ = id;
        return true;
      }
      // An equal key: raise it until the raise shows, then try again.
      const double before = k;
      // Near 5 the first raise, to 5.0000001, is enough. At 1e10 neighbouring doubles lie about
      // 1.9e-6 apart, so 1e-7 is lost and the step grows to 1e-6 before the sum moves. The new
      // edge ends up to the right of its equal.
      double step = 1e-7;
      double raised = before + step;
      while (!(raised - before > 1e-10)) {
        step *= 10.0;
        raised += step;
      }
      // Marking the raised key as current keeps KeyOf from computing the old value again at this
      // event; the next Rekey ends the raise.
      edges_[id].key = raised;
      edges_[id].keyEpoch = epoch_;
    }
  }

  // Removes by key, not by id: unless the root's key equals k exactly after the splay, nothing is
  // removed.
  void Delete(double k) {
    if (root_ == 0) return;
    root_ = Splay(k, root_);
    if (KeyOf(root_) != k) return;
    const uint32_t old = root_;
    uint32_t x;
    if (edges_[old].left == 0) {
      x = edges_[old].right;
    } else {
      // No key in the left subtree is larger than k, so its greatest comes to the top without a
      // right child, and the old right subtree fits there.
      x = Splay(k, edges_[old].left);
      edges_[x].right = edges_[old].right;
    }
    root_ = x;
    // Out of the tree its key stays as it was at this height.
    edges_[old].inTree = false;
    edges_[old].left = edges_[old].right = 0;
  }

  uint32_t LeftOf(double x) {
    if (root_ == 0) return 0;
    root_ = Splay(x, root_);
    // The result is the greatest key strictly below x, or 0 if there is none: with keys 1, 4 and
    // 9, x = 5 finds 4 and x = 4 finds 1.
    if (x > KeyOf(root_)) return root_;
    uint32_t t = edges_[root_].left;
    if (t == 0) return 0;
    while (edges_[t].right != 0) t = edges_[t].right;
    return t;
  }

  // ---- sweep ----

  bool AddDiagonal(uint32_t a, uint32_t b) {
    if (!HelperExists(a) || !HelperExists(b) || a == b) return false;
    const uint32_t id = uint32_t(edges_.size());
    Edge e;
    e.start = a;
    e.end = b;
    e.diagonal = true;
    // Growing the vector can move the edges, so no reference into edges_ may be held across this
    // call; the callers index afresh.
    edges_.push_back(e);
    // Both ends list the diagonal because the pieces on its two sides walk it in opposite
    // directions.
    AddIncidence(a, id);
    AddIncidence(b, id);
    ++diagonals_;
    return true;
  }

  bool StartEdge(uint32_t v) {
    edges_[v].helper = v;
    SetKeyAtSweep(v);
    return Insert(v);
  }

  bool Sweep() {
    std::vector<uint32_t> queue(n_);
    for (uint32_t i = 0; i < n_; ++i) queue[i] = i + 1;
    std::sort(queue.begin(), queue.end(), [this](uint32_t a, uint32_t b) { return Above(a, b); });
    // The topmost vertex has both neighbours below it, so it can only be Start or Split; Split
    // there means a reflex or flat corner, which no simple ring has at its top.
    if (vertices_[queue[0]].type != VertexType::Start) return false;
    for (uint32_t v : queue) {
      // Keys have to be moved to this height before the vertex is handled, since its searches
      // compare them with its x.
      Rekey(vertices_[v].y);
      if (!HandleVertex(v)) return false;
    }
    return true;
  }

  // False when the ring cannot be a simple polygon; "stops" end the handling of one
  // vertex only.
  bool HandleVertex(uint32_t v) {
    const double x = vertices_[v].x;
    switch (vertices_[v].type) {
      case VertexType::Start:
        return StartEdge(v);
      case VertexType::End: {
        const uint32_t p = Prev(v);
        const uint32_t h = edges_[p].helper;
        if (!HelperExists(h)) return true;
        if (IsMerge(h) && !AddDiagonal(v, h)) return false;
        if (root_ != 0) Delete(KeyOf(p));
        return true;
      }
      case VertexType::Split: {
        if (root_ == 0) return true;
        const uint32_t l = LeftOf(x);
        if (l == 0) return true;
        // The diagonal needs the old helper, so it is added before v takes that place.
        if (!AddDiagonal(v, edges_[l].helper)) return false;
        edges_[l].helper = v;
        return StartEdge(v);
      }
      case VertexType::Merge: {
        const uint32_t p = Prev(v);
        const uint32_t h = edges_[p].helper;
        if (!HelperExists(h)) return true;
        if (IsMerge(h) && !AddDiagonal(v, h)) return false;
        if (root_ == 0) return true;
        // The edge that ends here meets v at x itself, so it has to leave the tree before the
        // search for the edge to the left.
        Delete(KeyOf(p));
        if (root_ == 0) return true;
        const uint32_t l = LeftOf(x);
        if (l == 0) return true;
        if (IsMerge(edges_[l].helper) && !AddDiagonal(v, edges_[l].helper)) return false;
        edges_[l].helper = v;
        return true;
      }
      case VertexType::RegularDown: {
        const uint32_t p = Prev(v);
        const uint32_t h = edges_[p].helper;
        if (!HelperExists(h)) return true;
        if (IsMerge(h) && !AddDiagonal(v, h)) return false;
        // The ending edge leaves before the next one enters, as both pass through v and would have
        // the same key.
        if (root_ != 0) Delete(KeyOf(p));
        return StartEdge(v);
      }
      case VertexType::RegularUp: {
        if (root_ == 0) return true;
        const uint32_t l = LeftOf(x);
        if (l == 0) return true;
        const uint32_t h = edges_[l].helper;
        if (!HelperExists(h)) return true;
        if (IsMerge(h) && !AddDiagonal(v, h)) return false;
        edges_[l].helper = v;
        return true;
      }
      case VertexType::Input:
        break;
    }
    return true;
  }

  // ---- monotone pieces ----

  void Reverse(uint32_t id) { std::swap(edges_[id].start, edges_[id].end); }

  // The edge that continues the boundary walk after edge c, 0 when there is none.
  uint32_t ChooseNext(uint32_t c) {
    const uint32_t a = edges_[c].start;
    const uint32_t b = edges_[c].end;
    const std::vector<uint32_t>& ids = incidence_[b];
    // With one entry there is no choice; with several, the walk has to take the tightest left turn
    // to stay on the border of one piece.
    if (ids.empty()) return 0;
    if (ids.size() == 1) return ids.front();
    const Vertex& va = vertices_[a];
    const Vertex& vb = vertices_[b];
    uint32_t first = 0;
    uint32_t second = 0;
    double best1 = -2.0;
    double best2 = 2.0;
    for (uint32_t id : ids) {
      // A diagonal is listed at both ends, so without this the walk could turn straight back along
      // it.
      if (id == c) continue;
      if (edges_[id].start != b) Reverse(id);
      const Vertex& vc = vertices_[edges_[id].end];
      const double area = Orient(a, b, edges_[id].end);
      const double cx = vc.x - vb.x;
      const double cy = vc.y - vb.y;
      const double ax = va.x - vb.x;
      const double ay = va.y - vb.y;
      const double cosb =
          (cx * ax + cy * ay) / std::sqrt((cx * cx + cy * cy) * (ax * ax + ay * ay));
      // Among left turns the largest cosine is the smallest angle. Arriving at (1, 0) from (0, 0),
      // the way to (0, 1) has cosine 0.71 and beats the way to (1, 1) with 0. Without a left turn,
      // the smallest cosine, the straightest way, is taken.
      if (area > 0 && cosb > best1) {
        first = id;
        best1 = cosb;
      } else if (cosb < best2) {
        second = id;
        best2 = cosb;
      }
    }
    return first != 0 ? first : second;
  }

  bool FindPieces() {
    std::vector<bool> removed(n_ + 1, false);
    uint32_t smallest = 1;
    // A walk uses every input edge once and every diagonal at most twice; a longer one
    // goes round in circles (the ring is not simple).
    const size_t maxSteps = size_t(n_) + 2 * size_t(diagonals_) + 2;
    size_t steps = 0;
    for (;;) {
      while (smallest <= n_ && removed[smallest]) ++smallest;
      if (smallest > n_) return true;
      const uint32_t s = edges_[smallest].start;
      std::vector<uint32_t> piece{s};
      uint32_t c = smallest;
      for (;;) {
        if (++steps > maxSteps) return false;
        const uint32_t w = edges_[c].end;
        // An input edge borders one piece and is used up; a diagonal stays for the piece on its
        // other side.
        if (!edges_[c].diagonal) {
          removed[c] = true;
          RemoveIncidence(edges_[c].start, c);
        }
        if (w == s) {
          pieces_.push_back(std::move(piece));
          break;
        }
        piece.push_back(w);
        const uint32_t next = ChooseNext(c);
        if (next == 0 || (!edges_[next].diagonal && removed[next])) return false;
        c = next;
        if (edges_[c].start != w) Reverse(c);
      }
    }
  }

  // ---- triangulation of one monotone piece ----

  struct PieceVertex {
    uint32_t id;
    bool left;
  };

  // A piece of m vertices yields m - 2 triangles: each vertex handled adds one entry to the stack,
  // and each triangle takes one off.
  void TriangulatePiece(const std::vector<uint32_t>& piece, std::vector<uint32_t>& out) {
    const size_t m = piece.size();
    if (m < 3) return;
    std::vector<PieceVertex> queue(m);
    // The piece runs counter-clockwise, so a vertex whose successor lies below it is on the left
    // chain.
    for (size_t i = 0; i < m; ++i)
      queue[i] = PieceVertex{piece[i], Above(piece[i], piece[(i + 1) % m])};
    std::sort(queue.begin(), queue.end(),
              [this](const PieceVertex& a, const PieceVertex& b) { return Above(a.id, b.id); });
    auto emit = [&out](uint32_t a, uint32_t b, uint32_t c) {
      out.push_back(a);
      out.push_back(b);
      out.push_back(c);
    };
    // The stack holds the vertices not yet cut off, with the lowest on top.
    std::vector<PieceVertex> stack{queue[0], queue[1]};
    size_t next = 2;
    while (m - next >= 2) {
      const PieceVertex u = queue[next];
      const PieceVertex t = stack.back();
      // From the opposite chain u sees the whole stack, so it forms a triangle with each pair of
      // neighbours there; only the old top and u remain.
      if (u.left != t.left) {
        while (stack.size() > 1) {
          const PieceVertex p1 = stack.back();
          stack.pop_back();
          emit(u.id, p1.id, stack.back().id);
        }
        stack.pop_back();
        stack.push_back(t);
        stack.push_back(u);
      } else {
        while (stack.size() > 1) {
          const PieceVertex s1 = stack.back();
          const PieceVertex s2 = stack[stack.size() - 2];
          const double d = Orient(u.id, s2.id, s1.id);
          // On the same chain a corner is cut only if it bulges outward, which is d > 0 on the
          // left and d < 0 on the right. A flat corner, d = 0, stays on the stack. The triangles
          // therefore do not all wind the same way.
          if ((d > 0 && s1.left) || (d < 0 && !s1.left)) {
            emit(u.id, s2.id, s1.id);
            stack.pop_back();
          } else {
            break;
          }
        }
        stack.push_back(u);
      }
      ++next;
    }
    // The lowest vertex is kept out of the loop and joined to all that is left; for three vertices
    // this alone makes the triangle.
    const uint32_t r = queue[m - 1].id;
    while (stack.size() > 1) {
      const PieceVertex p1 = stack.back();
      stack.pop_back();
      emit(r, p1.id, stack.back().id);
    }
  }

  uint32_t n_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Edge> edges_;
  std::vector<std::vector<uint32_t>> incidence_;
  uint32_t diagonals_ = 0;
  uint32_t root_ = 0;
  double sweepY_ = 0.0;
  uint64_t epoch_ = 0;
  std::vector<std::vector<uint32_t>> pieces_;
};

// A NaN coordinate would make Above inconsistent, and std::sort requires a strict order.
bool AllFinite(const std::vector<Kv2dPointGL>& ring) {
  for (const auto& p : ring) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  }
  return true;
}

}  // namespace

namespace KvT {

// Takes over points, which must come from malloc, and sets the caller's pointer to null on every
// path. On success the caller receives two new malloc blocks.
bool DoTriangulation(Kv2dPointGL*& points, int count, Kv2dPointGL*& vertices,
                     unsigned short*& indices, int& vertexCount, int& indexCount) {
  // The input is ours to free, also when copying it runs out of memory.
  const std::unique_ptr<Kv2dPointGL, decltype(&std::free)> input(points, &std::free);
  points = nullptr;
  std::vector<Kv2dPointGL> ring = RemoveDuplicatePoints(input.get(), count);
  // This return comes before the outputs are cleared, so with fewer than 3 points they keep the
  // caller's values; later failures leave them null and zero.
  if (ring.size() < 3) return false;

  vertices = nullptr;
  indices = nullptr;
  vertexCount = 0;
  indexCount = 0;
  if (ring.size() > size_t(kMaxVertices) || !AllFinite(ring)) return false;
  // The returned vertices follow this cleaned and perhaps reversed ring, so the indices refer to
  // them and not to the caller's order.
  if (RingOrientation(ring.data(), int(ring.size())) == 1) std::reverse(ring.begin(), ring.end());

  std::vector<uint32_t> triangles;
  MonotoneTriangulator triangulator(ring);
  if (!triangulator.Run(triangles)) return false;

  const size_t n = ring.size();
  auto* outVertices = static_cast<Kv2dPointGL*>(std::malloc(n * sizeof(Kv2dPointGL)));
  // At least one element is requested, as malloc(0) may return null, which would be taken for lack
  // of memory.
  auto* outIndices = static_cast<unsigned short*>(
      std::malloc(std::max<size_t>(triangles.size(), 1) * sizeof(unsigned short)));
  if (outVertices == nullptr || outIndices == nullptr) {
    std::free(outVertices);
    std::free(outIndices);
    return false;
  }
  std::memcpy(outVertices, ring.data(), n * sizeof(Kv2dPointGL));
  // Ids from 1 become indices from 0; the largest, 65535, becomes 65534 and fits in 16 bits.
  for (size_t i = 0; i < triangles.size(); ++i)
    outIndices[i] = static_cast<unsigned short>(triangles[i] - 1);
  vertices = outVertices;
  indices = outIndices;
  vertexCount = int(n);
  indexCount = int(triangles.size());
  return true;
}

}  // namespace KvT
