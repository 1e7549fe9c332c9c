#include "cadapi/runtime/KvResbufNode.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/MemPoolAlloc.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KV_RB_POISON(p) ASAN_POISON_MEMORY_REGION((p), sizeof(resbuf))
#define KV_RB_UNPOISON(p) ASAN_UNPOISON_MEMORY_REGION((p), sizeof(resbuf))
#else
#define KV_RB_POISON(p) ((void)(p))
#define KV_RB_UNPOISON(p) ((void)(p))
#endif

namespace {

// Released nodes kept for this thread's next nodes. Filers make and release a few dozen nodes
// for every object they copy, and the run-time heap is slow at that rate. A kept node is
// poisoned for the address sanitizer, so a node used or released after its release is still
// reported. The list itself is plain data, so that nodes released while the thread's objects
// are being destroyed find it still there: from then on they go back to the heap.
struct NodeCache {
  static constexpr int kMaxNodes = 1024;
  resbuf* head;
  int count;
  bool closed;
};
// Reached for every node: the initial-exec model spares the look-up through the dynamic
// loader that a library's thread storage otherwise costs on each access.
__attribute__((tls_model("initial-exec"))) thread_local NodeCache t_nodes{nullptr, 0, false};

// Returns the kept nodes to the heap when the thread ends.
struct NodeCacheDrain {
  NodeCacheDrain() = default;
  NodeCacheDrain(const NodeCacheDrain&) = delete;
  NodeCacheDrain& operator=(const NodeCacheDrain&) = delete;
  ~NodeCacheDrain() {
    t_nodes.closed = true;
    while (t_nodes.head != nullptr) {
      resbuf* node = t_nodes.head;
      KV_RB_UNPOISON(node);
      t_nodes.head = node->rbnext;
      MemPoolAlloc::deallocate(node, sizeof(resbuf));
    }
    t_nodes.count = 0;
  }
  // Using the object makes the thread construct it, and so destroy it at its end.
  void Arm() const {}
};
thread_local NodeCacheDrain t_drain;

resbuf* TakeNode() {
  resbuf* node = t_nodes.head;
  if (node == nullptr) return static_cast<resbuf*>(MemPoolAlloc::allocate(sizeof(resbuf)));
  KV_RB_UNPOISON(node);
  t_nodes.head = node->rbnext;
  --t_nodes.count;
  return node;
}

// The thread's list: one look-up of the thread's storage per call, not per node.
void KeepNode(NodeCache& cache, resbuf* node) {
  if (cache.closed || cache.count >= NodeCache::kMaxNodes) {
    MemPoolAlloc::deallocate(node, sizeof(resbuf));
    return;
  }
  if (cache.count == 0) t_drain.Arm();
  node->rbnext = cache.head;
  cache.head = node;
  ++cache.count;
  KV_RB_POISON(node);
}

// Whether a restype from the filers' group markers (-9002) to their own item codes (up to
// 1071) owns a string: DXFToType answered once for each of them.
constexpr int kOwnsStringLow = -9100;
constexpr int kOwnsStringHigh = 1100;

}  // namespace

namespace Kv {

int DXFToType(int code) {
  auto in = [code](int lo, int hi) { return code >= lo && code <= hi; };
  if (code >= 5000 || in(310, 319) || code == -4 || KvRb::IsIdCode(code)) return code;
  if (in(0, 9) || in(100, 102) || code == 105 || in(110, 112) || in(300, 309) || in(410, 419) ||
      in(999, 1003) || in(1005, 1009) || code == -9001)
    return KvRb::kString;
  if (in(10, 17) || in(210, 219) || in(1010, 1013)) return KvRb::kPoint3d;
  if (in(38, 59) || in(140, 149) || in(1038, 1059)) return KvRb::kReal;
  if (in(60, 79) || in(170, 179) || in(270, 299) || in(370, 389) || in(400, 409) || in(1060, 1070))
    return KvRb::kShort;
  if (in(90, 99) || code == 1071) return KvRb::kLong;
  if (code == -1 || in(320, 369) || in(390, 399)) return KvRb::kEntityName;
  return KvRb::kRtNone;
}

namespace {
bool OwnsStringByType(int restype) {
  const int type = DXFToType(restype);
  return type == KvRb::kString || type == 5020 || type == -4;
}
}  // namespace

bool OwnsString(int restype) {
  static const std::array<bool, kOwnsStringHigh - kOwnsStringLow> table = [] {
    std::array<bool, kOwnsStringHigh - kOwnsStringLow> owns{};
    for (int code = kOwnsStringLow; code < kOwnsStringHigh; ++code)
      owns[static_cast<size_t>(code - kOwnsStringLow)] = OwnsStringByType(code);
    return owns;
  }();
  if (restype >= kOwnsStringLow && restype < kOwnsStringHigh)
    return table[static_cast<size_t>(restype - kOwnsStringLow)];
  // Result types and id codes are their own types.
  if (restype >= KvRb::kRtNone || KvRb::IsIdCode(restype))
    return restype == KvRb::kString || restype == 5020;
  return OwnsStringByType(restype);
}

bool OwnsBuffer(int restype) { return (restype >= 310 && restype <= 319) || restype == 1004; }

resbuf* qyutNewRb(int restype) {
  resbuf* node = TakeNode();
  std::memset(static_cast<void*>(node), 0, sizeof(resbuf));
  node->restype = static_cast<short>(restype);
  return node;
}

TCHAR* NewString(const TCHAR* text) {
  const size_t length = text != nullptr ? std::char_traits<TCHAR>::length(text) : 0;
  auto* copy = static_cast<TCHAR*>(std::malloc((length + 1) * sizeof(TCHAR)));
  if (length != 0) std::memcpy(copy, text, length * sizeof(TCHAR));
  copy[length] = 0;
  return copy;
}

int qyutNewString(const TCHAR* text, TCHAR** copy) {
  *copy = NewString(text);
  return 0;
}

void qyutDelString(TCHAR*& text) {
  std::free(text);
  text = nullptr;
}

int qyutRelRb(resbuf* chain) {
  NodeCache& cache = t_nodes;
  while (chain != nullptr) {
    resbuf* next = chain->rbnext;
    if (OwnsString(chain->restype))
      std::free(chain->resval.rstring);
    else if (OwnsBuffer(chain->restype))
      std::free(chain->resval.rbinary.buf);
    KeepNode(cache, chain);
    chain = next;
  }
  return KvRb::kNormal;
}

resbuf* DuplicateResBufNode(const resbuf* node) {
  if (node == nullptr) return nullptr;
  resbuf* copy = qyutNewRb(node->restype);
  copy->resval = node->resval;
  if (OwnsString(node->restype)) {
    copy->resval.rstring = NewString(node->resval.rstring);
  } else if (OwnsBuffer(node->restype)) {
    const short length = node->resval.rbinary.clen;
    copy->resval.rbinary.buf = nullptr;
    if (length > 0 && node->resval.rbinary.buf != nullptr) {
      copy->resval.rbinary.buf = static_cast<char*>(std::malloc(static_cast<size_t>(length)));
      std::memcpy(copy->resval.rbinary.buf, node->resval.rbinary.buf, static_cast<size_t>(length));
    }
  }
  return copy;
}

resbuf* DuplicateResBuf(const resbuf* chain) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (; chain != nullptr; chain = chain->rbnext) {
    resbuf* copy = DuplicateResBufNode(chain);
    if (copy == nullptr) continue;
    *tail = copy;
    tail = &copy->rbnext;
  }
  return head;
}

}  // namespace Kv
