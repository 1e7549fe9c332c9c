/*
 * Moves database object data through two kinds of store: linked chains of resbuf items, and one
 * growing block of bytes. The chain filers walk their items in place, handing out ids, overwriting
 * them, or turning them into handle text and back. The archive filer passes each typed read or
 * write on to a memory-block archive, which is set up for writing, filled, and then copied into an
 * archive set up for reading. Values carry no names, so a reader has to ask for them in the order
 * they were written. Ids go through as raw record addresses, and the archive therefore remembers
 * which ones it wrote.
 */
#include "cadapi/runtime/QyDbRoadFilers.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/win/Debug.h"
#include "base/core/KvUtf16.h"
#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/runtime/KvServices.h"
#include "platform/win/CodePage.h"
#include "platform/win/KvFamily.h"

using Qycore::eOk;
using Qycore::ErrorStatus;

namespace {
// The filers' parent: the server's concrete chain filer, the desktop's filer base.
constexpr LPCTSTR kChainFiler =
    kv::kServerFamily ? _T("QyDbDwgFilerImplement") : _T("QyDbDwgFiler");
}  // namespace

QYRX_DEFINE_MEMBERS_UNDER(QyDbDwgCopyFiler, kChainFiler, nullptr)
QYRX_DEFINE_MEMBERS_UNDER(QyDbUndoFiler, kChainFiler, nullptr)
QYRX_DEFINE_MEMBERS_UNDER(QyDbDeepCloneFiler, kChainFiler, nullptr)
QYRX_DEFINE_MEMBERS_UNDER(KvFileRelpaceIdFilter, kChainFiler, nullptr)

// --- Deep clone and id replacement ---
bool QyDbDeepCloneFiler::getNextDeepCloneObject(QyDbObjectId& id) {
  // The cursor stands on the last node already visited, so the search starts one behind it. It
  // moves over items that are not ids too, and at the end it stays on the last node. A further
  // call then gives false again, unless items have been added behind that node.
  QyDbDwgFilerImp* d = imp();
  for (resbuf* node = d->cloneCursor->rbnext; node != nullptr; node = node->rbnext) {
    d->cloneCursor = node;
    if (KvRb::IsIdCode(node->restype)) {
      id.setFromOldId(node->resval.mnLongPtr);
      return true;
    }
  }
  return false;
}

// The ids are matched to the chain's id items by position, so their order must be the order of
// filing. True needs equal counts: with 3 id items and 2 ids, the first two items are overwritten
// and the third gives false. An empty list gives false even for a chain without id items. The
// item's kind stays; only the value changes.
bool KvFileRelpaceIdFilter::replaceId(const QyDbObjectIdArray& ids) {
  if (ids.isEmpty()) return false;
  int32_t replaced = 0;
  for (resbuf* node = firstItem(); node != nullptr; node = node->rbnext) {
    if (!KvRb::IsIdCode(node->restype)) continue;
    if (replaced >= ids.length()) return false;
    node->resval.mnLongPtr = ids[replaced++].asOldId();
  }
  return replaced == ids.length();
}

// --- Custom-entity data ---
const TCHAR* const KvDrawCustomEntityFiler::kKvDrawHandleRTId = _T("KvDrawHandleRTId");
const TCHAR* const KvDrawCustomEntityFiler::kKvDrawHandleRTHardOwnershipId = _T("KvDrawHandleHOId");
const TCHAR* const KvDrawCustomEntityFiler::kKvDrawHandleRTSoftOwnershipId = _T("KvDrawHandleSOId");
const TCHAR* const KvDrawCustomEntityFiler::kKvDrawHandleRTHardPointerId = _T("KvDrawHandleHPId");
const TCHAR* const KvDrawCustomEntityFiler::kKvDrawHandleRTSoftPointerId = _T("KvDrawHandleSPId");

namespace {

// Each of the five prefixes has exactly this many characters, and the handle's digits start right
// behind it. In "KvDrawHandleHPId2A" the first 16 characters give the kind, hard pointer, and "2A"
// is the handle. A prefix of another length would break both the comparison and this offset.
constexpr size_t kPrefixLength = 16;

// The prefix of an id kind (-8000 .. -8004), in that order.
const TCHAR* PrefixOf(int restype) {
  const TCHAR* const prefixes[] = {KvDrawCustomEntityFiler::kKvDrawHandleRTId,
                                   KvDrawCustomEntityFiler::kKvDrawHandleRTHardOwnershipId,
                                   KvDrawCustomEntityFiler::kKvDrawHandleRTSoftOwnershipId,
                                   KvDrawCustomEntityFiler::kKvDrawHandleRTHardPointerId,
                                   KvDrawCustomEntityFiler::kKvDrawHandleRTSoftPointerId};
  // The codes run downwards, so the difference is the index: -8002 gives -8000 - (-8002) = 2, the
  // soft ownership prefix. The caller must have checked with IsIdCode first, as a code outside the
  // five would index past the table.
  return prefixes[KvRb::kObjectId - restype];
}

// Replaces `node` in its chain (behind `before`) by `fresh`.
void ReplaceNode(resbuf* before, resbuf* node, resbuf* fresh) {
  fresh->rbnext = node->rbnext;
  before->rbnext = fresh;
  // Releasing works on a whole chain, so the node is cut off first; otherwise the rest of the
  // items would be released with it.
  node->rbnext = nullptr;
  Kv::qyutRelRb(node);
}

}  // namespace

// Takes ownership of the chain and nulls the caller's pointer, so that it is not released twice.
// The old items are taken out and released before the head is overwritten, since nothing else
// reaches them.
void KvDrawCustomEntityFiler::SetData(resbuf*& data) {
  Kv::qyutRelRb(TakeItems());
  imp()->head.rbnext = data;
  data = nullptr;
  Rewind();
}

// Makes the data independent of record addresses: each id item becomes a 1000 string of its kind's
// prefix and the handle's digits. An id that is null, invalid or erased leaves the bare prefix,
// which RelpaceHandleToId turns back into a null id of the same kind.
void KvDrawCustomEntityFiler::RelpaceIdToHandle() {
  resbuf* before = &imp()->head;
  for (resbuf* node = before->rbnext; node != nullptr; before = node, node = node->rbnext) {
    if (!KvRb::IsIdCode(node->restype)) continue;
    CString text(PrefixOf(node->restype));
    QyDbObjectId id;
    id.setFromOldId(node->resval.mnLongPtr);
    // The handle is read from the record: opening the object here would fail for an object
    // that is open for write and would close one that another holder has open for read.
    if (id.isValid() && !id.isErased()) {
      TCHAR digits[20];
      id.handle().getIntoAsciiBuffer(digits);
      text += digits;
    }
    resbuf* fresh = Kv::qyutNewRb(1000);
    fresh->resval.rstring = Kv::NewString(text.GetString());
    ReplaceNode(before, node, fresh);
    // The old node is gone, so the loop has to step on from its replacement, which also becomes
    // the next `before`.
    node = fresh;
  }
  Rewind();
}

// The reverse of RelpaceIdToHandle. A handle found in the map is exchanged for its counterpart
// before the lookup; one that is not in the map, or any handle when no map is given, is looked up
// as it stands. A handle the database does not know still yields an item of the right kind, with a
// null id.
void KvDrawCustomEntityFiler::RelpaceHandleToId(QyDbDatabase* database,
                                                const std::map<QyDbHandle, QyDbHandle>* handleMap) {
  resbuf* before = &imp()->head;
  for (resbuf* node = before->rbnext; node != nullptr; before = node, node = node->rbnext) {
    if (node->restype != 1000 || node->resval.rstring == nullptr) continue;
    const std::basic_string<TCHAR> text(node->resval.rstring);
    if (text.size() < kPrefixLength) continue;
    int kind = 0;
    for (int code = KvRb::kObjectId; code >= KvRb::kSoftPointerId; --code)
      if (text.compare(0, kPrefixLength, PrefixOf(code)) == 0) kind = code;
    // No prefix matched: an ordinary string, which stays as it is.
    if (kind == 0) continue;
    QyDbObjectId id;
    if (text.size() > kPrefixLength) {
      QyDbHandle handle(text.c_str() + kPrefixLength);
      if (handleMap != nullptr) {
        auto mapped = handleMap->find(handle);
        if (mapped != handleMap->end()) handle = mapped->second;
      }
      id = KvServices::DatabaseLink().idOfHandle(database, handle);
    }
    resbuf* fresh = Kv::qyutNewRb(kind);
    fresh->resval.mnLongPtr = id.asOldId();
    ReplaceNode(before, node, fresh);
    node = fresh;
  }
  // Comes after the loop, because nodes that a cursor may have stood on have been released.
  Rewind();
}

// --- The memory-block archive ---
CKvDataMemBlockArchive::~CKvDataMemBlockArchive() {
  // The pool is told the block's size when it is given back, so m_size must stay the size that was
  // allocated, not the bytes used.
  if (m_block != nullptr) MemPoolAlloc::deallocate(m_block, static_cast<size_t>(m_size));
}

// The block and its used length are left alone, so writing goes on behind the bytes already held.
// The noted ids are dropped.
void CKvDataMemBlockArchive::SetUpForWriting(int32_t minimumGrowth) {
  m_minimumGrowth = minimumGrowth;
  m_readPosition = 0;
  m_mode = kWriting;
  m_short = false;
  m_ids.reset();
}

void CKvDataMemBlockArchive::SetUpForReading(const CKvDataMemBlockArchive& written) {
  SetUpForReading(written.data(), written.usedLength());
  // Must follow the call above, which clears the ids. Without them every id in the copied bytes
  // would read as null. The set is shared with the writer, not copied.
  m_ids = written.m_ids;
}

void CKvDataMemBlockArchive::noteId(int64_t value) {
  // Null is not noted; readId gives a null id for an unknown value anyway.
  if (m_mode != kWriting || value == 0) return;
  if (m_ids == nullptr) m_ids = std::make_shared<std::unordered_set<int64_t>>();
  m_ids->insert(value);
}

bool CKvDataMemBlockArchive::knowsId(int64_t value) const {
  return m_ids != nullptr && m_ids->count(value) != 0;
}

// Works on its own copy of the bytes, so the source may go away afterwards. The old block is
// released before the copy, so `bytes` must not point into it. Raw bytes bring no known ids with
// them.
void CKvDataMemBlockArchive::SetUpForReading(const void* bytes, int32_t n) {
  m_ids.reset();
  if (m_block != nullptr) MemPoolAlloc::deallocate(m_block, static_cast<size_t>(m_size));
  m_block = nullptr;
  m_size = m_used = 0;
  if (n > 0) {
    m_block = static_cast<unsigned char*>(MemPoolAlloc::allocate(static_cast<size_t>(n)));
    std::memcpy(m_block, bytes, static_cast<size_t>(n));
    m_size = m_used = n;
  }
  m_minimumGrowth = 8;
  m_readPosition = 0;
  m_mode = kReading;
  m_short = false;
}

void CKvDataMemBlockArchive::PutGrowing(const void* bytes, int32_t n) {
  if (m_mode != kWriting || n <= 0) return;
  if (static_cast<int64_t>(m_used) + n > m_size) {
    // Grows by the bytes used, but by at most 65536 unless the item itself or the minimum growth
    // asks for more. A full block of 100 bytes taking 8 more becomes 200; one of 200000 becomes
    // 265536. The step is at least n, so one growth is enough, and 64-bit sums keep the limit
    // check below from overflowing.
    int64_t step = std::min<int64_t>(m_used, 65536);
    step = std::max<int64_t>(step, n);
    step = std::max<int64_t>(step, m_minimumGrowth);
    const int64_t wanted = m_used + step;
    unsigned char* fresh = nullptr;
    if (wanted <= INT32_MAX) {
      try {
        fresh = static_cast<unsigned char*>(MemPoolAlloc::allocate(static_cast<size_t>(wanted)));
      } catch (const std::bad_alloc&) {
        fresh = nullptr;
      }
    }
    if (fresh == nullptr) {
      OutputDebugStringW(L"需要分配的内存太大，分配失败....");
      // The bytes written so far are kept; this write is dropped.
      return;
    }
    // Only the used bytes are ever read, and every byte behind them is written before it is
    // used, so the new block is not cleared.
    if (m_used > 0) std::memcpy(fresh, m_block, static_cast<size_t>(m_used));
    if (m_block != nullptr) MemPoolAlloc::deallocate(m_block, static_cast<size_t>(m_size));
    m_block = fresh;
    m_size = static_cast<int32_t>(wanted);
  }
  std::memcpy(m_block + m_used, bytes, static_cast<size_t>(n));
  m_used += n;
}

void CKvDataMemBlockArchive::Take(void* bytes, int32_t n) {
  // With 10 bytes used and the position at 6, a request for 8 fails: it gets eight zero bytes and
  // the position moves to 10. No part of an item is handed out. Outside reading mode the output is
  // zeroed and the position stays.
  if (m_mode != kReading || n < 0 || static_cast<int64_t>(m_readPosition) + n > m_used) {
    std::memset(bytes, 0, static_cast<size_t>(n > 0 ? n : 0));
    // What is left cannot hold the item: the data has ended, for every later read as well,
    // so that readers looping over counts taken from the data see the end.
    if (m_mode == kReading) EndShort();
    return;
  }
  std::memcpy(bytes, m_block + m_readPosition, static_cast<size_t>(n));
  m_readPosition += n;
}

void CKvDataMemBlockArchive::EndShort() {
  m_readPosition = m_used;
  m_short = true;
}

void CKvDataMemBlockArchive::writeString(const CString& v) {
  // The archive holds UTF-16; the text is converted here, at its boundary.
#ifdef KV_SERVER_FAMILY
  const std::wstring wide = WinMultiByteToWide(std::string_view(v.GetString(), v.GetLength()));
#else
  const std::wstring wide(v.GetString(), static_cast<size_t>(v.GetLength()));
#endif
  std::u16string units;
  for (wchar_t c : wide) {
    const auto code = static_cast<uint32_t>(c);
    if (code >= 0x10000 && code <= 0x10FFFF) {
      // Beyond 0xFFFF a character takes two units: 0x1F600 less 0x10000 is 0xF600, whose upper
      // bits give 0xD83D and lower ten bits 0xDE00. Where wchar_t has 16 bits, the pairs are
      // already split and pass through below.
      units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(code > 0x10FFFF ? 0xFFFD : code));
    }
  }
  const auto count = static_cast<int32_t>(units.size());
  // The count is in UTF-16 units without the closing zero. "AB" files 2, four bytes of text and a
  // two-byte zero; an empty text files the count alone, and readString relies on both forms.
  writeInt(count);
  if (count > 0) {
    Put(units.data(), count * 2);
    writeUInt16(0);
  }
}

void CKvDataMemBlockArchive::readString(CString& v) {
  int32_t count = 0;
  readInt(&count);
  v = CString();
  if (count <= 0 || m_mode != kReading) return;
  // Checked in 64 bits before anything is allocated, so a damaged count can neither ask for a huge
  // buffer nor overflow the 32-bit length passed to Take.
  if (static_cast<int64_t>(m_readPosition) + int64_t{count} * 2 + 2 > m_used) {
    // A text longer than the data left: what follows the count is not where the count says.
    EndShort();
    return;
  }
  std::u16string units(static_cast<size_t>(count) + 1, u'\0');
  Take(units.data(), count * 2 + 2);
  // The conversion is given no length and depends on this zero, so it is set whatever the data
  // held in that place.
  units[static_cast<size_t>(count)] = 0;
  const std::wstring wide = KvUtf16ToWide(reinterpret_cast<const unsigned short*>(units.c_str()));
  if constexpr (kv::kServerFamily) {
    v = CString(WinWideToMultiByte(wide).c_str());
  } else {
    v = CString(wide.c_str());
  }
}

void CKvDataMemBlockArchive::readBChunk(qds_binary* v) {
  int32_t length = 0;
  readInt(&length);
  // Emptied before the length is judged, so a refused chunk leaves no stale pointer behind.
  // Otherwise the buffer comes from malloc and belongs to the caller.
  v->clen = 0;
  v->buf = nullptr;
  if (length < 0 || length > SHRT_MAX || int64_t{length} > bytesLeft()) {
    // No writer files such a chunk (its length is 16 bits): the data is not what it says.
    if (length != 0) EndShort();
    return;
  }
  v->clen = static_cast<short>(length);
  if (v->clen > 0) {
    v->buf = static_cast<char*>(std::malloc(static_cast<size_t>(v->clen)));
    Take(v->buf, v->clen);
  }
}

void CKvDataMemBlockArchive::writeBChunk(const qds_binary& v) {
  writeInt(v.clen);
  if (v.clen > 0 && v.buf != nullptr) Put(v.buf, v.clen);
}

// --- The archive filer ---
ErrorStatus KvDataArchiveFiler::readReals(double* values, int count) {
  for (int i = 0; i < count; ++i) {
    // Preset, so that no element is left undefined. The status is eOk in every case; a shortage of
    // data shows in the archive, not here.
    values[i] = 0;
    m_archive->readDouble(&values[i]);
  }
  return eOk;
}
ErrorStatus KvDataArchiveFiler::writeReals(const double* values, int count) {
  for (int i = 0; i < count; ++i) m_archive->writeDouble(values[i]);
  return eOk;
}

// `value` must point to a variable of exactly the type named by the tag, since the cast checks
// nothing. Both kLong and kInt32 are 32 bits wide here.
ErrorStatus KvDataArchiveFiler::readFixed(void* value, Fixed type) {
  switch (type) {
    case Fixed::kInt:
      m_archive->readInt(static_cast<int32_t*>(value));
      break;
    case Fixed::kLong:
    case Fixed::kInt32:
      m_archive->readLong(static_cast<int32_t*>(value));
      break;
    case Fixed::kUInt32:
      m_archive->readUInt32(static_cast<uint32_t*>(value));
      break;
    case Fixed::kInt16:
      m_archive->readInt16(static_cast<int16_t*>(value));
      break;
    case Fixed::kUInt16:
      m_archive->readUInt16(static_cast<uint16_t*>(value));
      break;
    case Fixed::kUInt8:
      m_archive->readUInt8(static_cast<uint8_t*>(value));
      break;
    case Fixed::kDouble:
      m_archive->readDouble(static_cast<double*>(value));
      break;
#ifdef KV_SERVER_FAMILY
    case Fixed::kInt8:
      // The qualified call goes straight to the base's implementation instead of dispatching back
      // to an override.
      return QyDbDwgFiler::readInt8(static_cast<int8_t*>(value));
    case Fixed::kInt64:
      return QyDbDwgFiler::readInt64(static_cast<int64_t*>(value));
    case Fixed::kUInt64:
      return QyDbDwgFiler::readUInt64(static_cast<uint64_t*>(value));
    case Fixed::kFloat:
      return QyDbDwgFiler::readFloat(static_cast<float*>(value));
#else
    case Fixed::kInt8:
    case Fixed::kInt64:
    case Fixed::kUInt64:
    case Fixed::kFloat:
      break;  // the desktop interface has none of these
#endif
  }
  return eOk;
}

// Has to pair with readFixed type by type: a change to how one of them files a type needs the same
// change in the other.
ErrorStatus KvDataArchiveFiler::writeFixed(const void* value, Fixed type) {
  switch (type) {
    case Fixed::kInt:
      m_archive->writeInt(*static_cast<const int32_t*>(value));
      break;
    case Fixed::kLong:
    case Fixed::kInt32:
      m_archive->writeLong(*static_cast<const int32_t*>(value));
      break;
    case Fixed::kUInt32:
      m_archive->writeUInt32(*static_cast<const uint32_t*>(value));
      break;
    case Fixed::kInt16:
      m_archive->writeInt16(*static_cast<const int16_t*>(value));
      break;
    case Fixed::kUInt16:
      m_archive->writeUInt16(*static_cast<const uint16_t*>(value));
      break;
    case Fixed::kUInt8:
      m_archive->writeUInt8(*static_cast<const uint8_t*>(value));
      break;
    case Fixed::kDouble:
      m_archive->writeDouble(*static_cast<const double*>(value));
      break;
#ifdef KV_SERVER_FAMILY
    case Fixed::kInt8:
      return QyDbDwgFiler::writeInt8(*static_cast<const int8_t*>(value));
    case Fixed::kInt64:
      return QyDbDwgFiler::writeInt64(*static_cast<const int64_t*>(value));
    case Fixed::kUInt64:
      return QyDbDwgFiler::writeUInt64(*static_cast<const uint64_t*>(value));
    case Fixed::kFloat:
      return QyDbDwgFiler::writeFloat(*static_cast<const float*>(value));
#else
    case Fixed::kInt8:
    case Fixed::kInt64:
    case Fixed::kUInt64:
    case Fixed::kFloat:
      break;  // the desktop interface has none of these
#endif
  }
  return eOk;
}

ErrorStatus KvDataArchiveFiler::readFlag(bool* value) {
  // A flag takes a whole integer in the archive, and any value but 0 reads as true.
  int32_t word = 0;
  m_archive->readInt(&word);
  *value = word != 0;
  return eOk;
}
ErrorStatus KvDataArchiveFiler::writeFlag(bool value) {
  m_archive->writeInt(value ? 1 : 0);
  return eOk;
}

// The word is consumed even when it is refused, so the items behind it still read correctly. The
// kind is not filed and plays no part.
ErrorStatus KvDataArchiveFiler::readId(QyDbObjectId* value, IdKind /*kind*/) {
  int64_t word = 0;
  m_archive->readInt64(&word);
  QyDbObjectId id;
  // Only a value this process wrote as an id is one: any other would become a wild record
  // address as soon as the object opened its layer or block.
  if (m_archive->knowsId(word)) id.setFromOldId(word);
  *value = id;
  return eOk;
}
ErrorStatus KvDataArchiveFiler::writeId(const QyDbObjectId& value, IdKind /*kind*/) {
  const int64_t word = value.asOldId();
  // Without this note readId would refuse the value and give a null id.
  m_archive->noteId(word);
  m_archive->writeInt64(&word);
  return eOk;
}

ErrorStatus KvDataArchiveFiler::readString(const TCHAR*& v) {
  // One buffer serves every filer, so the returned pointer holds only until the next call of this
  // overload. The overload below makes a copy that the caller owns.
  static CString shared;
  m_archive->readString(shared);
  v = shared.GetString();
  return eOk;
}
ErrorStatus KvDataArchiveFiler::readString(TCHAR** v) {
  CString text;
  m_archive->readString(text);
  *v = Kv::NewString(text.GetString());
  return eOk;
}
ErrorStatus KvDataArchiveFiler::writeString(const TCHAR* v) {
  // Null is filed as an empty text, so it comes back as empty and not as null.
  m_archive->writeString(CString(v != nullptr ? v : _T("")));
  return eOk;
}
ErrorStatus KvDataArchiveFiler::readBChunk(qds_binary* v) {
  m_archive->readBChunk(v);
  return eOk;
}
ErrorStatus KvDataArchiveFiler::writeBChunk(const qds_binary& v) {
  m_archive->writeBChunk(v);
  return eOk;
}

// --- Direct read ---
QyDbDirectRead::QyDbDirectRead(const QyDbObjectId& id) : m_read(new KvIdListDirectReadObject(id)) {}
// Close does not delete the reader made in the constructor, so this is needed whether or not Close
// was called.
QyDbDirectRead::~QyDbDirectRead() { delete m_read; }
QyDbObject* QyDbDirectRead::GetObjectW() const { return m_read->GetObjectW(); }
void QyDbDirectRead::Close() { m_read->Close(); }
