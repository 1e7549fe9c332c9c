#pragma once
// The result-buffer node that typed values travel in (filer items, result lists, extended
// data), with the helpers that make, copy and release nodes. Nodes come from the memory pool;
// a node owns its text (result types 5005, 5020, -4) or its byte buffer (codes 310-319, 1004),
// both from the C heap.
#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

// A binary chunk: 16-bit length, then the bytes.
struct qds_binary {
  short clen;
  char* buf;
};

union qds_u_val {
  double rreal;
  double rpoint[3];
  short rint;
  TCHAR* rstring;
  int32_t rlname[2];
  int32_t rlong;
  int64_t mnLongPtr;
  qds_binary rbinary;
  unsigned char ihandle[8];
};

struct resbuf {
  resbuf* rbnext;
  short restype;
  qds_u_val resval;
};

namespace KvRb {
// Result types.
constexpr short kReal = 5001;
constexpr short kPoint2d = 5002;
constexpr short kShort = 5003;
constexpr short kAngle = 5004;
constexpr short kString = 5005;
constexpr short kEntityName = 5006;
constexpr short kPoint3d = 5009;
constexpr short kLong = 5010;
constexpr short kRtNone = 5000;
constexpr short kSelectionSet = 5007;
constexpr short kListBegin = 5016;
constexpr short kListEnd = 5017;
constexpr short kNil = 5019;
constexpr short kString2 = 5020;
constexpr short kTrue = 5021;
// The result codes of the calls that answer a status as an int (prompts, selection sets,
// system variables, command runs, dimension building). An empty answer to a prompt is 5000,
// kRtNone above.
enum Status : int {
  kNormal = 5100,     // done; accepted
  kError = -5001,     // failed: a null or unknown argument, no document, a call that went wrong
  kCancel = -5002,    // cancelled, or nothing taken (no member, an empty region)
  kRejected = -5003,  // refused: a missing entity, a name that is no live set, an index outside
  kKeyword = -5005,   // a keyword was given instead of the value asked for
};
// Id items: object, hard ownership, soft ownership, hard pointer, soft pointer.
constexpr short kObjectId = -8000;
constexpr short kHardOwnershipId = -8001;
constexpr short kSoftOwnershipId = -8002;
constexpr short kHardPointerId = -8003;
constexpr short kSoftPointerId = -8004;
inline bool IsIdCode(int code) { return code >= kSoftPointerId && code <= kObjectId; }
// A filer's 64-bit integer item: eight bytes like an id, but outside the id codes, so that no
// id operation takes it for one.
constexpr short kInt64 = -8010;
// A filer's extended data: start, application name (a text), end.
constexpr short kXDataStart = -9000;
constexpr short kXDataApp = -9001;
constexpr short kXDataEnd = -9002;
}  // namespace KvRb

namespace Kv {
// The value kind of a type code: texts 5005, 3d points 5009, reals 5001, shorts 5003, longs
// 5010, names 5006 (group codes and -1); binary chunks (310-319, 1004), codes of 5000 and
// above and every negative code but -1 and -9001 classify as themselves; any other group code
// below 5000 gives 5000. Every list operation decides how to treat a node by this.
int DXFToType(int code);
// Whether a node of this type code owns a text / a byte chunk.
bool OwnsString(int restype);
bool OwnsBuffer(int restype);
// A zero-filled node from the pool with the type code.
resbuf* qyutNewRb(int restype);

// Node values come from the C heap. A copy of the text (empty for null): 0, or
// eOutOfMemory with a null copy when the heap has none left.
int qyutNewString(const TCHAR* text, TCHAR** copy);
// A zero-filled block of `size` bytes: 0, or eOutOfMemory with a null pointer.
int qyutNewBuffer(TCHAR** buffer, size_t size);
// The copy of qyutNewString, null when the heap has none left.
TCHAR* NewString(const TCHAR* text);
void qyutDelString(TCHAR*& text);
void* qycore_malloc(size_t size);
void qycore_free(void* memory);
// Tests replace the heap that node texts and chunks come from (null restores malloc); the
// previous allocator is returned.
using KvRbAllocator = void* (*)(size_t);
KvRbAllocator SetResBufAllocatorForTest(KvRbAllocator allocator);

// Builds a list from (code, value) pairs ending with a code of 0 or 5000: reals and angles
// (5001, 5004) as double, points (5002, 5009) as a pointer to three doubles, shorts and longs
// (5003, 5010) as int, texts (5005, 5020, -4) as a text pointer, names (5006, 5007, -1) as a
// pointer to two 32-bit integers, markers (-8004 to -8000) as a pointer-sized value; list
// begin and end (5016, 5017) and -3 take no value. Any other kind frees what was built and
// gives null.
resbuf* qyutBuildList(int code, ...);
// The same over a cursor the caller started after the first code; nil (5019) is accepted
// without a value as well. The cursor has been read to the end (or to the failure) on return
// and must not be read again.
resbuf* qyutBuildListImp(int code, va_list& cursor);
// Frees a whole chain with what its nodes own; null is allowed. 5100.
int qyutRelRb(resbuf* chain);
// Frees what one node owns and keeps the node (pointers cleared, chunk length 0). 5100.
int DeleteRbMem(resbuf* node);
// A new single node with the type code and a deep copy of the value; null when the kind
// cannot be copied (5000, -5, -6, ...), when a chunk's length is negative or its bytes are
// missing, or when the heap has none left. Reals, angles, markers, points, shorts, longs,
// names, texts and chunks copy their values; list begin and end, -3, nil and T copy as nodes
// without a value.
resbuf* DuplicateResBufNode(const resbuf* node);
// A copy of every node that can be copied; null for null.
resbuf* DuplicateResBuf(const resbuf* chain);
// Copies the value (not the code, not the link) into a node of the same value kind; false,
// the target unchanged, when the kinds differ or the value cannot be copied.
bool CopyResBufNode(const resbuf* source, resbuf* target);
// Frees what the target owns, zeroes it (cutting it from any list), gives it the source's
// value kind as its code and copies the value in.
bool SetResBufNode(const resbuf* source, resbuf* target);
// The last node; null for null.
resbuf* GetLastResBuf(resbuf* chain);
// The code ("%d") and the value as diagnostic texts.
void DxfToStr(const resbuf* node, CString& code, CString& value);
// Upper-case hexadecimal digits of the bytes; empty for a length of 0 or below.
const TCHAR* BytesToHexStr(const unsigned char* bytes, int32_t length, CString& text);
}  // namespace Kv
