/*
 * Makes, builds, copies, releases and prints result-buffer nodes. Released nodes go to a list per
 * thread, backed by MemPoolAlloc, while texts and chunks come from the C heap and end in
 * std::free. DXFToType reduces a type code to a value kind, and building, copying and printing
 * branch on that kind to pick the union member. Release asks OwnsString and OwnsBuffer instead,
 * which must agree with the kinds CopyValue allocates for. New nodes leave qyutNewRb zeroed, and
 * the failure paths rely on that.
 */
#include "cadapi/runtime/KvResbufNode.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/QyDbTypes.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// The whole node is covered, rbnext included, so the link has to be written before poisoning and
// read after unpoisoning.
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
  // Once a thread holds this many nodes, further releases go to the pool, which bounds what an
  // idle thread keeps.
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
    // From here on KeepNode hands nodes straight to the pool, since no later drain would return
    // them.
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

// A reused node still carries its old link, code and value; qyutNewRb clears them.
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
  // The node's text or chunk must already be freed by the caller, as neither path here looks at
  // the value.
  if (cache.closed || cache.count >= NodeCache::kMaxNodes) {
    MemPoolAlloc::deallocate(node, sizeof(resbuf));
    return;
  }
  // The list is about to become non-empty, so the drain has to exist by now or the nodes would
  // stay behind at thread end. With a count above 0 it has been armed already.
  if (cache.count == 0) t_drain.Arm();
  // This overwrites the caller's link, so a caller walking a chain must read rbnext beforehand.
  node->rbnext = cache.head;
  cache.head = node;
  ++cache.count;
  KV_RB_POISON(node);
}

// Whether a restype from the filers' group markers (-9002) to their own item codes (up to
// 1071) owns a string: DXFToType answered once for each of them.
constexpr int kOwnsStringLow = -9100;
// The upper bound is exclusive: the table has 1100 + 9100 = 10200 entries, and code 0 sits at
// index 9100.
constexpr int kOwnsStringHigh = 1100;

}  // namespace

namespace {

// Null means malloc. Blocks from a replacement are still released with std::free, so it must
// return memory that std::free accepts.
Kv::KvRbAllocator g_allocate = nullptr;

void* HeapAllocate(size_t size) {
  return g_allocate != nullptr ? g_allocate(size) : std::malloc(size);
}

bool IsChunkKind(int kind) { return (kind >= 310 && kind <= 319) || kind == 1004; }
bool IsStringKind(int kind) {
  return kind == KvRb::kString || kind == KvRb::kString2 || kind == -4;
}
// These kinds fill the same eight bytes of the union, so a copy through mnLongPtr carries a double
// bit for bit.
bool IsEightByteKind(int kind) {
  return kind == KvRb::kReal || kind == KvRb::kAngle || KvRb::IsIdCode(kind) ||
         kind == KvRb::kInt64;
}
bool IsNameKind(int kind) {
  return kind == KvRb::kEntityName || kind == KvRb::kSelectionSet || kind == -1 || kind == -2;
}
// These copy as bare nodes; a kind in none of the groups, such as 5000 or -5, makes CopyValue
// fail.
bool IsValueLessKind(int kind) {
  return kind == KvRb::kListBegin || kind == KvRb::kListEnd || kind == -3 || kind == KvRb::kNil ||
         kind == KvRb::kTrue;
}

// Copies the value of `source` (of value kind `kind`) into the zeroed value area `target`.
// False when the kind cannot be copied or the copy cannot be made; nothing is then owned.
bool CopyValue(int kind, const qds_u_val& source, qds_u_val& target) {
  if (IsChunkKind(kind)) {
    // A negative length or a length without bytes would reach the allocation and the copy.
    const short length = source.rbinary.clen;
    if (length < 0 || (length > 0 && source.rbinary.buf == nullptr)) return false;
    // A chunk of length 0 copies successfully as a null buffer with length 0.
    char* bytes = nullptr;
    if (length > 0) {
      bytes = static_cast<char*>(HeapAllocate(static_cast<size_t>(length)));
      if (bytes == nullptr) return false;
      std::memcpy(bytes, source.rbinary.buf, static_cast<size_t>(length));
    }
    target.rbinary.buf = bytes;
    target.rbinary.clen = length;
    return true;
  }
  if (kind == KvRb::kShort) {
    target.rint = source.rint;
  } else if (IsEightByteKind(kind)) {
    target.mnLongPtr = source.mnLongPtr;
  } else if (kind == KvRb::kPoint2d || kind == KvRb::kPoint3d) {
    std::memcpy(target.rpoint, source.rpoint, sizeof(target.rpoint));
  } else if (IsStringKind(kind)) {
    // A null source text becomes an owned empty text, so a null result here means that the heap
    // gave nothing.
    TCHAR* copy = Kv::NewString(source.rstring);
    if (copy == nullptr) return false;
    target.rstring = copy;
  } else if (IsNameKind(kind)) {
    target.rlname[0] = source.rlname[0];
    target.rlname[1] = source.rlname[1];
  } else if (kind == KvRb::kLong) {
    target.rlong = source.rlong;
  } else if (!IsValueLessKind(kind)) {
    return false;
  }
  return true;
}

// Frees what a node of value kind `kind` owns and clears it.
void FreeValue(int kind, qds_u_val& value) {
  // The pointer is cleared after the free, so releasing the node later frees null, which does
  // nothing.
  if (IsStringKind(kind)) {
    std::free(value.rstring);
    value.rstring = nullptr;
  } else if (IsChunkKind(kind)) {
    std::free(value.rbinary.buf);
    value.rbinary.buf = nullptr;
    value.rbinary.clen = 0;
  }
}

// The first code arrives as a parameter and each later one is read at the end of the loop. The
// arguments 5001, 2.5, 5003, 7, 0 give a node with 2.5, then one with 7, and the 0 ends the list.
// Group code 0 therefore cannot be an item. Null stands for an empty list as well as for a
// failure.
resbuf* BuildList(int code, va_list cursor, bool acceptNil) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  while (code != 0 && code != KvRb::kRtNone) {
    resbuf* node = Kv::qyutNewRb(code);
    const int kind = Kv::DXFToType(code);
    bool built = true;
    if (kind == KvRb::kReal || kind == KvRb::kAngle) {
      node->resval.rreal = va_arg(cursor, double);
    } else if (KvRb::IsIdCode(kind)) {
      // The argument must be passed at pointer size; a plain int would be read with the wrong
      // type.
      node->resval.mnLongPtr = static_cast<int64_t>(va_arg(cursor, intptr_t));
    } else if (kind == KvRb::kPoint2d || kind == KvRb::kPoint3d) {
      const double* point = va_arg(cursor, const double*);
      // Three doubles are read even for a 2d point; a null pointer leaves the zeros of the new
      // node.
      if (point != nullptr) std::memcpy(node->resval.rpoint, point, sizeof(node->resval.rpoint));
    } else if (kind == KvRb::kShort || kind == KvRb::kLong) {
      node->resval.rlong = va_arg(cursor, int);
    } else if (IsStringKind(kind)) {
      built = Kv::qyutNewString(va_arg(cursor, const TCHAR*), &node->resval.rstring) == 0;
    } else if (kind == KvRb::kEntityName || kind == KvRb::kSelectionSet) {
      const int32_t* name = va_arg(cursor, const int32_t*);
      if (name != nullptr) {
        node->resval.rlname[0] = name[0];
        node->resval.rlname[1] = name[1];
      }
    } else if (kind == KvRb::kListBegin || kind == KvRb::kListEnd || kind == -3 ||
               (acceptNil && kind == KvRb::kNil)) {
      // no value
    } else {
      built = false;
    }
    if (!built) {
      // This node is not linked to head yet, so it needs its own release. Its value is still zero
      // if nothing was stored, so freeing a chunk code such as 310 frees null.
      Kv::qyutRelRb(node);
      Kv::qyutRelRb(head);
      return nullptr;
    }
    *tail = node;
    tail = &node->rbnext;
    code = va_arg(cursor, int);
  }
  return head;
}

}  // namespace

namespace Kv {

// The special codes come first, then the codes that stand for themselves, then the group code
// ranges. Examples: 40 gives 5001, 70 gives 5003, 330 gives 5006, 5002 stays 5002, and 20 falls
// through to 5000. A change here alters which union member the other functions read and which
// pointers they free.
int DXFToType(int code) {
  auto in = [code](int lo, int hi) { return code >= lo && code <= hi; };
  if (code == -1) return KvRb::kEntityName;
  if (code == -9001) return KvRb::kString;
  if (code < 0 || code >= 5000 || in(310, 319) || code == 1004) return code;
  if (in(0, 9) || in(100, 102) || code == 105 || in(110, 112) || in(300, 309) || in(410, 419) ||
      in(999, 1003) || in(1005, 1009))
    return KvRb::kString;
  if (in(10, 17) || in(210, 219) || in(1010, 1013)) return KvRb::kPoint3d;
  if (in(38, 59) || in(140, 149) || in(1038, 1059)) return KvRb::kReal;
  if (in(60, 79) || in(170, 179) || in(270, 299) || in(370, 389) || in(400, 409) || in(1060, 1070))
    return KvRb::kShort;
  if (in(90, 99) || code == 1071) return KvRb::kLong;
  if (in(320, 369) || in(390, 399)) return KvRb::kEntityName;
  return KvRb::kRtNone;
}

namespace {
// These are the same three kinds as in IsStringKind. If the two differed, a release could leak a
// text or free bytes that are no pointer.
bool OwnsStringByType(int restype) {
  const int type = DXFToType(restype);
  return type == KvRb::kString || type == 5020 || type == -4;
}
}  // namespace

// qyutRelRb asks this for every node, so the common codes are answered from a table filled on the
// first call. Code 1 is found at index 9101; 5005 lies outside the table and is compared directly.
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
  // What remains is 1100 to 4999 and anything below -9100. DXFToType gives 5000 or the code itself
  // for these, so the answer is false.
  return OwnsStringByType(restype);
}

// The raw restype is enough, because DXFToType returns the chunk codes unchanged.
bool OwnsBuffer(int restype) { return (restype >= 310 && restype <= 319) || restype == 1004; }

resbuf* qyutNewRb(int restype) {
  resbuf* node = TakeNode();
  // A reused node may hold a pointer that was already freed; without the clearing, a release
  // before a value is stored would free it again.
  std::memset(static_cast<void*>(node), 0, sizeof(resbuf));
  // The code is stored in 16 bits, so it must fit a short.
  node->restype = static_cast<short>(restype);
  return node;
}

TCHAR* NewString(const TCHAR* text) {
  // The length is in characters and excludes the terminator: a text of 3 takes 4 TCHARs, and null
  // takes one.
  const size_t length = text != nullptr ? std::char_traits<TCHAR>::length(text) : 0;
  auto* copy = static_cast<TCHAR*>(HeapAllocate((length + 1) * sizeof(TCHAR)));
  if (copy == nullptr) return nullptr;
  if (length != 0) std::memcpy(copy, text, length * sizeof(TCHAR));
  copy[length] = 0;
  return copy;
}

int qyutNewString(const TCHAR* text, TCHAR** copy) {
  *copy = NewString(text);
  return *copy != nullptr ? Qycore::eOk : Qycore::eOutOfMemory;
}

// The size counts bytes although the pointer is to TCHAR; room for n characters takes n *
// sizeof(TCHAR).
int qyutNewBuffer(TCHAR** buffer, size_t size) {
  void* block = HeapAllocate(size);
  if (block != nullptr) std::memset(block, 0, size);
  *buffer = static_cast<TCHAR*>(block);
  return block != nullptr ? Qycore::eOk : Qycore::eOutOfMemory;
}

void qyutDelString(TCHAR*& text) {
  std::free(text);
  text = nullptr;
}

// This goes to malloc directly, so an allocator set for tests does not affect it.
void* qycore_malloc(size_t size) { return std::malloc(size); }

void qycore_free(void* memory) { std::free(memory); }

KvRbAllocator SetResBufAllocatorForTest(KvRbAllocator allocator) {
  const KvRbAllocator previous = g_allocate;
  g_allocate = allocator;
  return previous;
}

resbuf* qyutBuildList(int code, ...) {
  if (code == KvRb::kRtNone) return nullptr;
  va_list cursor;
  va_start(cursor, code);
  resbuf* list = BuildList(code, cursor, false);
  va_end(cursor);
  return list;
}

resbuf* qyutBuildListImp(int code, va_list& cursor) { return BuildList(code, cursor, true); }

int qyutRelRb(resbuf* chain) {
  NodeCache& cache = t_nodes;
  while (chain != nullptr) {
    // The link is read first because KeepNode overwrites it and may give the node's memory back.
    resbuf* next = chain->rbnext;
    if (OwnsString(chain->restype)) {
      std::free(chain->resval.rstring);
    } else if (OwnsBuffer(chain->restype)) {
      std::free(chain->resval.rbinary.buf);
    }
    KeepNode(cache, chain);
    chain = next;
  }
  return KvRb::kNormal;
}

// Code and link stay as they are, and numbers, points and names keep their values; a text or chunk
// alone is cleared.
int DeleteRbMem(resbuf* node) {
  if (node != nullptr) FreeValue(DXFToType(node->restype), node->resval);
  return KvRb::kNormal;
}

resbuf* DuplicateResBufNode(const resbuf* node) {
  if (node == nullptr) return nullptr;
  resbuf* copy = qyutNewRb(node->restype);
  if (!CopyValue(DXFToType(node->restype), node->resval, copy->resval)) {
    // A failed CopyValue leaves nothing owned, so the bare node can go back without a look at its
    // value.
    KeepNode(t_nodes, copy);
    return nullptr;
  }
  return copy;
}

// Nodes that fail to copy are left out and the rest closes up: codes 40, 1072, 70 give a chain of
// 40 and 70. A caller that needs every node has to compare the counts.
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

// Kinds are compared, not codes, so a text of code 1 can go into a node of code 1000. The copy is
// built in a local value before the target's old one is freed, which keeps the target intact on
// failure and lets source and target be the same node.
bool CopyResBufNode(const resbuf* source, resbuf* target) {
  if (source == nullptr || target == nullptr) return false;
  const int kind = DXFToType(source->restype);
  if (kind != DXFToType(target->restype)) return false;
  qds_u_val value;
  std::memset(static_cast<void*>(&value), 0, sizeof(value));
  if (!CopyValue(kind, source->resval, value)) return false;
  if (IsValueLessKind(kind)) return true;
  FreeValue(kind, target->resval);
  // The target takes over the text or chunk that the local value held.
  target->resval = value;
  return true;
}

// The source must be a different node, since the target is wiped before the copy. The target gets
// the kind as its code: a source of code 40 makes it 5001. If the copy then fails, the target
// keeps that code with a zero value. Nodes that followed the target are no longer reachable
// through it.
bool SetResBufNode(const resbuf* source, resbuf* target) {
  if (source == nullptr || target == nullptr) return false;
  FreeValue(DXFToType(target->restype), target->resval);
  std::memset(static_cast<void*>(target), 0, sizeof(resbuf));
  target->restype = static_cast<short>(DXFToType(source->restype));
  return CopyResBufNode(source, target);
}

resbuf* GetLastResBuf(resbuf* chain) {
  if (chain == nullptr) return nullptr;
  while (chain->rbnext != nullptr) chain = chain->rbnext;
  return chain;
}

// The bytes 0A and FF give 0AFF; null bytes give an empty text. The returned pointer belongs to
// `text` and lasts until that string changes.
const TCHAR* BytesToHexStr(const unsigned char* bytes, int32_t length, CString& text) {
  text.Empty();
  for (int32_t i = 0; bytes != nullptr && i < length; ++i)
    text.AppendFormat(_T("%02hX"), static_cast<unsigned short>(bytes[i]));
  return text.GetString();
}

// The first text shows the stored code, the second is chosen by kind: code 40 holding 2.5 gives 40
// and 2.5. A null node leaves both empty.
void DxfToStr(const resbuf* node, CString& code, CString& value) {
  code.Empty();
  value.Empty();
  if (node == nullptr) return;
  const int restype = node->restype;
  code.Format(_T("%d"), restype);
  const int kind = DXFToType(restype);
  const qds_u_val& v = node->resval;
  auto in = [restype](int lo, int hi) { return restype >= lo && restype <= hi; };
  // Chunk codes classify as themselves, so one test here replaces a case for each of the eleven
  // codes.
  if (IsChunkKind(kind)) {
    CString hex;
    BytesToHexStr(reinterpret_cast<const unsigned char*>(v.rbinary.buf), v.rbinary.clen, hex);
    value = _T("Binary Chunk: \"") + hex + _T("\"");
    return;
  }
  switch (kind) {
    case KvRb::kReal:
      value.Format(_T("%g"), v.rreal);
      break;
    case KvRb::kPoint2d:
      value.Format(_T("(%g, %g)"), v.rpoint[0], v.rpoint[1]);
      break;
    case KvRb::kShort:
      value.Format(_T("%d"), static_cast<int>(v.rint));
      break;
    case KvRb::kString:
      // A null text prints as (NULL) without quotes, which tells it from an empty one.
      value =
          v.rstring != nullptr ? _T("\"") + CString(v.rstring) + _T("\"") : CString(_T("(NULL)"));
      break;
    case KvRb::kEntityName: {
      const TCHAR* format = _T("<Entity Name: %8lx>");
      // The kind is the same for all these codes, so the label comes from the restype: 330 prints
      // as a soft pointer, while 320, -1 and 5006 keep the general form.
      if (in(330, 339))
        format = _T("<Soft Pointer: %8lx>");
      else if (in(340, 349) || in(390, 398))
        format = _T("<Hard Pointer: %8lx>");
      else if (in(350, 359))
        format = _T("<Soft Ownership: %8lx>");
      else if (in(360, 369))
        format = _T("<Hard Ownership: %8lx>");
      value.Format(format, static_cast<uint32_t>(v.rlname[0]));
      break;
    }
    case KvRb::kSelectionSet:
      value.Format(_T("<Selection Set: %8lx>"), static_cast<uint32_t>(v.rlname[0]));
      break;
    case KvRb::kPoint3d:
      value.Format(_T("(%g, %g, %g)"), v.rpoint[0], v.rpoint[1], v.rpoint[2]);
      break;
    case KvRb::kLong:
      value.Format(_T("%ld"), v.rlong);
      break;
    case KvRb::kListBegin:
      value = _T("List Begin");
      break;
    case KvRb::kListEnd:
      value = _T("List End");
      break;
    case KvRb::kNil:
      value = _T("NIL");
      break;
    case KvRb::kTrue:
      value = _T("T");
      break;
    case -6:
      value = _T("Extension Dictionary");
      break;
    case -5:
      value = _T("Persistent Reactors");
      break;
    case -4:
      value = _T("Conditional Operator: \"") + CString(v.rstring != nullptr ? v.rstring : _T("")) +
              _T("\"");
      break;
    case -3:
      value = _T("Start of Xdata");
      break;
    case -2:
      value.Format(_T("<Entity Name Reference: %8lx>"), static_cast<uint32_t>(v.rlname[0]));
      break;
    // Kinds without a case end here, among them 5000 and the id items -8004 to -8000.
    default:
      value = _T("*Unknown*");
      break;
  }
}

}  // namespace Kv
