/*
 * Stores typed values as separate nodes in a vector and converts between that vector and linked
 * chains. The adders settle a restype, fill a fresh node and append it; the readers go through
 * Item, which checks index and value kind before a union member is read. The list owns its nodes
 * and gives them back through Kv::qyutRelRb. That call follows rbnext, so a stored node must have
 * a null link.
 */
#include "cadapi/runtime/KvResbuf.h"

#include <algorithm>

namespace {

bool IsOneOf(int type, std::initializer_list<int> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// The test is on the value kind, not the code itself. AddDouble with code 40 keeps 40, since its
// kind is 5001; code 70 has kind 5003, so the node gets 1040 instead.
int Restype(int32_t code, int fallback, std::initializer_list<int> types) {
  if (code == KvResbuf::kNoCode) return fallback;
  return IsOneOf(Kv::DXFToType(code), types) ? code : fallback;
}

}  // namespace

// Nodes are released one by one; a link left between two items would release the second one twice.
KvResbufImp::~KvResbufImp() {
  for (resbuf* item : items) Kv::qyutRelRb(item);
}

KvResbuf::KvResbuf() : m_imp(new KvResbufImp()) {}
KvResbuf::~KvResbuf() { delete m_imp; }

void KvResbuf::Clear() {
  for (resbuf* item : m_imp->items) Kv::qyutRelRb(item);
  m_imp->items.clear();
}

// The old items go first, so the chain must not contain nodes of this list. Links are cut as nodes
// come in; a null chain just empties the list.
void KvResbuf::Init(resbuf* chain) {
  Clear();
  while (chain != nullptr) {
    resbuf* next = chain->rbnext;
    chain->rbnext = nullptr;
    Append(chain);
    chain = next;
  }
}

// Items whose copy fails are skipped, so the chain can be shorter than GetCount: an item with code
// 1072 has kind 5000, which cannot be copied.
resbuf* KvResbuf::GetResbuf() const {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const resbuf* item : m_imp->items) {
    resbuf* copy = Kv::DuplicateResBufNode(item);
    if (copy == nullptr) continue;
    *tail = copy;
    tail = &copy->rbnext;
  }
  return head;
}

int32_t KvResbuf::ItemDataType(int32_t index) const {
  if (index < 0 || index >= GetCount()) return KvRb::kError;
  return m_imp->items[static_cast<size_t>(index)]->restype;
}

void KvResbuf::AddDouble(double value, int32_t code) {
  resbuf* node = Kv::qyutNewRb(Restype(code, 1040, {KvRb::kReal, KvRb::kAngle}));
  node->resval.rreal = value;
  Append(node);
}

// Under a short code such as 70, AtLong reads back 16 bits, so values must lie within -32768 to
// 32767 to return unchanged.
void KvResbuf::AddLong(int32_t value, int32_t code) {
  resbuf* node = Kv::qyutNewRb(Restype(code, 1071, {KvRb::kLong, KvRb::kShort}));
  node->resval.rlong = value;
  Append(node);
}

void KvResbuf::AddString(const TCHAR* text, int32_t code) {
  resbuf* node = Kv::qyutNewRb(Restype(code, 1000, {KvRb::kString, 5020, -4}));
  node->resval.rstring = Kv::NewString(text);
  Append(node);
}

void KvResbuf::AddPoint(const QyGePoint3d& point, int32_t code) {
  resbuf* node = Kv::qyutNewRb(Restype(code, 1010, {KvRb::kPoint2d, KvRb::kPoint3d}));
  node->resval.rpoint[0] = point.x;
  node->resval.rpoint[1] = point.y;
  node->resval.rpoint[2] = point.z;
  Append(node);
}

// Id codes are tested directly, without Restype: -8003 is kept, while 330 has the entity name kind
// and becomes -8000.
void KvResbuf::AddObjectId(int64_t id, int32_t code) {
  const int restype = code != kNoCode && KvRb::IsIdCode(code) ? code : KvRb::kObjectId;
  resbuf* node = Kv::qyutNewRb(restype);
  node->resval.mnLongPtr = id;
  Append(node);
}

// The node is released before its slot is erased; later items move down one index.
void KvResbuf::Remove(int32_t index) {
  if (index < 0 || index >= GetCount()) return;
  Kv::qyutRelRb(m_imp->items[static_cast<size_t>(index)]);
  m_imp->items.erase(m_imp->items.begin() + index);
}

// The pointer stays owned by the list and is dead once the item is removed or the list cleared.
const resbuf* KvResbuf::Item(int32_t index, std::initializer_list<int> types) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  const resbuf* item = m_imp->items[static_cast<size_t>(index)];
  return IsOneOf(Kv::DXFToType(item->restype), types) ? item : nullptr;
}

namespace {
template <class T, class Get>
T FlagForm(const resbuf* item, bool* ok, T zero, Get get) {
  if (ok != nullptr) *ok = item != nullptr;
  return item != nullptr ? get(item) : zero;
}
}  // namespace

#define KV_RESBUF_READER(Name, Type, Zero, Types, Value)                                        \
  Type KvResbuf::Name(int32_t index, bool* ok) const {                                          \
    return FlagForm<Type>(Item(index, Types), ok, Zero, [](const resbuf* r) { return Value; }); \
  }                                                                                             \
  bool KvResbuf::Name(int32_t index, Type& value) const {                                       \
    const resbuf* r = Item(index, Types);                                                       \
    if (r == nullptr) return false;                                                             \
    value = Value;                                                                              \
    return true;                                                                                \
  }

// The parentheses of this call keep the commas of the kind list from splitting the arguments of
// KV_RESBUF_READER.
#define KV_TYPES(...) \
  { __VA_ARGS__ }
KV_RESBUF_READER(AtDouble, double, 0.0, KV_TYPES(KvRb::kReal, KvRb::kAngle), r->resval.rreal)
KV_RESBUF_READER(AtObjectId, int64_t, 0,
                 KV_TYPES(KvRb::kObjectId, KvRb::kHardOwnershipId, KvRb::kSoftOwnershipId,
                          KvRb::kHardPointerId, KvRb::kSoftPointerId),
                 r->resval.mnLongPtr)
#undef KV_RESBUF_READER

namespace {
// Longs whole; shorts as their 16 bits widened with the sign.
int32_t LongValue(const resbuf* r) {
  return Kv::DXFToType(r->restype) == KvRb::kShort ? static_cast<int32_t>(r->resval.rint)
                                                   : r->resval.rlong;
}
}  // namespace

int32_t KvResbuf::AtLong(int32_t index, bool* ok) const {
  return FlagForm<int32_t>(Item(index, {KvRb::kLong, KvRb::kShort}), ok, 0, LongValue);
}
bool KvResbuf::AtLong(int32_t index, int32_t& value) const {
  const resbuf* r = Item(index, {KvRb::kLong, KvRb::kShort});
  if (r == nullptr) return false;
  value = LongValue(r);
  return true;
}

// A text node with a null pointer reads as an empty string with the flag true; the flag alone
// tells it from a miss.
CString KvResbuf::AtString(int32_t index, bool* ok) {
  const resbuf* r = Item(index, {KvRb::kString, 5020, -4});
  if (ok != nullptr) *ok = r != nullptr;
  return r != nullptr ? CString(r->resval.rstring != nullptr ? r->resval.rstring : _T(""))
                      : CString();
}
bool KvResbuf::AtString(int32_t index, CString& value) const {
  const resbuf* r = Item(index, {KvRb::kString, 5020, -4});
  if (r == nullptr) return false;
  value = CString(r->resval.rstring != nullptr ? r->resval.rstring : _T(""));
  return true;
}

QyGePoint3d KvResbuf::AtPoint(int32_t index, bool* ok) {
  const resbuf* r = Item(index, {KvRb::kPoint2d, KvRb::kPoint3d});
  if (ok != nullptr) *ok = r != nullptr;
  return r != nullptr ? QyGePoint3d(r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2])
                      : QyGePoint3d(0, 0, 0);
}
bool KvResbuf::AtPoint(int32_t index, QyGePoint3d& value) const {
  const resbuf* r = Item(index, {KvRb::kPoint2d, KvRb::kPoint3d});
  if (r == nullptr) return false;
  value = QyGePoint3d(r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]);
  return true;
}
