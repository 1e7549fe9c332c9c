#include "cadapi/runtime/KvResbufNode.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/MemPoolAlloc.h"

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

bool OwnsString(int restype) {
  const int type = DXFToType(restype);
  return type == KvRb::kString || type == 5020 || type == -4;
}

bool OwnsBuffer(int restype) { return (restype >= 310 && restype <= 319) || restype == 1004; }

resbuf* qyutNewRb(int restype) {
  auto* node = static_cast<resbuf*>(MemPoolAlloc::allocate(sizeof(resbuf)));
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
  while (chain != nullptr) {
    resbuf* next = chain->rbnext;
    if (OwnsString(chain->restype))
      std::free(chain->resval.rstring);
    else if (OwnsBuffer(chain->restype))
      std::free(chain->resval.rbinary.buf);
    MemPoolAlloc::deallocate(chain, sizeof(resbuf));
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
