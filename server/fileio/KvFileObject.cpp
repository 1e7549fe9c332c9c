/*
 * Writes a drawing database to the current stream as nested records and rebuilds it from them.
 * Tables, dictionaries, block contents and system variables each have a section class; they share
 * the object record, which in turn nests sub-entities and extension dictionaries. Stream, database
 * and reader come from the module state, which has to be set first. File ids met while reading are
 * mapped through tables the reader fills, so linetypes must come before layers, and symbol tables
 * before the objects that name their records. References that cannot be set at once are queued in
 * the reader.
 */
#include "server/fileio/KvFileObject.h"

#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyRxClass.h"
#include "kernel/core/KvKernel.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "server/fileio/KvFileFiler.h"
#include "server/fileio/KvFileModule.h"
#include "server/fileio/KvFileRead.h"
#include "server/fileio/KvFileStream.h"

using Qycore::ErrorStatus;

namespace {

constexpr ErrorStatus kOk = Qycore::eOk;
constexpr uint8_t kResbufLead = 0xE9;
// The smallest object record: class id, entity version, id, flags, handle, attachment count.
constexpr uint64_t kMinRecordBytes = 2 + 2 + 4 + 1 + 8 + 2;

// Null during a save, because the module state then has a writer context instead.
KvFileRead* Reader() { return KvFileModule::Current().reader; }
// Receives a length entry for a record whose own fields are written under a non-null id. The list
// belongs to whoever set it, and null means that no lengths are collected.
std::vector<KvFileIndexEntry>* g_indexSink = nullptr;
QyDbDatabase* Database() { return KvFileModule::Current().database; }
QyDbDatabaseImp* DatabaseImp() { return KvFileModule::Current().databaseImp; }

// Packs the two halves into one number for the file: high 1 and low 5 give 0x100000005. HandleOf
// undoes it.
uint64_t HandleValue(const QyDbHandle& handle) {
  return (static_cast<uint64_t>(handle.high()) << 32) | handle.low();
}
QyDbHandle HandleOf(uint64_t value) {
  // The constructor takes the low half first, the reverse of the order in which HandleValue
  // combines them.
  return QyDbHandle(static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32));
}
uint64_t HandleOfObject(const QyDbObject* object) {
  QyDbHandle handle;
  object->getAcDbHandle(handle);
  return HandleValue(handle);
}

// Opens an object for the life of the holder.
class Opened {
 public:
  // A failed open leaves the pointer null, so the destructor has nothing to close. Callers can
  // cast get() to the class they need and cover a failed open and a wrong class with a single null
  // test.
  Opened(const QyDbObjectId& id, QyDb::OpenMode mode) {
    m_status = Kv::qydbOpenQyDbObject(m_object, id, mode);
    if (m_status != kOk) m_object = nullptr;
  }
  // A copy would close the same object a second time.
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  ~Opened() {
    if (m_object != nullptr) m_object->close();
  }
  QyDbObject* get() const { return m_object; }
  ErrorStatus status() const { return m_status; }

 private:
  QyDbObject* m_object = nullptr;
  ErrorStatus m_status = kOk;
};

// Closes an object that was read, or deletes it when it never got into the database.
void Release(QyDbObject*& object) {
  if (object == nullptr) return;
  // A valid id means that the database holds the object, so it is only closed; without one nobody
  // else owns it and it is deleted. The caller's pointer is cleared afterwards, which makes a
  // second call harmless.
  if (object->objectId().isValid())
    object->close();
  else
    delete object;
  object = nullptr;
}

// An object without a class counts as not built in.
bool IsBuiltIn(const QyDbObject* object) {
  const QyRxClass* cls = object->isA();
  return cls != nullptr && cls->IsSystemEntity();
}

// The bytes that an object's own field writer takes in the container, and the ids it names.
struct Counted {
  uint32_t length = 0;
  // When false, the length cannot be stored and the callers give up with kCountTooLarge.
  bool fits = true;
  std::vector<QyDbObjectId> ids;
};
// Runs the object's own dwgOut into a counting filer, so the length is known before the fields go
// to the stream and can be written ahead of them. The count has to equal what KvFileFiler writes
// for the same object: Read refuses a not-built-in record whose stored length differs from the
// bytes it consumed.
Counted Count(const QyDbObject* object) {
  KvStatisticsFiler counter(KvFileModule::Current().entityFileVersion,
                            KvFileEntityVersionOf(object->isA()));
  object->dwgOut(&counter);
  Counted counted;
  counted.length = counter.count();
  counted.fits = counter.countFits();
  counted.ids = counter.ids();
  return counted;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Primitive encodings.

KvStream* KvFileIo::Stream() { return KvFileModule::Current().stream; }

// The raw writes of this file end here or in WriteFileId, and both go to the stream of the module
// state. Without a stream the call fails with eInvalidInput.
ErrorStatus KvFileIo::Write(const void* data, uint32_t count) {
  KvStream* stream = Stream();
  if (stream == nullptr) return Qycore::eInvalidInput;
  return stream->write(data, count);
}
ErrorStatus KvFileIo::WriteU8(uint8_t value) { return Write(&value, 1); }
ErrorStatus KvFileIo::WriteU16(uint16_t value) {
  uint8_t b[2];
  // The value is laid out byte by byte, so the file does not depend on the byte order of the
  // machine.
  KvFileFormat::PutU16(b, value);
  return Write(b, 2);
}
// The cast keeps the bit pattern, so -2 goes out as FE FF and ReadI16 gets -2 back.
ErrorStatus KvFileIo::WriteI16(int16_t value) { return WriteU16(static_cast<uint16_t>(value)); }
ErrorStatus KvFileIo::WriteU32(uint32_t value) {
  uint8_t b[4];
  KvFileFormat::PutU32(b, value);
  return Write(b, 4);
}
ErrorStatus KvFileIo::WriteU64(uint64_t value) {
  uint8_t b[8];
  KvFileFormat::PutU64(b, value);
  return Write(b, 8);
}
// The stream writes ids itself, so an id must not be written with WriteU32 or WriteU64; ReadFileId
// is the counterpart.
ErrorStatus KvFileIo::WriteFileId(int64_t fileId) {
  KvStream* stream = Stream();
  if (stream == nullptr) return Qycore::eInvalidInput;
  return stream->writeId(fileId);
}
ErrorStatus KvFileIo::WriteId(const QyDbObjectId& id) { return WriteFileId(id.asOldId()); }

ErrorStatus KvFileIo::WriteText(const CString& text) {
  // A text of 5 bytes becomes 05 00 and the bytes. One of 40000 bytes becomes FF FF, then 40 9C 00
  // 00, then the bytes. An empty text is the two count bytes alone.
  const size_t length = std::strlen(text.GetString());
  if (length > UINT32_MAX) return KvFileStatus::kCountTooLarge;
  ErrorStatus status = kOk;
  if (length > KvFileFormat::kShortTextBytes) {
    status = WriteI16(KvFileFormat::kLongTextCount);
    if (status == kOk) status = WriteU32(static_cast<uint32_t>(length));
  } else {
    status = WriteI16(static_cast<int16_t>(length));
  }
  if (status == kOk && length > 0) status = Write(text.GetString(), static_cast<uint32_t>(length));
  return status;
}

// A tag takes 12 bytes: up to 8 letters padded with zeros, the class id at offset 8 and two zero
// bytes. "SymTable" fills the letters exactly, while "Diction" leaves one zero.
ErrorStatus KvFileIo::WriteTag(const char* text, int16_t classFileId) {
  uint8_t tag[12] = {};
  std::memcpy(tag, text, std::min<size_t>(8, std::strlen(text)));
  KvFileFormat::PutU16(tag + 8, static_cast<uint16_t>(classFileId));
  return Write(tag, sizeof tag);
}

// Whatever the stream reports as the failure, the caller gets kShortRead.
ErrorStatus KvFileIo::Read(void* data, uint32_t count) {
  KvStream* stream = Stream();
  if (stream == nullptr) return KvFileStatus::kShortRead;
  if (stream->read(data, count) != kOk) {
    // Zeroing the buffer gives the typed readers a defined value of 0 to decode after a failure,
    // since they decode before looking at the status.
    std::memset(data, 0, count);
    return KvFileStatus::kShortRead;
  }
  return kOk;
}
ErrorStatus KvFileIo::ReadU8(uint8_t* value) { return Read(value, 1); }
ErrorStatus KvFileIo::ReadU16(uint16_t* value) {
  uint8_t b[2];
  const ErrorStatus status = Read(b, 2);
  *value = KvFileFormat::GetU16(b);
  return status;
}
ErrorStatus KvFileIo::ReadI16(int16_t* value) {
  uint16_t raw = 0;
  const ErrorStatus status = ReadU16(&raw);
  *value = static_cast<int16_t>(raw);
  return status;
}
ErrorStatus KvFileIo::ReadU32(uint32_t* value) {
  uint8_t b[4];
  const ErrorStatus status = Read(b, 4);
  *value = KvFileFormat::GetU32(b);
  return status;
}
ErrorStatus KvFileIo::ReadU64(uint64_t* value) {
  uint8_t b[8];
  const ErrorStatus status = Read(b, 8);
  *value = KvFileFormat::GetU64(b);
  return status;
}
// The value is 0 before the stream is asked, so a call without a stream still leaves it defined.
// The status is the stream's own, not always kShortRead.
ErrorStatus KvFileIo::ReadFileId(int64_t* value) {
  *value = 0;
  KvStream* stream = Stream();
  if (stream == nullptr) return KvFileStatus::kShortRead;
  return stream->readId(value);
}

ErrorStatus KvFileIo::ReadText(CString& text) {
  // The text is emptied first, so a failing return never leaves the caller's earlier text in
  // place.
  text = CString();
  int16_t count = 0;
  if (ReadI16(&count) != kOk) return KvFileStatus::kShortRead;
  uint64_t length = count > 0 ? static_cast<uint64_t>(count) : 0;
  if (count == KvFileFormat::kLongTextCount) {
    uint32_t longCount = 0;
    if (ReadU32(&longCount) != kOk) return KvFileStatus::kShortRead;
    // A long count is accepted only where the short form could not serve, which leaves one
    // encoding for each length. A count of -1 followed by 100 is refused.
    if (longCount <= KvFileFormat::kShortTextBytes) return KvFileStatus::kBadLength;
    length = longCount;
  } else if (count < 0) {
    return KvFileStatus::kBadLength;
  }
  // Checked before the buffer is allocated, so a damaged count of some gigabytes ends here and not
  // in a huge allocation.
  if (!CountFits(length, 1)) return KvFileStatus::kBadLength;
  if (length == 0) return kOk;
  std::string bytes(static_cast<size_t>(length), '\0');
  if (Read(bytes.data(), static_cast<uint32_t>(length)) != kOk) return KvFileStatus::kShortRead;
  text = CString(bytes.c_str());
  return kOk;
}

// The status speaks only of the read itself; the comparison of the letters goes to matches. After
// a failed read the class id is 0, because the buffer was zeroed.
ErrorStatus KvFileIo::ReadTag(const char* text, int16_t* classFileId, bool* matches) {
  uint8_t tag[12] = {};
  const ErrorStatus status = Read(tag, sizeof tag);
  // Padded with zeros just as WriteTag does it, so all 8 bytes can be compared, including those
  // behind a shorter text.
  char expected[8] = {};
  std::memcpy(expected, text, std::min<size_t>(8, std::strlen(text)));
  *matches = status == kOk && std::memcmp(tag, expected, 8) == 0;
  *classFileId = static_cast<int16_t>(KvFileFormat::GetU16(tag + 8));
  return status;
}

// Tells whether the rest of the stream could hold that many items of at least itemBytes each.
// Readers ask this before they reserve memory or loop on a count from the file.
bool KvFileIo::CountFits(uint64_t count, uint64_t itemBytes) {
  KvStream* stream = Stream();
  if (stream == nullptr) return false;
  const uint64_t left = stream->bytesLeft();
  if (itemBytes == 0) return true;
  // Dividing avoids the overflow that count * itemBytes could run into. With 100 bytes left and 19
  // bytes an item, 100 / 19 is 5, so 5 items pass and 6 do not.
  return count <= left / itemBytes;
}

// Skips forward by a stored length. A skip of 0 succeeds even without a stream.
bool KvFileIo::Seek(int64_t offset) {
  KvStream* stream = Stream();
  if (offset == 0) return true;
  return stream != nullptr && stream->seek(offset, 1);
}

// Only the pointer is kept, so the list has to outlive the writing, or be replaced by null before
// it goes away.
void KvFileIo::SetIndexSink(std::vector<KvFileIndexEntry>* entries) { g_indexSink = entries; }
std::vector<KvFileIndexEntry>* KvFileIo::IndexSink() { return g_indexSink; }

// Returns 0 without a stream. The record code uses the difference of two calls as the byte length
// of an object's fields.
uint32_t KvFileIo::Tell() {
  KvStream* stream = Stream();
  return stream != nullptr ? stream->tell() : 0;
}

// Version 1 for each class. It is written into the record, and on reading the stored value is
// handed to the filer.
int16_t KvFileEntityVersionOf(const QyRxClass*) { return 1; }

// Maps a result type to the kind of value stored for it: 5 gives 11 (text), 40 gives 13 (8-byte
// real), 70 gives 14 (int16). Write picks the bytes by this number, Read checks the file's kind
// against it, and ApplyReferences finds the id nodes with it, so a change here alters the format.
// A type in none of the ranges, such as 103, gives 0 and has no value bytes.
int KvFileResbufKind(int restype) {
  auto in = [restype](int lo, int hi) { return restype >= lo && restype <= hi; };
  if (in(0, 9) || in(100, 102) || restype == 105 || in(110, 112) || in(300, 309) || in(410, 419) ||
      in(999, 1003) || in(1005, 1009) || restype == 5005 || restype == 5020 || restype == -4 ||
      restype == -9001)
    return 11;
  if (in(10, 17) || in(210, 219) || in(1010, 1013) || restype == 5002 || restype == 5008 ||
      restype == 5009)
    return 12;
  if (in(38, 59) || in(140, 149) || in(1038, 1059) || restype == 5001 || restype == 5004) return 13;
  if (in(60, 79) || in(170, 179) || in(270, 299) || in(370, 389) || in(400, 409) ||
      in(1060, 1070) || restype == 5003)
    return 14;
  if (in(90, 99) || restype == 1071 || restype == 5010) return 15;
  // 1004 is binary data, which is why the text ranges above stop at 1003 and go on at 1005.
  if (in(310, 319) || restype == 1004) return 17;
  // Kind 10 is an object reference held in the node as a name; kind 16 below holds its reference
  // as an integer.
  if (in(320, 369) || in(390, 399) || restype == 5006 || restype == 5007 || restype == -1 ||
      restype == -2)
    return 10;
  if (in(-8004, -8000)) return 16;
  return 0;
}

KvFileObject::~KvFileObject() = default;

// ---------------------------------------------------------------------------------------------
// Result-buffer chains.

ErrorStatus KvFileResbufObject::Write(const resbuf* chain) {
  // The count goes in front of the nodes, so the chain is walked once before writing. A null chain
  // is valid and takes 5 bytes: the lead byte and a count of 0.
  uint32_t count = 0;
  for (const resbuf* node = chain; node != nullptr; node = node->rbnext) ++count;
  ErrorStatus status = KvFileIo::WriteU8(kResbufLead);
  if (status == kOk) status = KvFileIo::WriteU32(count);
  for (const resbuf* node = chain; node != nullptr && status == kOk; node = node->rbnext) {
    const int kind = KvFileResbufKind(node->restype);
    status = KvFileIo::WriteI16(node->restype);
    if (status == kOk) status = KvFileIo::WriteU8(static_cast<uint8_t>(kind));
    if (status != kOk) break;
    switch (kind) {
      case 10: {
        QyDbObjectId id;
        // The node's name is turned into an object id, and that id is what the file stores; the
        // reading side maps it to an object of its own database.
        Kv::qydbGetObjectId(id, node->resval.rlname);
        status = KvFileIo::WriteId(id);
        break;
      }
      case 11:
        status = KvFileIo::WriteText(CString(node->resval.rstring));
        break;
      case 12: {
        uint8_t b[24];
        for (int i = 0; i < 3; ++i) KvFileFormat::PutDouble(b + 8 * i, node->resval.rpoint[i]);
        KvStream* stream = KvFileIo::Stream();
        // With flat points only x and y are stored and z is lost. Read asks the same stream
        // setting, which has to match, or the nodes that follow would be read from the wrong
        // place.
        const uint32_t size = stream != nullptr && stream->flatPoints() ? 16 : 24;
        status = KvFileIo::Write(b, size);
        break;
      }
      case 13: {
        uint8_t b[8];
        KvFileFormat::PutDouble(b, node->resval.rreal);
        status = KvFileIo::Write(b, 8);
        break;
      }
      case 14:
        status = KvFileIo::WriteI16(node->resval.rint);
        break;
      case 15:
        status = KvFileIo::WriteU32(static_cast<uint32_t>(node->resval.rlong));
        break;
      case 16:
        status = KvFileIo::WriteFileId(node->resval.mnLongPtr);
        break;
      case 17: {
        const short length = node->resval.rbinary.clen;
        // A negative length or a null buffer is stored as length 0, so the number always agrees
        // with the bytes behind it.
        const uint32_t n =
            length > 0 && node->resval.rbinary.buf != nullptr ? static_cast<uint32_t>(length) : 0;
        status = KvFileIo::WriteU32(n);
        if (status == kOk && n > 0) status = KvFileIo::Write(node->resval.rbinary.buf, n);
        break;
      }
      // Kind 0 has no value: the result type and the kind, 3 bytes, are the whole node.
      default:
        break;
    }
  }
  return status;
}

ErrorStatus KvFileResbufObject::Read(resbuf*& chain, std::vector<int64_t>& references) {
  // On success the chain has the nodes in file order, and references holds the file ids of its id
  // nodes in the same order, ready to be mapped and given to ApplyReferences. On failure the chain
  // is null and the references are empty, so the caller has nothing to free.
  chain = nullptr;
  uint8_t lead = 0;
  uint32_t count = 0;
  if (KvFileIo::ReadU8(&lead) != kOk || KvFileIo::ReadU32(&count) != kOk)
    return KvFileStatus::kShortRead;
  // Every item takes its result type and kind at least.
  if (!KvFileIo::CountFits(count, 3)) return KvFileStatus::kBadLength;
  // Points at the link to fill next, first the chain itself and then the last node's rbnext. A
  // node is linked before its value is read, so the release at the end frees a half-read node as
  // well.
  resbuf** tail = &chain;
  ErrorStatus status = kOk;
  for (uint32_t i = 0; i < count && status == kOk; ++i) {
    int16_t restype = 0;
    uint8_t kind = 0;
    if (KvFileIo::ReadI16(&restype) != kOk || KvFileIo::ReadU8(&kind) != kOk) {
      status = KvFileStatus::kShortRead;
      break;
    }
    resbuf* node = Kv::qyutNewRb(restype);
    if (node == nullptr) {
      status = Qycore::eOutOfMemory;
      break;
    }
    *tail = node;
    tail = &node->rbnext;
    // A value whose kind is not the one of its result type is read and dropped: kept, a real
    // would stand where the node's owner expects a text pointer to free.
    if (kind != KvFileResbufKind(restype)) node->restype = KvRb::kRtNone;
    // The kind from the file chooses how many bytes are taken, even where it does not suit the
    // result type, because the writer laid the bytes out by it.
    switch (kind) {
      case 10:
      case 16: {
        int64_t fileId = 0;
        status = KvFileIo::ReadFileId(&fileId);
        // Only a node that kept its result type adds its id. ApplyReferences picks nodes by result
        // type, so an id listed for a dropped node would shift the ids after it to the wrong
        // nodes.
        if (node->restype == restype) references.push_back(fileId);
        // The reference stays 0 until ApplyReferences sets it.
        node->resval.mnLongPtr = 0;
        break;
      }
      case 11: {
        CString text;
        status = KvFileIo::ReadText(text);
        if (Kv::OwnsString(node->restype)) {
          // Frees the string the new node may already hold before its pointer is replaced.
          Kv::qyutDelString(node->resval.rstring);
          node->resval.rstring = Kv::NewString(text.GetString());
        } else {
          // A text under a result type that holds none cannot be kept.
          node->restype = KvRb::kRtNone;
        }
        break;
      }
      case 12: {
        KvStream* stream = KvFileIo::Stream();
        const uint32_t size = stream != nullptr && stream->flatPoints() ? 16 : 24;
        // With flat points only 16 of the 24 bytes are filled; the zeros in the rest decode to z =
        // 0.0.
        uint8_t b[24] = {};
        status = KvFileIo::Read(b, size);
        for (int i = 0; i < 3; ++i) node->resval.rpoint[i] = KvFileFormat::GetDouble(b + 8 * i);
        break;
      }
      case 13: {
        uint8_t b[8] = {};
        status = KvFileIo::Read(b, 8);
        node->resval.rreal = KvFileFormat::GetDouble(b);
        break;
      }
      case 14: {
        int16_t value = 0;
        status = KvFileIo::ReadI16(&value);
        node->resval.rint = value;
        break;
      }
      case 15: {
        uint32_t value = 0;
        status = KvFileIo::ReadU32(&value);
        // The signed value comes back through the cast: FF FF FF FF is -1.
        node->resval.rlong = static_cast<int32_t>(value);
        break;
      }
      case 17: {
        uint32_t length = 0;
        if (KvFileIo::ReadU32(&length) != kOk) {
          // This break leaves only the switch; the loop then ends because its condition tests the
          // status.
          status = KvFileStatus::kShortRead;
          break;
        }
        // The node keeps a 16-bit length.
        if (length > 32767 || !KvFileIo::CountFits(length, 1)) {
          status = KvFileStatus::kBadLength;
          break;
        }
        if (!Kv::OwnsBuffer(node->restype)) {
          node->restype = KvRb::kRtNone;
          // The bytes of a value that cannot be kept still have to be passed over, or the next
          // node would start inside them.
          status = KvFileIo::Seek(length) ? kOk : KvFileStatus::kShortRead;
          break;
        }
        char* bytes = length > 0 ? static_cast<char*>(Kv::qycore_malloc(length)) : nullptr;
        if (length > 0 && bytes == nullptr) {
          status = Qycore::eOutOfMemory;
          break;
        }
        // The buffer is given to the node before it is filled, so a short read frees it together
        // with the chain.
        node->resval.rbinary.buf = bytes;
        node->resval.rbinary.clen = static_cast<short>(length);
        if (length > 0) status = KvFileIo::Read(bytes, length);
        break;
      }
      default:
        break;
    }
  }
  if (status != kOk) {
    Kv::qyutRelRb(chain);
    chain = nullptr;
    references.clear();
  }
  return status;
}

// Puts the mapped ids into the id nodes, taking them in chain order. It returns false when the
// numbers differ: with two id nodes and one id the first node is already set by then, and with
// three ids both are set and one is left over.
bool KvFileResbufObject::ApplyReferences(resbuf* chain, const std::vector<QyDbObjectId>& ids) {
  size_t next = 0;
  for (resbuf* node = chain; node != nullptr; node = node->rbnext) {
    const int kind = KvFileResbufKind(node->restype);
    if (kind != 10 && kind != 16) continue;
    if (next >= ids.size()) return false;
    const QyDbObjectId& id = ids[next++];
    if (kind == 16)
      node->resval.mnLongPtr = id.asOldId();
    else
      Kv::qydbGetAdsName(node->resval.rlname, id);
  }
  return next == ids.size();
}

// ---------------------------------------------------------------------------------------------
// Object records.

KvFileQyDbObject::~KvFileQyDbObject() = default;

// Writes a sub-entity as a length and a full record. The length covers only the entity's own
// fields, not the record around them, and serves the reader as the length to fall back on for an
// entity without an index entry. Only built-in classes are accepted.
ErrorStatus KvFileQyDbObject::WriteSubRecord(QyDbEntity* entity) {
  if (!IsBuiltIn(entity)) return KvFileStatus::kSubEntityNotBuiltIn;
  const Counted counted = Count(entity);
  if (!counted.fits) return KvFileStatus::kCountTooLarge;
  ErrorStatus status = KvFileIo::WriteU32(counted.length);
  if (status == kOk) status = KvFileQyDbObject(entity).Write(entity);
  return status;
}

// Writes one record in the order in which Read takes it: class, version, id, flags and handle,
// then the object's data, the attachments, the entity part and the extension dictionary. A null
// entity leaves the entity part out. There is no rollback: after a failure the stream holds part
// of a record.
ErrorStatus KvFileQyDbObject::Write(const QyDbEntity* entity) {
  QyDbObject* object = m_object;
  if (object == nullptr) return Qycore::eInvalidInput;
  const QyRxClass* cls = object->isA();
  CString className = cls->name();
  short classFileId = cls->GetFileId();
  const bool builtIn = cls->IsSystemEntity();
  const int16_t entityVersion = KvFileEntityVersionOf(cls);
  bool custom = false;
  const QyDbProxyEntityImp* proxy = nullptr;
  // A proxy is written under the class it stands for, not as a proxy. A system placeholder holds
  // no data that could be written, so it is refused before the first byte goes out; a custom one
  // gets its kept data written back.
  if (auto* proxyEntity = dynamic_cast<QyDbProxyEntity*>(object)) {
    proxy = proxyEntity->proxyImp();
    proxy->GetProxyClass(className, classFileId);
    if (proxy->GetProxyType() == QyDbProxyEntityImp::kSystemEntity)
      return KvFileStatus::kPlaceholderWrite;
    custom = proxy->GetProxyType() == QyDbProxyEntityImp::kCustomEntity;
  }
  const QyDbObjectId id = object->objectId();
  // The flags are settled before the record starts, because Read decides by them which of the
  // later parts to expect.
  uint8_t flags = 0;
  // An object without an id gets no extension dictionary in the file, since Read needs a valid id
  // to create one.
  if (object->extensionDictionary().isValid() && !id.isNull())
    flags |= KvFileRecordFlag::kExtensionDictionary;
  // A custom proxy is marked too, whatever its own class says, so that the reader expects the
  // handles, sub-entities and length in front of the data.
  if (!builtIn || custom) flags |= KvFileRecordFlag::kNotBuiltIn;
  if (entity != nullptr) flags |= KvFileRecordFlag::kEntityPart;
  if (cls->isUpgrade()) flags |= KvFileRecordFlag::kUpgrade;
  // The inner id is an optional field of the entity part. WriteEntityPart makes the same null
  // test, and the two must agree.
  if (entity != nullptr && !entity->GetInnerId().isNull()) flags |= KvFileRecordFlag::kInnerId;

  ErrorStatus status = KvFileIo::WriteI16(classFileId);
  // The class id -2 says that the class is known by name only, so the name follows it.
  if (status == kOk && classFileId == -2) status = KvFileIo::WriteText(className);
  if (status == kOk) status = KvFileIo::WriteU16(static_cast<uint16_t>(entityVersion));
  if (status == kOk) status = KvFileIo::WriteId(id);
  if (status == kOk) status = KvFileIo::WriteU8(flags);
  if (status == kOk) status = KvFileIo::WriteU64(HandleOfObject(object));
  if (status != kOk) return status;

  if (custom) {
    std::vector<QyDbHandle> handles;
    std::list<QyDbObjectId> ids;
    void* data = nullptr;
    int32_t length = 0;
    proxy->GetKvCustomEntityData(handles, ids, data, length);
    // The count field has 16 bits; 65536 entries would be stored as 0.
    if (ids.size() > 0xFFFF) return KvFileStatus::kCountTooLarge;
    status = KvFileIo::WriteU32(static_cast<uint32_t>(handles.size()));
    for (const QyDbHandle& handle : handles)
      if (status == kOk) status = KvFileIo::WriteU64(HandleValue(handle));
    if (status == kOk) status = KvFileIo::WriteU16(static_cast<uint16_t>(ids.size()));
    for (const QyDbObjectId& subId : ids) {
      if (status != kOk) break;
      // The sub-entity is taken straight from its id record without being opened, so one that is
      // not in memory makes the save fail.
      QyDbIdRecord* record = subId.record();
      auto* sub = record != nullptr ? dynamic_cast<QyDbEntity*>(record->object) : nullptr;
      if (sub == nullptr) return KvFileStatus::kSubEntityNotBuiltIn;
      status = WriteSubRecord(sub);
    }
    // A null pointer or a length that is not positive is stored as an empty block.
    const uint32_t bytes = length > 0 && data != nullptr ? static_cast<uint32_t>(length) : 0;
    if (status == kOk) status = KvFileIo::WriteU32(bytes);
    if (status == kOk && bytes > 0) status = KvFileIo::Write(data, bytes);
    if (status != kOk) return status;
  } else {
    // A class that is not built in gets extra data ahead of its fields: the handles it refers to,
    // simpler entities that stand for it, and the byte length of the fields. A program without the
    // class can then keep the record whole in a proxy, as ReadCustomProxy does.
    if ((flags & KvFileRecordFlag::kNotBuiltIn) != 0) {
      const Counted counted = Count(object);
      if (!counted.fits) return KvFileStatus::kCountTooLarge;
      std::vector<uint64_t> handles;
      // Null references are left out of the handles.
      for (const QyDbObjectId& ref : counted.ids)
        if (!ref.isNull()) handles.push_back(HandleValue(ref.handle()));
      status = KvFileIo::WriteU32(static_cast<uint32_t>(handles.size()));
      for (uint64_t handle : handles)
        if (status == kOk) status = KvFileIo::WriteU64(handle);
      QyArray<void*> pieces;
      // The pieces belong to this function. They are deleted below even when a write has failed,
      // which is why the status is returned only after that loop.
      if (entity != nullptr) entity->explode(pieces);
      if (status == kOk && pieces.length() > 0xFFFF) status = KvFileStatus::kCountTooLarge;
      if (status == kOk) status = KvFileIo::WriteU16(static_cast<uint16_t>(pieces.length()));
      for (int32_t i = 0; i < pieces.length(); ++i) {
        auto* piece = static_cast<QyDbEntity*>(pieces[i]);
        // Pieces go through WriteSubRecord, so one of a class that is not built in fails the save.
        if (status == kOk && piece != nullptr) status = WriteSubRecord(piece);
      }
      for (int32_t i = 0; i < pieces.length(); ++i) delete static_cast<QyDbEntity*>(pieces[i]);
      if (status == kOk) status = KvFileIo::WriteU32(counted.length);
      if (status != kOk) return status;
    }
    KvFileFiler filer(nullptr, entityVersion);
    // The positions around dwgOut give the length for the index: 1000 before and 1240 after make
    // an entry of 240 bytes.
    const uint32_t before = KvFileIo::Tell();
    status = object->dwgOut(&filer);
    // A write that failed inside the filer may not show in what dwgOut returns, so the filer's own
    // status is asked as well.
    if (status == kOk) status = filer.filerStatus();
    if (status != kOk) return status;
    const uint32_t after = KvFileIo::Tell();
    // The reader looks lengths up by file id, so an object without an id has no entry; a
    // sub-record carries its length in front instead.
    if (!id.isNull() && g_indexSink != nullptr) {
      KvFileIndexEntry entry;
      entry.length = after - before;
      entry.fileId = id.asOldId();
      g_indexSink->push_back(entry);
    }
  }

  // Binary attachments: a uint32 length and the bytes each.
  std::unique_ptr<KvInnerBinDataArray> attachments(object->GetInnerAryBinData());
  const int32_t attachmentCount = attachments != nullptr ? attachments->length() : 0;
  if (attachmentCount > 0xFFFF) return KvFileStatus::kCountTooLarge;
  status = KvFileIo::WriteU16(static_cast<uint16_t>(attachmentCount));
  for (int32_t i = 0; i < attachmentCount && status == kOk; ++i) {
    const KvInnerBinData& item = (*attachments)[i];
    // An item without data still takes its 4 length bytes, so the count above stays right.
    const uint32_t n =
        item.data != nullptr && item.length > 0 ? static_cast<uint32_t>(item.length) : 0;
    status = KvFileIo::WriteU32(n);
    if (status == kOk && n > 0) status = KvFileIo::Write(item.data, n);
  }
  if (status != kOk) return status;

  if (entity != nullptr) {
    status = WriteEntityPart(entity);
    if (status != kOk) return status;
  }

  if ((flags & KvFileRecordFlag::kExtensionDictionary) != 0) {
    Opened dictionary(object->extensionDictionary(), QyDb::kForRead);
    auto* dict = dynamic_cast<QyDbDictionary*>(dictionary.get());
    if (dict == nullptr) {
      Kv::Bug(
          "QyDbObjectPointer<QyDbDictionary> spDict(extDictId,QyDb::kForRead); ret != "
          "Qycore::eOk ");
      return KvFileStatus::kExtensionDictionaryOpen;
    }
    // The handle precedes the dictionary so that the reader can create the extension dictionary
    // under the same handle. The dictionary's own record may contain further objects, so the
    // writing recurses here.
    status = KvFileIo::WriteU64(HandleOfObject(dict));
    if (status == kOk) status = KvFileDictionary(dict).Write();
    if (status != kOk) {
      Kv::Bug(
          "if(extDictId.isValid()); Qycore::ErrorStatus ret = dict.Write(); ret != Qycore::eOk ");
      return status;
    }
  }
  return kOk;
}

// Stores layer, linetype and text style, the optional inner id, the file list, the inner entities
// and the extended data, in the order ReadEntityPart expects. Each list has its count in front.
ErrorStatus KvFileQyDbObject::WriteEntityPart(const QyDbEntity* entity) {
  ErrorStatus status = KvFileIo::WriteId(entity->layerId());
  if (status == kOk) status = KvFileIo::WriteId(entity->linetypeId());
  if (status == kOk) status = KvFileIo::WriteId(entity->textStyle());
  const QyDbObjectId innerId = entity->GetInnerId();
  if (status == kOk && !innerId.isNull()) status = KvFileIo::WriteId(innerId);
  if (status != kOk) return status;

  const auto* fileList = static_cast<const std::list<QyDbObjectId>*>(entity->GetInnerFileListId());
  const size_t fileCount = fileList != nullptr ? fileList->size() : 0;
  // The count is one byte: a longer list would wrap and lose its tail.
  if (fileCount > 0xFF) return KvFileStatus::kCountTooLarge;
  status = KvFileIo::WriteU8(static_cast<uint8_t>(fileCount));
  if (fileList != nullptr)
    for (const QyDbObjectId& id : *fileList)
      if (status == kOk) status = KvFileIo::WriteId(id);
  if (status != kOk) return status;

  // Null ids are sorted out before the count is taken, so the count equals the number of records
  // that follow.
  std::vector<QyDbObjectId> inner;
  if (const auto* list = static_cast<const std::list<QyDbObjectId>*>(entity->GetInnerListId()))
    for (const QyDbObjectId& id : *list)
      if (!id.isNull()) inner.push_back(id);
  if (inner.size() > 0xFFFF) return KvFileStatus::kCountTooLarge;
  status = KvFileIo::WriteU16(static_cast<uint16_t>(inner.size()));
  for (const QyDbObjectId& id : inner) {
    if (status != kOk) return status;
    QyDbIdRecord* record = id.record();
    auto* sub = record != nullptr ? dynamic_cast<QyDbEntity*>(record->object) : nullptr;
    if (sub == nullptr) return KvFileStatus::kSubEntityNotBuiltIn;
    // Inner entities are full records with their own entity parts, so they can nest further.
    // Unlike a sub-record they have no length in front.
    status = KvFileQyDbObject(sub).Write(sub);
  }
  if (status != kOk) return status;

  const auto* map = static_cast<const KvEntityXDataMap*>(entity->GetInnerExData());
  // An entity outside the database writes a count of 0, whatever extended data it has.
  if (entity->objectId().isNull() || map == nullptr) return KvFileIo::WriteU16(0);
  if (map->size() > 0xFFFF) return KvFileStatus::kCountTooLarge;
  status = KvFileIo::WriteU16(static_cast<uint16_t>(map->size()));
  for (const auto& [application, chain] : *map) {
    if (status == kOk) status = KvFileIo::WriteText(application);
    if (status == kOk) status = KvFileResbufObject::Write(chain);
  }
  return status;
}

namespace {

// One level of nesting in the reader for the life of the holder.
class Nesting {
 public:
  // Each record and each dictionary being read holds one of these, so depth tells how far the
  // calls are nested.
  Nesting() : m_reader(Reader()) {
    if (m_reader != nullptr) ++m_reader->depth;
  }
  // A copy would lower the depth twice after raising it once.
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;
  ~Nesting() {
    if (m_reader != nullptr) --m_reader->depth;
  }
  // The limit ends the recursion on a damaged file before the call stack runs out. Without a
  // reader the answer is also true, so reading stops.
  bool tooDeep() const { return m_reader == nullptr || m_reader->depth > KvFileRead::kMaxDepth; }

 private:
  KvFileRead* m_reader;
};

// Whether the strategy is meant to put a new object into the database.
bool Adds(const KvFileQyDbObjectReadBase* strategy) {
  // A strategy of this kind must leave the object with a valid id; Read treats a created object
  // without one as a failure.
  return dynamic_cast<const KvFileQyDbObjectReadToNoAdd*>(strategy) == nullptr;
}

// Item 7 of a record (or the custom data's head): the handles, the sub-entities and the data
// length. Kept sub-entities are added to the database and their ids listed; the others are
// read and thrown away.
ErrorStatus ReadItem7(bool keepSubEntities, std::vector<uint64_t>& handles,
                      std::list<QyDbObjectId>& subIds, uint32_t& length) {
  uint32_t handleCount = 0;
  if (KvFileIo::ReadU32(&handleCount) != kOk) return KvFileStatus::kShortRead;
  // A handle takes 8 bytes, and the check stands before the reserve so that the reserve stays
  // within what the stream can hold.
  if (!KvFileIo::CountFits(handleCount, 8)) return KvFileStatus::kBadLength;
  handles.reserve(handleCount);
  for (uint32_t i = 0; i < handleCount; ++i) {
    uint64_t handle = 0;
    if (KvFileIo::ReadU64(&handle) != kOk) return KvFileStatus::kShortRead;
    handles.push_back(handle);
  }
  uint16_t subCount = 0;
  if (KvFileIo::ReadU16(&subCount) != kOk) return KvFileStatus::kShortRead;
  // Each sub-entity takes at least its 4-byte length and the smallest record of 19 bytes, 23 in
  // all.
  if (!KvFileIo::CountFits(subCount, 4 + kMinRecordBytes)) return KvFileStatus::kBadLength;
  KvFileQyDbObjectReadToDatabase toDatabase(DatabaseImp(), Database());
  KvFileQyDbObjectReadToNoAdd noAdd(DatabaseImp());
  for (uint16_t i = 0; i < subCount; ++i) {
    uint32_t subLength = 0;
    if (KvFileIo::ReadU32(&subLength) != kOk) return KvFileStatus::kShortRead;
    KvFileQyDbObject sub;
    int64_t subFileId = 0;
    // Unwanted sub-entities are read with skipData, which passes over their own fields by length
    // but still takes the rest of the record, so the stream ends up at the next one.
    const ErrorStatus status = keepSubEntities
                                   ? sub.Read(nullptr, &toDatabase, &subFileId, subLength, false)
                                   : sub.Read(nullptr, &noAdd, &subFileId, subLength, true);
    if (status != kOk) return status;
    QyDbObject* object = sub.object();
    // The id is noted before Release, which closes the object and clears the pointer. An object
    // that was not added has no valid id and is deleted there.
    if (keepSubEntities && object != nullptr) subIds.push_back(object->objectId());
    Release(object);
  }
  if (KvFileIo::ReadU32(&length) != kOk) return KvFileStatus::kShortRead;
  return kOk;
}

// A record of a class this build lacks and that is no built-in one: its item data kept whole in
// a proxy entity, with the sub-entities it holds read into the database (and erased again when
// the record fails).
ErrorStatus ReadCustomProxy(std::vector<uint64_t>& itemHandles, uint32_t& itemLength,
                            QyDbObject*& object) {
  std::list<QyDbObjectId> subIds;
  ErrorStatus status = ReadItem7(true, itemHandles, subIds, itemLength);
  if (status != kOk) {
    // Sub-entities read before the failure are already in the database and would stay there
    // without an owner, so each one that can be opened is erased.
    for (const QyDbObjectId& id : subIds) {
      QyDbObject* sub = nullptr;
      if (Kv::qydbOpenQyDbObject(sub, id, QyDb::kForWrite) == kOk) {
        sub->erase(true);
        sub->close();
      }
    }
    return status;
  }
  // Checked before the allocation, as the length comes from the file.
  if (!KvFileIo::CountFits(itemLength, 1)) return KvFileStatus::kBadLength;
  // The block is freed here only when the read fails; after that it goes to the proxy and is not
  // released by this function.
  void* data = itemLength > 0 ? std::malloc(itemLength) : nullptr;
  if (itemLength > 0 && data == nullptr) return Qycore::eOutOfMemory;
  if (itemLength > 0 && KvFileIo::Read(data, itemLength) != kOk) {
    std::free(data);
    return KvFileStatus::kShortRead;
  }
  std::vector<QyDbHandle> handles;
  for (uint64_t value : itemHandles) handles.push_back(HandleOf(value));
  auto* proxy = new QyDbProxyEntity();
  proxy->proxyImp()->SetKvCustomEntityData(handles, subIds, data, static_cast<int32_t>(itemLength));
  object = proxy;
  // The custom data has no references of its own to replace.
  itemHandles.clear();
  return kOk;
}

// The attachments of a record: their count, then each one's length and bytes, handed to the
// object.
ErrorStatus ReadAttachments(QyDbObject* object) {
  uint16_t attachmentCount = 0;
  if (KvFileIo::ReadU16(&attachmentCount) != kOk) attachmentCount = 0;
  // Each attachment takes at least the 4 bytes of its length.
  if (!KvFileIo::CountFits(attachmentCount, 4)) return KvFileStatus::kBadLength;
  ErrorStatus status = kOk;
  if (attachmentCount > 0) {
    KvInnerBinDataArray items;
    for (uint16_t i = 0; i < attachmentCount && status == kOk; ++i) {
      uint32_t length = 0;
      if (KvFileIo::ReadU32(&length) != kOk) {
        status = KvFileStatus::kShortRead;
      } else if (length > INT32_MAX || !KvFileIo::CountFits(length, 1)) {
        // The item keeps its length as an int32, so a larger one is refused even if the stream had
        // the bytes.
        status = KvFileStatus::kBadLength;
      } else {
        // A length of 0 gives an item with null data, which is still appended, so the number of
        // attachments survives a save and a read.
        void* data = length > 0 ? std::malloc(length) : nullptr;
        if (length > 0 && (data == nullptr || KvFileIo::Read(data, length) != kOk)) {
          std::free(data);
          status = KvFileStatus::kShortRead;
        } else {
          items.append(KvInnerBinData{data, static_cast<int32_t>(length)});
        }
      }
    }
    if (status != kOk) {
      // The object has not been given the items yet, so their blocks are freed here.
      for (int32_t i = 0; i < items.length(); ++i) std::free(items[i].data);
      return status;
    }
    object->SetInnerAryBinData(&items);
  }
  return kOk;
}

}  // namespace

// Reads one record. With into set, that object is filled and its class must match; otherwise an
// object of the stored class is created, or a proxy when the class is unknown. On success the
// caller has to release object(). On failure an object created here is already released, while
// into stays with the caller. defaultLength stands in when the index has no length for the id, and
// skipData passes over the object's own fields.
ErrorStatus KvFileQyDbObject::Read(QyDbObject* into, KvFileQyDbObjectReadBase* strategy,
                                   int64_t* fileIdOut, uint32_t defaultLength, bool skipData) {
  m_object = nullptr;
  KvFileRead* reader = Reader();
  if (reader == nullptr || strategy == nullptr) return Qycore::eInvalidInput;
  // Counts this record as one level until the function returns, including the sub-entities and
  // dictionaries read from within it.
  const Nesting nesting;
  if (nesting.tooDeep()) return KvFileStatus::kBadLength;
  int16_t classFileId = 0;
  if (KvFileIo::ReadI16(&classFileId) != kOk) classFileId = 0;
  CString className;
  if (classFileId == -2) {
    const ErrorStatus status = KvFileIo::ReadText(className);
    if (status != kOk) return status;
  }
  uint16_t entityVersion = 1;
  if (KvFileIo::ReadU16(&entityVersion) != kOk) entityVersion = 1;
  int64_t fileId = 0;
  KvFileIo::ReadFileId(&fileId);
  uint8_t flags = 0;
  if (KvFileIo::ReadU8(&flags) != kOk) return KvFileStatus::kShortRead;
  uint64_t handle = 0;
  if (KvFileIo::ReadU64(&handle) != kOk) handle = 0;
  // Set before the checks that follow, so the caller has the file id even when the record is
  // refused later.
  if (fileIdOut != nullptr) *fileIdOut = fileId;

  const bool notBuiltIn = (flags & KvFileRecordFlag::kNotBuiltIn) != 0;
  QyDbObject* object = into;
  bool proxyMade = false;
  std::vector<uint64_t> itemHandles;
  uint32_t itemLength = 0;
  ErrorStatus status = kOk;
  if (into != nullptr) {
    // The class is compared before the object is touched, so a mismatch leaves it as it was.
    const QyRxClass* cls = into->isA();
    if (classFileId == -2) {
      if (className != CString(cls->name())) return KvFileStatus::kClassNameMismatch;
    } else if (classFileId != cls->GetFileId()) {
      return KvFileStatus::kClassIdMismatch;
    }
  } else {
    const QyRxClass* cls = classFileId == -2
                               ? Kv::ClassDictionaryAt(className)
                               : Kv::ClassDictionaryAt(static_cast<short>(classFileId));
    if (cls != nullptr) {
      if (notBuiltIn) {
        std::list<QyDbObjectId> unused;
        status = ReadItem7(false, itemHandles, unused, itemLength);
        if (status != kOk) return status;
      }
      QyRxObject* made = const_cast<QyRxClass*>(cls)->create();
      object = dynamic_cast<QyDbObject*>(made);
      if (object == nullptr) {
        // The class made something that is not a database object, so it must not reach the rest of
        // the function.
        delete made;
        return KvFileStatus::kCannotCreate;
      }
    } else if (!notBuiltIn) {
      // A built-in class that this program does not know: its fields are passed over by their
      // stored length and a system placeholder takes its place. Write refuses such a placeholder,
      // so the lost data cannot go unnoticed into a new file.
      if (!KvFileIo::Seek(reader->IndexLength(fileId, defaultLength)))
        return KvFileStatus::kShortRead;
      auto* proxy = new QyDbProxyEntity();
      proxy->proxyImp()->SetKvSystemEntityData();
      object = proxy;
      proxyMade = true;
    } else {
      status = ReadCustomProxy(itemHandles, itemLength, object);
      if (status != kOk) return status;
      proxyMade = true;
    }
  }
  // Decides who cleans up: only an object made here is released on failure, as the caller still
  // uses the one it passed in.
  const bool created = into == nullptr;
  auto fail = [&](ErrorStatus failure) {
    if (created) Release(object);
    m_object = nullptr;
    return failure;
  };

  std::vector<int64_t> fileIds;
  bool idSeen = false;
  if (!proxyMade) {
    // The length from the index, or the one the caller took from in front of a sub-record.
    const uint32_t stored = reader->IndexLength(fileId, defaultLength);
    if (skipData) {
      if (!KvFileIo::Seek(stored)) return fail(KvFileStatus::kShortRead);
    } else {
      // The filer gathers the file ids that dwgIn meets into fileIds, so the references can be set
      // later by way of the reader.
      KvFileFiler filer(this, entityVersion, &fileIds, false);
      const uint32_t before = KvFileIo::Tell();
      status = object->dwgIn(&filer);
      if (status == kOk) status = filer.filerStatus();
      if (status != kOk) return fail(status);
      idSeen = filer.idSeen();
      const uint32_t consumed = KvFileIo::Tell() - before;
      // A file of a later entity version may hold more fields than dwgIn knows. With 240 bytes
      // stored and 200 consumed, the remaining 40 are passed over. Reading beyond the stored end
      // is an error, and testing that first keeps the unsigned subtraction from wrapping.
      if (!notBuiltIn && (flags & KvFileRecordFlag::kUpgrade) != 0 &&
          reader->entityFileVersion > 1) {
        if (consumed > stored) return fail(KvFileStatus::kUpgradeOverread);
        if (!KvFileIo::Seek(stored - consumed)) return fail(KvFileStatus::kShortRead);
      } else if (notBuiltIn) {
        // Fields of a class that is not built in have to use up exactly the stored length, since a
        // difference means the class reads them otherwise than they were written. A length of 0
        // counts as unknown and is not checked.
        const uint32_t expected = reader->IndexLength(fileId, itemLength);
        if (expected != 0 && expected != consumed) return fail(KvFileStatus::kStoredLengthMismatch);
      }
    }
  } else {
    CString name = className;
    if (classFileId != -2) {
      const QyRxClass* known = Kv::ClassDictionaryAt(static_cast<short>(classFileId));
      if (known != nullptr) name = known->name();
    }
    // The proxy remembers the stored class, and Write puts the record back under it.
    static_cast<QyDbProxyEntity*>(object)->proxyImp()->SetProxyClass(name, classFileId);
  }

  // The object is placed after its fields are read and before the parts below, which need its
  // database id.
  strategy->place(object, HandleOf(handle));
  const QyDbObjectId id = object->objectId();
  // Only a strategy that adds nothing may leave a new object without a valid id.
  if (created && !id.isValid() && Adds(strategy)) return fail(Qycore::eInvalidInput);
  if (id.isValid()) {
    // References of a class that is not built in are queued with the stored handles beside the
    // file ids; a built-in object needs the file ids only.
    if (notBuiltIn && !itemHandles.empty()) {
      reader->handleReferences.push_back({id, itemHandles, std::move(fileIds)});
    } else if (!notBuiltIn && idSeen) {
      reader->NoteReferences(id, std::move(fileIds));
    }
    auto* proxy = dynamic_cast<QyDbProxyEntity*>(object);
    // A placeholder goes on its own list and is not entered under its file id. File id 0 is not
    // entered either, as it names no object.
    if (proxy != nullptr && proxy->proxyImp()->GetProxyType() == QyDbProxyEntityImp::kSystemEntity)
      reader->placeholders.push_back(id);
    else if (fileId != 0)
      reader->objects[fileId] = id;
  }

  status = ReadAttachments(object);
  if (status != kOk) return fail(status);

  if ((flags & KvFileRecordFlag::kEntityPart) != 0) {
    // The cast gives null for an object that is no entity; the part is then read all the same, to
    // get past its bytes.
    status = ReadEntityPart(dynamic_cast<QyDbEntity*>(object), flags);
    if (status != kOk) return fail(status);
  }

  // At lower format levels the flag is ignored and nothing is read for it.
  if (reader->formatLevel == 3 && (flags & KvFileRecordFlag::kExtensionDictionary) != 0) {
    if (!id.isValid()) return fail(KvFileStatus::kNoValidId);
    uint64_t dictHandle = 0;
    if (KvFileIo::ReadU64(&dictHandle) != kOk) dictHandle = 0;
    const QyDbHandle fixed = HandleOf(dictHandle);
    // A stored handle of 0 passes null, so no particular handle is asked for.
    object->imp()->createExtensionDictionary(dictHandle != 0 ? &fixed : nullptr);
    Opened dictionary(object->extensionDictionary(), QyDb::kForWrite);
    auto* dict = dynamic_cast<QyDbDictionary*>(dictionary.get());
    if (dict == nullptr) return fail(KvFileStatus::kExtensionDictionaryCreate);
    // Without a parent the dictionary is filled where it is, because it has just been created on
    // the object. It stays open for write until the holder goes out of scope.
    status = KvFileDictionary(dict).Read();
    if (status != kOk) return fail(status);
  }
  m_object = object;
  return kOk;
}

// Takes the whole part from the stream even when entity is null, so the reader stays in step.
// Lists are attached only to an entity that is in the database.
ErrorStatus KvFileQyDbObject::ReadEntityPart(QyDbEntity* entity, uint8_t flags) {
  KvFileRead* reader = Reader();
  const bool valid = entity != nullptr && entity->objectId().isValid();
  int64_t layer = 0;
  int64_t linetype = 0;
  int64_t textStyle = 0;
  if (KvFileIo::ReadFileId(&layer) != kOk || KvFileIo::ReadFileId(&linetype) != kOk ||
      KvFileIo::ReadFileId(&textStyle) != kOk)
    return KvFileStatus::kShortRead;
  if (entity != nullptr) {
    // The tables behind Map were filled while the symbol tables were read, so those have to come
    // first. An id that maps to null leaves the entity's own setting alone.
    const QyDbObjectId layerId = reader->Map(reader->layers, layer);
    const QyDbObjectId linetypeId = reader->Map(reader->linetypes, linetype);
    const QyDbObjectId styleId = reader->Map(reader->textStyles, textStyle);
    if (!layerId.isNull()) entity->setLayer(layerId, true);
    if (!linetypeId.isNull()) entity->setLinetype(linetypeId, true);
    if (!styleId.isNull()) entity->setTextStyle(styleId);
  }
  if ((flags & KvFileRecordFlag::kInnerId) != 0) {
    int64_t inner = 0;
    if (KvFileIo::ReadFileId(&inner) != kOk) return KvFileStatus::kShortRead;
    // Inner ids are looked up among the block records, which KvFileBlockTable::ReadExtra enters.
    if (entity != nullptr) entity->SetInnerId(reader->Map(reader->blockRecords, inner));
  }
  uint8_t fileCount = 0;
  if (KvFileIo::ReadU8(&fileCount) != kOk) return KvFileStatus::kShortRead;
  std::vector<int64_t> fileList;
  for (uint8_t i = 0; i < fileCount; ++i) {
    int64_t value = 0;
    if (KvFileIo::ReadFileId(&value) != kOk) return KvFileStatus::kShortRead;
    fileList.push_back(value);
  }
  // The file list stays in file ids and is queued with the reader; nothing in it is mapped here.
  if (valid && !fileList.empty())
    reader->innerFileLists.push_back({entity->objectId(), std::move(fileList)});

  uint16_t innerCount = 0;
  if (KvFileIo::ReadU16(&innerCount) != kOk) return KvFileStatus::kShortRead;
  if (!KvFileIo::CountFits(innerCount, kMinRecordBytes)) return KvFileStatus::kBadLength;
  std::list<QyDbObjectId> innerIds;
  KvFileQyDbObjectReadToDatabase toDatabase(DatabaseImp(), Database());
  KvFileQyDbObjectReadToNoAdd noAdd(DatabaseImp());
  for (uint16_t i = 0; i < innerCount; ++i) {
    KvFileQyDbObject sub;
    int64_t subFileId = 0;
    // Inner entities of an entity outside the database are read without being added, and Release
    // then deletes them. The default length is 0, so the length of their fields can come only from
    // the index.
    const ErrorStatus status =
        sub.Read(nullptr, valid ? static_cast<KvFileQyDbObjectReadBase*>(&toDatabase) : &noAdd,
                 &subFileId, 0, false);
    if (status != kOk) return status;
    QyDbObject* object = sub.object();
    if (valid && object != nullptr) innerIds.push_back(object->objectId());
    Release(object);
  }
  if (entity != nullptr && !innerIds.empty()) entity->SetInnerListId(&innerIds);

  uint16_t exCount = 0;
  if (KvFileIo::ReadU16(&exCount) != kOk) return KvFileStatus::kShortRead;
  // The smallest entry has 7 bytes: 2 for the count of an empty name, and 5 for an empty chain
  // with its lead byte and count.
  if (!KvFileIo::CountFits(exCount, 2 + 5)) return KvFileStatus::kBadLength;
  std::vector<KvFileRead::PendingChain> entries;
  bool withReferences = false;
  ErrorStatus status = kOk;
  for (uint16_t i = 0; i < exCount && status == kOk; ++i) {
    KvFileRead::PendingChain entry;
    status = KvFileIo::ReadText(entry.application);
    if (status == kOk) status = KvFileResbufObject::Read(entry.chain, entry.fileIds);
    if (status != kOk) {
      Kv::qyutRelRb(entry.chain);
      break;
    }
    bool duplicate = false;
    // Application names are unique within an entity: the first chain under a name is kept and
    // later ones are freed, as are entries with an empty chain.
    for (const auto& kept : entries) duplicate = duplicate || kept.application == entry.application;
    if (duplicate || entry.chain == nullptr) {
      Kv::qyutRelRb(entry.chain);
      continue;
    }
    withReferences = withReferences || !entry.fileIds.empty();
    entries.push_back(std::move(entry));
  }
  if (status != kOk || !valid || entries.empty()) {
    // The chains belong to this function until they are handed on, so they are freed when the read
    // failed or the entity has no place in the database.
    for (auto& entry : entries) Kv::qyutRelRb(entry.chain);
    return status;
  }
  if (withReferences) {
    // All entries of the entity wait together: setting the map replaces the whole of it.
    for (auto& entry : entries) {
      entry.id = entity->objectId();
      // The reader takes over the chain here and needs the entity's id to find it again once the
      // references are mapped.
      reader->extendedData.push_back(std::move(entry));
    }
  } else {
    KvEntityXDataMap map;
    for (auto& entry : entries) map[entry.application] = entry.chain;
    entity->SetInnerExData(&map);
  }
  return kOk;
}

// ---------------------------------------------------------------------------------------------
// Symbol tables.

ErrorStatus KvFileSymbolTable::Write() {
  // A table is stored as a tag, its own record, a 16-bit count and the table records. Each of
  // those has a tag, its name, the object record and whatever WriteExtra adds.
  ErrorStatus status = KvFileIo::WriteTag("SymTable", m_table->isA()->GetFileId());
  if (status == kOk) status = KvFileQyDbObject(m_table).Write();
  if (status != kOk) return status;
  std::vector<QyDbObjectId> ids;
  {
    QyDbSymbolTableIterator* iterator = nullptr;
    if (m_table->newIterator(iterator) != kOk || iterator == nullptr)
      return KvFileStatus::kNoIterator;
    std::unique_ptr<QyDbSymbolTableIterator> owned(iterator);
    // The ids are gathered first: this yields the count, and the iterator is gone before the first
    // record is opened.
    for (iterator->start(true, true); !iterator->done(); iterator->step(true, true)) {
      QyDbObjectId id;
      if (iterator->getRecordId(id) == kOk) ids.push_back(id);
    }
  }
  if (ids.size() > 0xFFFF) return KvFileStatus::kCountTooLarge;
  status = KvFileIo::WriteU16(static_cast<uint16_t>(ids.size()));
  for (const QyDbObjectId& id : ids) {
    if (status != kOk) return status;
    Opened opened(id, QyDb::kForRead);
    auto* record = dynamic_cast<QyDbSymbolTableRecord*>(opened.get());
    if (record == nullptr) return KvFileStatus::kOpenFailed;
    const TCHAR* name = nullptr;
    record->getName(name);
    status = KvFileIo::WriteTag("TableRec", record->isA()->GetFileId());
    // The name stands in front of the record so that Read can look for a record of that name
    // before it reads the fields.
    if (status == kOk) status = KvFileIo::WriteText(CString(name != nullptr ? name : ""));
    if (status == kOk) status = KvFileQyDbObject(record).Write();
    if (status == kOk) status = WriteExtra(record);
  }
  return status;
}

// By default a record has nothing extra. A class that overrides this has to take the same bytes in
// ReadExtra, or the next tag is read from the wrong place.
ErrorStatus KvFileSymbolTable::WriteExtra(const QyDbObject*) { return kOk; }

ErrorStatus KvFileSymbolTable::ReadExtra(QyDbObject*, int64_t) { return kOk; }

// Fills the table that the database already has, then reads its records one at a time, each closed
// before the next.
ErrorStatus KvFileSymbolTable::Read() {
  KvFileRead* reader = Reader();
  int16_t tagClass = 0;
  bool matches = false;
  if (KvFileIo::ReadTag("SymTable", &tagClass, &matches) != kOk) return KvFileStatus::kShortRead;
  if (tagClass != m_table->isA()->GetFileId()) return KvFileStatus::kTableTagMismatch;
  // The table exists already, so this strategy does not have to put a new object anywhere.
  KvFileQyDbObjectReadDefault existing(DatabaseImp());
  int64_t fileId = 0;
  ErrorStatus status = KvFileQyDbObject().Read(m_table, &existing, &fileId, 0, false);
  if (status != kOk) return status;
  uint16_t count = 0;
  if (KvFileIo::ReadU16(&count) != kOk) return KvFileStatus::kShortRead;
  // The smallest table record has 33 bytes: 12 for the tag, 2 for an empty name and 19 for the
  // object record.
  if (!KvFileIo::CountFits(count, 12 + 2 + kMinRecordBytes)) return KvFileStatus::kBadLength;
  const bool linetypes = dynamic_cast<KvFileLinetypeTable*>(this) != nullptr;
  KvFileQyDbObjectReadToSymbolTableRecord toTable(DatabaseImp(), m_table);
  for (uint16_t i = 0; i < count; ++i) {
    if (KvFileIo::ReadTag("TableRec", &tagClass, &matches) != kOk) return KvFileStatus::kShortRead;
    if (tagClass != m_recordClass->GetFileId()) return KvFileStatus::kRecordTagMismatch;
    CString name;
    status = KvFileIo::ReadText(name);
    if (status != kOk) return status;
    QyDbSymbolTableRecord* record = nullptr;
    // A record of this name that the table already has is filled in place, so the name does not
    // appear twice; erase(false) brings it back if it was erased. Otherwise a new one is made and
    // the strategy adds it to the table.
    if (!name.IsEmpty() && m_table->getAt(name.GetString(), record, QyDb::kForWrite, true) == kOk &&
        record != nullptr) {
      record->erase(false);
    } else {
      record = dynamic_cast<QyDbSymbolTableRecord*>(m_recordClass->create());
      if (record == nullptr) return KvFileStatus::kCannotCreate;
    }
    QyDbObject* object = record;
    // For linetypes each record is read between BeginImmediate and either DropImmediate after a
    // failure or EndImmediate after success. EndImmediate comes once the record is closed.
    if (linetypes) reader->BeginImmediate();
    KvFileQyDbObject reading;
    status = reading.Read(record, &toTable, &fileId, 0, false);
    // Without an id ReadExtra would enter an unusable id in the reader's maps.
    if (status == kOk && !record->objectId().isValid()) status = Qycore::eInvalidInput;
    if (status == kOk) status = ReadExtra(record, fileId);
    if (status != kOk) {
      if (linetypes) reader->DropImmediate();
      // Closes a record that is in the table and deletes a new one that never got there.
      Release(object);
      return status;
    }
    object->close();
    if (linetypes) reader->EndImmediate();
  }
  return kOk;
}

ErrorStatus KvFileTextStyleTable::ReadExtra(QyDbObject* record, int64_t fileId) {
  // Entered before the fonts are looked at, because entities map their text style through it even
  // when there is no font manager.
  Reader()->textStyles[fileId] = record->objectId();
  auto* style = dynamic_cast<QyDbTextStyleTableRecord*>(record);
  if (style == nullptr || !Kv::HasShxFilesManager()) return kOk;
  auto load = [](const TCHAR* name, bool bigFont) {
    if (name == nullptr || *name == '\0') return;
    const std::string file(name);
    const size_t dot = file.find_last_of('.');
    const size_t slash = file.find_last_of("/\\");
    // A dot counts only behind the last slash. "fonts.v2/txt" therefore has no extension and is
    // loaded, "txt.SHX" is loaded as the comparison ignores case, and "arial.ttf" is left alone.
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    if (hasExtension && strcasecmp(file.c_str() + dot, ".shx") != 0) return;
    char* message = nullptr;
    // The result is not used, so a font that cannot be loaded does not stop the drawing from being
    // read.
    Kv::ShxFilesManager().LoadShxFile(file.c_str(), bigFont, true, &message);
    std::free(message);
  };
  const TCHAR* fileName = nullptr;
  const TCHAR* bigFontFileName = nullptr;
  style->fileName(fileName);
  load(fileName, false);
  style->bigFontFileName(bigFontFileName);
  load(bigFontFileName, true);
  return kOk;
}

ErrorStatus KvFileLinetypeTable::ReadExtra(QyDbObject* record, int64_t fileId) {
  // Layers and entities look their linetype up here, so this table has to be read before them.
  Reader()->linetypes[fileId] = record->objectId();
  return kOk;
}

ErrorStatus KvFileLayerTable::WriteExtra(const QyDbObject* record) {
  const auto* layer = dynamic_cast<const QyDbLayerTableRecord*>(record);
  // An id is written even if the record is no layer, because ReadExtra always takes one.
  return KvFileIo::WriteId(layer != nullptr ? layer->linetypeObjectId() : QyDbObjectId());
}

ErrorStatus KvFileLayerTable::ReadExtra(QyDbObject* record, int64_t fileId) {
  KvFileRead* reader = Reader();
  reader->layers[fileId] = record->objectId();
  int64_t linetype = 0;
  // Read before the cast is tried, so the id is taken from the stream in either case.
  if (KvFileIo::ReadFileId(&linetype) != kOk) return KvFileStatus::kShortRead;
  if (auto* layer = dynamic_cast<QyDbLayerTableRecord*>(record))
    layer->setLinetypeObjectId(reader->Map(reader->linetypes, linetype));
  return kOk;
}

ErrorStatus KvFileBlockTable::ReadExtra(QyDbObject* record, int64_t fileId) {
  // Layouts and the inner ids of entities are mapped through this, so the block table has to be
  // read before both.
  Reader()->blockRecords[fileId] = record->objectId();
  return kOk;
}

// ---------------------------------------------------------------------------------------------
// Dictionaries and extension records.

ErrorStatus KvFileDictionary::Write() {
  // A dictionary is a tag, its own record, a 32-bit count and the entries. Each entry has its key
  // and class id in front of the body, so Read can choose how to read it and find an entry already
  // there.
  ErrorStatus status = KvFileIo::WriteTag("Diction", m_dictionary->isA()->GetFileId());
  if (status == kOk) status = KvFileQyDbObject(m_dictionary).Write();
  if (status != kOk) return status;
  std::vector<std::pair<CString, QyDbObjectId>> entries;
  {
    // Keys and ids are copied out before an entry is opened, so the iterator is gone when nested
    // dictionaries are written.
    std::unique_ptr<QyDbDictionaryIterator> iterator(m_dictionary->newIterator());
    if (iterator == nullptr) return KvFileStatus::kNoIterator;
    for (; !iterator->done(); iterator->next())
      entries.emplace_back(CString(iterator->name()), iterator->objectId());
  }
  status = KvFileIo::WriteU32(static_cast<uint32_t>(entries.size()));
  for (const auto& [key, id] : entries) {
    if (status != kOk) return status;
    Opened opened(id, QyDb::kForRead);
    QyDbObject* object = opened.get();
    if (object == nullptr) return KvFileStatus::kOpenFailed;
    status = KvFileIo::WriteText(key);
    if (status == kOk) status = KvFileIo::WriteI16(object->isA()->GetFileId());
    if (status != kOk) return status;
    // The class decides the form of the body. Dictionaries recurse, xrecords add their data list,
    // and layouts put the id of their block record in front. Read makes the same choice from the
    // class id.
    if (auto* dictionary = dynamic_cast<QyDbDictionary*>(object)) {
      status = KvFileDictionary(dictionary).Write();
    } else if (auto* xrecord = dynamic_cast<QyDbXrecord*>(object)) {
      status = KvFileXrecord(xrecord).Write();
    } else if (auto* layout = dynamic_cast<QyDbLayout*>(object)) {
      status = KvFileIo::WriteId(layout->getBlockTableRecordId());
      if (status == kOk) status = KvFileQyDbObject(layout).Write();
    } else {
      // The cast passes null for an object that is no entity, which leaves the entity part out.
      status = KvFileQyDbObject(object).Write(dynamic_cast<QyDbEntity*>(object));
    }
  }
  return status;
}

// With a parent the dictionary is placed in it under key; without one it is an object the database
// already has. Afterwards the entries are read into it, reusing those already there under the same
// key.
ErrorStatus KvFileDictionary::Read(QyDbDictionary* parent, const CString& key) {
  KvFileRead* reader = Reader();
  // Nested dictionaries call each other through this function, so each takes a level of its own.
  const Nesting nesting;
  if (nesting.tooDeep()) return KvFileStatus::kBadLength;
  int16_t tagClass = 0;
  bool matches = false;
  if (KvFileIo::ReadTag("Diction", &tagClass, &matches) != kOk) return KvFileStatus::kShortRead;
  if (tagClass != m_dictionary->isA()->GetFileId()) return KvFileStatus::kTableTagMismatch;
  int64_t fileId = 0;
  ErrorStatus status = kOk;
  if (parent != nullptr) {
    KvFileQyDbObjectReadToDictionary toParent(DatabaseImp(), parent, key);
    status = KvFileQyDbObject().Read(m_dictionary, &toParent, &fileId, 0, false);
  } else {
    KvFileQyDbObjectReadDefault existing(DatabaseImp());
    status = KvFileQyDbObject().Read(m_dictionary, &existing, &fileId, 0, false);
  }
  if (status != kOk) return status;
  // The entries are placed into this dictionary, so it needs its own place in the database first.
  if (!m_dictionary->objectId().isValid()) return Qycore::eInvalidInput;
  uint32_t count = 0;
  if (KvFileIo::ReadU32(&count) != kOk || count == 0) return kOk;
  // A negative count is no dictionary this system wrote: refused, not taken as empty.
  if (static_cast<int32_t>(count) < 0) return KvFileStatus::kBadLength;
  // The smallest entry has an empty key of 2 bytes and a 2-byte class id.
  if (!KvFileIo::CountFits(count, 2 + 2)) return KvFileStatus::kBadLength;
  const short dictionaryClass = QyDbDictionary::desc()->GetFileId();
  const short xrecordClass = QyDbXrecord::desc()->GetFileId();
  const short layoutClass = QyDbLayout::desc()->GetFileId();
  KvFileQyDbObjectReadToDictionary toThis(DatabaseImp(), m_dictionary, CString());
  for (uint32_t i = 0; i < count; ++i) {
    CString entryKey;
    status = KvFileIo::ReadText(entryKey);
    if (status != kOk) return status;
    int16_t entryClass = 0;
    if (KvFileIo::ReadI16(&entryClass) != kOk) entryClass = 0;
    QyDbObject* existing = nullptr;
    if (!entryKey.IsEmpty() &&
        m_dictionary->getAt(entryKey.GetString(), existing, QyDb::kForWrite) == kOk &&
        existing != nullptr) {
      // The entry already there is brought back if it was erased, and then filled in place.
      existing->erase(false);
      // The static casts below rely on this check: past it, an existing entry has exactly the
      // class that the file names.
      if (existing->isA()->GetFileId() != entryClass) {
        existing->close();
        return KvFileStatus::kEntryClassMismatch;
      }
    } else {
      existing = nullptr;
    }
    KvFileQyDbObjectReadToDictionary toEntry(DatabaseImp(), m_dictionary, entryKey);
    QyDbObject* object = existing;
    if (entryClass == dictionaryClass) {
      auto* sub =
          existing != nullptr ? static_cast<QyDbDictionary*>(existing) : new QyDbDictionary();
      // Kept in object as well, so that the Release below closes the dictionary if it was placed
      // and deletes it if it was not.
      object = sub;
      status = KvFileDictionary(sub).Read(m_dictionary, entryKey);
    } else if (entryClass == xrecordClass) {
      // Below format level 3 nothing is read for an xrecord beyond key and class id, and the loop
      // goes on with the next key.
      if (reader->formatLevel < 3) {
        Release(object);
        continue;
      }
      auto* xrecord = existing != nullptr ? static_cast<QyDbXrecord*>(existing) : new QyDbXrecord();
      object = xrecord;
      status = KvFileXrecord(xrecord).Read(m_dictionary, entryKey);
    } else if (entryClass == layoutClass) {
      // Layouts are treated the same way below format level 2.
      if (reader->formatLevel < 2) {
        Release(object);
        continue;
      }
      int64_t blockRecord = 0;
      if (KvFileIo::ReadFileId(&blockRecord) != kOk) status = KvFileStatus::kShortRead;
      KvFileQyDbObject reading;
      // A null existing makes Read create the layout from the class in the record and place it
      // under the key.
      if (status == kOk) status = reading.Read(existing, &toEntry, &fileId, 0, false);
      if (status == kOk) {
        object = reading.object();
        if (auto* layout = dynamic_cast<QyDbLayout*>(object))
          layout->setBlockTableRecordId(reader->Map(reader->blockRecords, blockRecord));
      }
    } else {
      KvFileQyDbObject reading;
      status = reading.Read(existing, &toEntry, &fileId, 0, false);
      // Taken over only on success. After a failure Read has already released what it created, and
      // object still holds just the existing entry, if there was one.
      if (status == kOk) object = reading.object();
    }
    // Runs before the status is tested, so the entry is closed or deleted on failure too.
    Release(object);
    if (status != kOk) return status;
  }
  return kOk;
}

ErrorStatus KvFileXrecord::Write() {
  // The object record comes first and the data list follows as a chain, so that its references can
  // be mapped like those of other chains.
  ErrorStatus status = KvFileQyDbObject(m_xrecord).Write();
  if (status != kOk) return status;
  resbuf* chain = nullptr;
  m_xrecord->rbChain(&chain);
  status = KvFileResbufObject::Write(chain);
  // rbChain hands out a chain that the caller has to free, whether or not the writing succeeded.
  Kv::qyutRelRb(chain);
  return status;
}

ErrorStatus KvFileXrecord::Read(QyDbDictionary* parent, const CString& key) {
  KvFileRead* reader = Reader();
  KvFileQyDbObjectReadToDictionary toParent(DatabaseImp(), parent, key);
  int64_t fileId = 0;
  ErrorStatus status = KvFileQyDbObject().Read(m_xrecord, &toParent, &fileId, 0, false);
  if (status != kOk) return KvFileStatus::kShortRead;
  // The queued data below is found again by this id, so the xrecord has to be in the database.
  if (!m_xrecord->objectId().isValid()) return Qycore::eInvalidInput;
  KvFileRead::PendingChain data;
  status = KvFileResbufObject::Read(data.chain, data.fileIds);
  if (status != kOk) return status;
  // Without references the list can be set at once, and the chain is freed here. With references
  // it waits in the reader, which then owns it, until the file ids can be mapped.
  if (data.fileIds.empty()) {
    // The record's own fields brought a copy of the list already: replace it, do not leak it.
    m_xrecord->setFromRbChain(data.chain);
    Kv::qyutRelRb(data.chain);
  } else {
    data.id = m_xrecord->objectId();
    reader->xrecordData.push_back(std::move(data));
  }
  return kOk;
}

// ---------------------------------------------------------------------------------------------
// Block records and their entities.

ErrorStatus KvFileBlockTableRecord::Write() {
  // This tag has 9 bytes, seven letters and two zeros, and no class id, so ReadTag cannot read it.
  const uint8_t tag[9] = {'B', 'l', 'k', 'R', 'e', 'c', 's', 0, 0};
  ErrorStatus status = KvFileIo::Write(tag, sizeof tag);
  if (status != kOk) return status;
  QyDbDatabase* database = Database();
  if (database == nullptr) return KvFileStatus::kOpenFailed;
  std::vector<QyDbObjectId> records;
  {
    QyDbSymbolTable* table = nullptr;
    if (database->getBlockTable(table, QyDb::kForRead) != kOk || table == nullptr)
      return KvFileStatus::kOpenFailed;
    QyDbSymbolTableIterator* iterator = nullptr;
    if (table->newIterator(iterator) != kOk || iterator == nullptr) {
      table->close();
      return KvFileStatus::kNoIterator;
    }
    // Model space goes first, whatever its place in the table, and the loop leaves it out so that
    // its entities are not written twice.
    const QyDbObjectId modelSpace = database->imp()->modelSpace();
    if (!modelSpace.isNull()) records.push_back(modelSpace);
    for (iterator->start(true, true); !iterator->done(); iterator->step(true, true)) {
      QyDbObjectId id;
      if (iterator->getRecordId(id) == kOk && id != modelSpace) records.push_back(id);
    }
    delete iterator;
    // Table and iterator are given back before the records are opened.
    table->close();
  }
  for (const QyDbObjectId& recordId : records) {
    Opened opened(recordId, QyDb::kForRead);
    auto* record = dynamic_cast<QyDbBlockTableRecord*>(opened.get());
    if (record == nullptr) return KvFileStatus::kOpenFailed;
    // The entities are listed first because their count stands in front of them.
    std::vector<QyDbObjectId> entities;
    QyDbBlockTableRecordIterator* iterator = nullptr;
    if (record->newIterator(iterator) != kOk || iterator == nullptr)
      return KvFileStatus::kNoEntityIterator;
    for (iterator->start(true, true); !iterator->done(); iterator->step(true, true)) {
      QyDbObjectId id;
      if (iterator->getEntityId(id) == kOk) entities.push_back(id);
    }
    delete iterator;
    // Each block is its record id, a 32-bit count and the entities as full object records.
    status = KvFileIo::WriteId(recordId);
    if (status == kOk) status = KvFileIo::WriteU32(static_cast<uint32_t>(entities.size()));
    for (const QyDbObjectId& id : entities) {
      if (status != kOk) return status;
      Opened entity(id, QyDb::kForRead);
      auto* object = dynamic_cast<QyDbEntity*>(entity.get());
      if (object == nullptr) return KvFileStatus::kOpenFailed;
      status = KvFileQyDbObject(object).Write(object);
    }
    if (status != kOk) return status;
  }
  // A file id of 0 ends the list, as no number of blocks is stored. Read stops at it.
  return KvFileIo::WriteFileId(0);
}

ErrorStatus KvFileBlockTableRecord::Read() {
  KvFileRead* reader = Reader();
  uint8_t tag[9];
  if (KvFileIo::Read(tag, sizeof tag) != kOk) return KvFileStatus::kShortRead;
  for (;;) {
    int64_t fileId = 0;
    if (KvFileIo::ReadFileId(&fileId) != kOk) return KvFileStatus::kShortRead;
    if (fileId == 0) return kOk;
    // The record itself came with the block table, so here it is only looked up by file id. An
    // unknown id ends the read, since its entities would have no owner.
    const QyDbObjectId recordId = reader->MapObject(fileId);
    if (recordId.isNull()) return KvFileStatus::kUnknownBlockRecord;
    // Stays open for write while its entities are appended, and closes at the end of each turn of
    // the loop.
    Opened opened(recordId, QyDb::kForWrite);
    auto* record = dynamic_cast<QyDbBlockTableRecord*>(opened.get());
    if (record == nullptr) return KvFileStatus::kOpenForWriteFailed;
    uint32_t count = 0;
    if (KvFileIo::ReadU32(&count) != kOk) count = 0;
    // An entity takes at least 31 bytes: the smallest record of 19, and three ids of at least 4
    // bytes for layer, linetype and text style.
    if (!KvFileIo::CountFits(count, kMinRecordBytes + 3 * 4)) return KvFileStatus::kBadLength;
    KvFileQyDbObjectReadToBlockTableRecord toRecord(DatabaseImp(), record);
    for (uint32_t i = 0; i < count; ++i) {
      KvFileQyDbObject reading;
      int64_t entityFileId = 0;
      // The entity is created from the stored class, or becomes a proxy, and the strategy puts it
      // into the open block record.
      const ErrorStatus status = reading.Read(nullptr, &toRecord, &entityFileId, 0, false);
      if (status != kOk) return status;
      QyDbObject* object = reading.object();
      // Display data is found by file id and has to be applied while the entity is still open, so
      // it comes before Release.
      reader->ApplyDisplayData(entityFileId, dynamic_cast<QyDbEntity*>(object));
      Release(object);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// System variables.

ErrorStatus KvFileSysVarOutFields(QyDbDatabase* database, QyDbDwgFiler* filer) {
  // The fields have neither names nor a count: their order is the format, and KvFileSysVarInFields
  // has to read the same order.
  const KvDabebaseSystemVariable& vars = database->imp()->SysVar();
  filer->writeObjectId(vars.GetCurLayerId());
  filer->writeObjectId(vars.GetCurLineTypeId());
  filer->writeObjectId(vars.GetCurTextStyleId());
  filer->writeColor(vars.GetCurColor());
  filer->writeInt32(vars.GetLineWeight());
  filer->writeDouble(vars.GetLTSCALE());
  filer->writeDouble(vars.celtscale());
  filer->writePoint3d(vars.GetINSBASE());
  filer->writeObjectId(vars.GetZeroLayerId());
  filer->writeObjectId(vars.GetCurLayoutId());
  // Only the status of the last write is returned, so the caller also asks the filer for its
  // status.
  return filer->writeInt32(vars.GetOSmode());
}

ErrorStatus KvFileSysVarInFields(QyDbDatabase* database, QyDbDwgFiler* filer) {
  KvDabebaseSystemVariable& vars = database->imp()->SysVar();
  // Has to live as long as the setters below run, so it is declared before them and not in a
  // smaller scope.
  KvDabebaseSystemVariableNoFireEvent quiet(&vars);
  QyDbObjectId layer, linetype, style, zeroLayer, layout;
  QyCmColor color;
  int32_t lineWeight = 0;
  int32_t osmode = 0;
  double ltscale = 1.0;
  double celtscale = 1.0;
  QyGePoint3d insbase;
  filer->readObjectId(&layer);
  filer->readObjectId(&linetype);
  filer->readObjectId(&style);
  filer->readColor(color);
  filer->readInt32(&lineWeight);
  filer->readDouble(&ltscale);
  filer->readDouble(&celtscale);
  filer->readPoint3d(&insbase);
  filer->readObjectId(&zeroLayer);
  filer->readObjectId(&layout);
  const ErrorStatus status = filer->readInt32(&osmode);
  // Values are read into locals first, so a failure reported here leaves the database's variables
  // unchanged.
  if (status != kOk) return status;
  // A null id leaves the current setting in place; the plain values further down are always taken
  // over.
  if (!layer.isNull()) vars.SetCurLayerId(layer);
  if (!linetype.isNull()) vars.SetCurLineTypeId(linetype);
  if (!style.isNull()) vars.SetCurTextStyleId(style);
  vars.SetCurColor(color);
  vars.SetLineWeight(lineWeight);
  vars.SetLTSCALE(ltscale);
  vars.setCeltscale(celtscale);
  vars.SetINSBASE(insbase);
  if (!zeroLayer.isNull()) vars.SetZeroLayerId(zeroLayer);
  if (!layout.isNull()) vars.SetCurLayoutId(layout);
  vars.SetOSmode(osmode);
  return kOk;
}

ErrorStatus KvFileSystemVariable::Write() {
  const uint8_t tag[9] = {'S', 'y', 's', 'V', 'a', 'r', 0, 0, 0};
  ErrorStatus status = KvFileIo::Write(tag, sizeof tag);
  if (status != kOk) return status;
  QyDbDatabase* database = Database();
  if (database == nullptr) return Qycore::eInvalidInput;
  {
    // The filer has its own scope, so it is gone before the extended data is written to the same
    // stream.
    KvFileFiler filer(this, 1);
    KvFileSysVarOutFields(database, &filer);
    status = filer.filerStatus();
    if (status != kOk) return status;
  }
  // The chain returned is released here, after a failed write as well.
  resbuf* chain = database->imp()->SysVar().GetInnerExData();
  status = KvFileResbufObject::Write(chain);
  Kv::qyutRelRb(chain);
  return status;
}

ErrorStatus KvFileSystemVariable::Read() {
  KvFileRead* reader = Reader();
  uint8_t tag[9];
  // Seven bytes are compared, the six letters and the zero behind them, so a longer word that
  // starts the same does not pass.
  if (KvFileIo::Read(tag, sizeof tag) != kOk || std::memcmp(tag, "SysVar", 7) != 0)
    return KvFileStatus::kSysVarTag;
  QyDbDatabase* database = Database();
  std::vector<int64_t> ids;
  {
    KvFileFiler filer(this, 1, &ids, false);
    ErrorStatus status = KvFileSysVarInFields(database, &filer);
    if (status == kOk) status = filer.filerStatus();
    if (status != kOk) return status;
    // Ids in the file's numbering are kept in the reader, so the settings that name objects can be
    // completed once the objects are known.
    if (filer.idSeen()) reader->sysVarIds = ids;
  }
  resbuf* chain = nullptr;
  std::vector<int64_t> references;
  const ErrorStatus status = KvFileResbufObject::Read(chain, references);
  if (status != kOk) return status;
  if (references.empty()) {
    // The variables keep a copy of their own, so the chain is freed right afterwards.
    database->imp()->SysVar().SetInnerExData(chain);
    Kv::qyutRelRb(chain);
  } else {
    // A chain still waiting from before is freed so that replacing it does not leak. The new one
    // belongs to the reader until its references are set.
    Kv::qyutRelRb(reader->sysVarExData);
    reader->sysVarExData = chain;
    reader->sysVarExDataIds = std::move(references);
  }
  return kOk;
}
