#pragma once
// The result-buffer node that typed values travel in (filer items, result lists, extended
// data), with the helpers that make, copy and release nodes. Nodes come from the memory pool;
// a node owns its text (result types 5005, 5020, -4) or its byte buffer (codes 310-319, 1004),
// both from the C heap.
#include <cstdint>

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
constexpr short kNormal = 5100;
constexpr short kError = -5001;
// Id items: object, hard ownership, soft ownership, hard pointer, soft pointer.
constexpr short kObjectId = -8000;
constexpr short kHardOwnershipId = -8001;
constexpr short kSoftOwnershipId = -8002;
constexpr short kHardPointerId = -8003;
constexpr short kSoftPointerId = -8004;
inline bool IsIdCode(int code) { return code >= kSoftPointerId && code <= kObjectId; }
}  // namespace KvRb

namespace Kv {
// The result type of a group code: texts 5005, points 5009, reals 5001, shorts 5003, longs
// 5010, names 5006; codes of 5000 and above, 310-319, -4 and the id codes stay as they are;
// other codes below 5000 give 5000.
int DXFToType(int code);
// Whether a node of this restype owns a text / a byte buffer.
bool OwnsString(int restype);
bool OwnsBuffer(int restype);
// A zeroed node from the pool with the restype.
resbuf* qyutNewRb(int restype);
// A C-heap copy of the text (empty for null); 0.
int qyutNewString(const TCHAR* text, TCHAR** copy);
TCHAR* NewString(const TCHAR* text);
void qyutDelString(TCHAR*& text);
// Frees a whole chain (texts, buffers and nodes); 5100.
int qyutRelRb(resbuf* chain);
// A new single node copying type and value (texts and buffers duplicated).
resbuf* DuplicateResBufNode(const resbuf* node);
// A copy of a whole chain.
resbuf* DuplicateResBuf(const resbuf* chain);
}  // namespace Kv
