#pragma once
// The filer through which every database object writes its state (dwgOutFields) and reads it
// back (dwgInFields). The base class is no file format: every item becomes one typed node of a
// result-buffer chain in memory, and items are handed back in the same order. Copy, clone,
// undo snapshots and deep clone all travel through such chains. A read of the wrong kind
// gives a default and leaves the cursor where it was; nothing ever reports failure.
#include <map>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyRxObject.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "geometry/api/QyGeScale3d.h"
#include "kernel/core/KvKernelGeometry.h"
#include "platform/win/CString.h"
#include "platform/win/KvStringA.h"
#include "platform/win/KvStringA.h"

class QyCmColor;

class QyDbDwgFilerImp {
 public:
  QyDbDwgFilerImp(QyDb::FilerType type, QyDb::QyDbKvEntityVersion version);
  QyDbDwgFilerImp(const QyDbDwgFilerImp&) = delete;
  QyDbDwgFilerImp& operator=(const QyDbDwgFilerImp&) = delete;
  // Releases the whole chain behind the head.
  virtual ~QyDbDwgFilerImp();
  virtual QyDb::FilerType filerType() const { return m_type; }

  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  // The head is never an item; its next pointer is the first item.
  resbuf head;
  // The node last read or written.
  resbuf* cursor;
  // Used only by the deep-clone filer's walk over the ids.
  resbuf* cloneCursor;
  // Set when a read found no item left, until the next rewind.
  bool ranOut = false;
  QyDb::FilerType m_type;
  QyDb::QyDbKvEntityVersion m_version;
#ifdef KV_SERVER_FAMILY
  QyDb::QyDbKvEntityFileVersion m_fileVersion;
#endif
};

class QyDbDwgFiler : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyDbDwgFiler)
 public:
  QyDbDwgFiler();
  QyDbDwgFiler(QyDb::FilerType type, QyDb::QyDbKvEntityVersion version);
  QyDbDwgFiler(const QyDbDwgFiler&) = delete;
  QyDbDwgFiler& operator=(const QyDbDwgFiler&) = delete;
  ~QyDbDwgFiler() override;

  virtual QyDb::FilerType filerType() const;
#ifdef KV_SERVER_FAMILY
  // The server interface: the entity file version (the version given at construction until it
  // is set otherwise) comes first, then the entity version, narrow.
  virtual QyDb::QyDbKvEntityFileVersion getEntityFileVersion() const {
    return m_imp->m_fileVersion;
  }
  virtual int16_t getEntityVersion() const { return static_cast<int16_t>(m_imp->m_version); }
  void setEntityFileVersion(QyDb::QyDbKvEntityFileVersion version) {
    m_imp->m_fileVersion = version;
  }
#else
  virtual QyDb::QyDbKvEntityVersion getEntityVersion() const { return m_imp->m_version; }
#endif
  virtual Qycore::ErrorStatus filerStatus() const { return Qycore::eOk; }
  // Positions count nodes behind the head: 0 is the head, k the k-th item. Methods: 0 from the
  // start, 1 from the cursor, 2 from the end; any other goes to 0. The target is clamped.
  virtual Qycore::ErrorStatus seek(int32_t offset, int method);
  // The number of items (not the cursor's position).
  virtual int32_t tell() const;
  // Whether nothing is left to read: no item after the cursor here; filers over other stores
  // answer for their store.
  virtual bool isEnd() const;
  // At most how many items are left to read, for checking a count read from the data before
  // it is trusted: the nodes behind the cursor here; a byte archive answers its bytes left, as
  // every item takes one at least.
  virtual int64_t itemsLeft() const;
  // Ends what is left to read, for a reader that found the data is not what it says: every
  // later read gives its default. Here the cursor goes onto the last item; a byte archive ends
  // its data and reports it through its status.
  virtual void endData();

  virtual Qycore::ErrorStatus readVector3d(QyGeVector3d* value);
  virtual Qycore::ErrorStatus writeVector3d(const QyGeVector3d& value);
  virtual Qycore::ErrorStatus readVector2d(QyGeVector2d* value);
  virtual Qycore::ErrorStatus writeVector2d(const QyGeVector2d& value);
  virtual Qycore::ErrorStatus readPoint3d(QyGePoint3d* value);
  virtual Qycore::ErrorStatus writePoint3d(const QyGePoint3d& value);
  // Keeps only the low 16 bits; readInt widens them with their sign.
  virtual Qycore::ErrorStatus readInt(int* value);
  virtual Qycore::ErrorStatus writeInt(int value);
  virtual Qycore::ErrorStatus readLong(int32_t* value);
  virtual Qycore::ErrorStatus writeLong(int32_t value);
  virtual Qycore::ErrorStatus readObjectId(QyDbObjectId* value);
  virtual Qycore::ErrorStatus writeObjectId(const QyDbObjectId& value);
  virtual Qycore::ErrorStatus readHardOwnershipId(QyDbHardOwnershipId* value);
  virtual Qycore::ErrorStatus writeHardOwnershipId(const QyDbHardOwnershipId& value);
  virtual Qycore::ErrorStatus readSoftOwnershipId(QyDbSoftOwnershipId* value);
  virtual Qycore::ErrorStatus writeSoftOwnershipId(const QyDbSoftOwnershipId& value);
  virtual Qycore::ErrorStatus readHardPointerId(QyDbHardPointerId* value);
  virtual Qycore::ErrorStatus writeHardPointerId(const QyDbHardPointerId& value);
  virtual Qycore::ErrorStatus readSoftPointerId(QyDbSoftPointerId* value);
  virtual Qycore::ErrorStatus writeSoftPointerId(const QyDbSoftPointerId& value);
  virtual Qycore::ErrorStatus readColor(QyCmColor& value);
  virtual Qycore::ErrorStatus writeColor(const QyCmColor& value);
  virtual Qycore::ErrorStatus readDouble(double* value);
  virtual Qycore::ErrorStatus writeDouble(double value);
  // The node's own text, valid while the filer lives; untouched on a mismatch.
  virtual Qycore::ErrorStatus readString(const TCHAR*& value);
  // A new C-heap copy that the caller frees (an empty one on a mismatch).
  virtual Qycore::ErrorStatus readString(TCHAR** value);
  virtual Qycore::ErrorStatus writeString(const TCHAR* value);
#ifdef KV_SERVER_FAMILY
  // Texts of any length, filed as the same string items as the texts above; a read without a
  // string item gives the empty text.
  virtual Qycore::ErrorStatus readBigString(KvStringA& value) {
    const char* text = nullptr;
    readString(text);
    value = KvStringA(text);
    return Qycore::eOk;
  }
  virtual Qycore::ErrorStatus writeBigString(const KvStringA& value) {
    return writeString(value.c_str());
  }
#endif
  virtual Qycore::ErrorStatus readScale3d(QyGeScale3d* value);
  virtual Qycore::ErrorStatus writeScale3d(const QyGeScale3d& value);
  virtual Qycore::ErrorStatus readPoint2d(QyGePoint2d* value);
  virtual Qycore::ErrorStatus writePoint2d(const QyGePoint2d& value);
  virtual Qycore::ErrorStatus readInt32(int32_t* value);
  virtual Qycore::ErrorStatus writeInt32(int32_t value);
  virtual Qycore::ErrorStatus readInt16(int16_t* value);
  virtual Qycore::ErrorStatus writeInt16(int16_t value);
  virtual Qycore::ErrorStatus readUInt32(uint32_t* value);
  virtual Qycore::ErrorStatus writeUInt32(uint32_t value);
  virtual Qycore::ErrorStatus readUInt16(uint16_t* value);
  virtual Qycore::ErrorStatus writeUInt16(uint16_t value);
  virtual Qycore::ErrorStatus readUInt8(uint8_t* value);
  virtual Qycore::ErrorStatus writeUInt8(uint8_t value);
  virtual Qycore::ErrorStatus readBoolean(bool* value);
  virtual Qycore::ErrorStatus writeBoolean(bool value);
  virtual Qycore::ErrorStatus readBool(bool* value);
  virtual Qycore::ErrorStatus writeBool(bool value);
  // A new malloc copy of the bytes that the caller frees (null for length 0).
  virtual Qycore::ErrorStatus readBChunk(qds_binary* value);
  virtual Qycore::ErrorStatus writeBChunk(const qds_binary& value);
#ifdef KV_SERVER_FAMILY
  // The rest of the server interface. Floats and reals go as doubles, 8-bit values as 16-bit
  // items; 64-bit integers have an item type of their own (KvRb::kInt64), so that the walks
  // over ids (replacing, deep clone, owned objects) never take a count or a handle for an id.
  virtual Qycore::ErrorStatus readFloat(float* value);
  virtual Qycore::ErrorStatus writeFloat(float value);
  virtual Qycore::ErrorStatus readReal(double* value);
  virtual Qycore::ErrorStatus writeReal(double value);
  virtual Qycore::ErrorStatus readInt64(int64_t* value);
  virtual Qycore::ErrorStatus writeInt64(int64_t value);
  virtual Qycore::ErrorStatus readUInt64(uint64_t* value);
  virtual Qycore::ErrorStatus writeUInt64(uint64_t value);
  virtual Qycore::ErrorStatus readInt8(int8_t* value);
  virtual Qycore::ErrorStatus writeInt8(int8_t value);
  virtual Qycore::ErrorStatus read3dPoint3d(QyGePoint3d* value) { return readPoint3d(value); }
  virtual Qycore::ErrorStatus write3dPoint3d(const QyGePoint3d& value) {
    return writePoint3d(value);
  }
  // A string item's text, the empty text when the next item is none.
  virtual Qycore::ErrorStatus readString(KvStringA& value) { return readBigString(value); }
  virtual Qycore::ErrorStatus writeString(const KvStringA& value) {
    return writeString(value.c_str());
  }
  // Extended data as items: a start item, per application a name item and copies of its
  // nodes, an end item. Reading empties the map first; an application without nodes is not
  // put in; data that does not start with the start item leave the map empty and the cursor
  // where it was.
  virtual Qycore::ErrorStatus writeXdata(const std::map<CString, resbuf*>& map);
  virtual Qycore::ErrorStatus readXdata(std::map<CString, resbuf*>& map);
#endif

  // Forwarders to the virtual operation of the argument's type.
  Qycore::ErrorStatus readItem(QyGeVector3d* v) { return readVector3d(v); }
  Qycore::ErrorStatus writeItem(const QyGeVector3d& v) { return writeVector3d(v); }
  Qycore::ErrorStatus readItem(QyGeVector2d* v) { return readVector2d(v); }
  Qycore::ErrorStatus writeItem(const QyGeVector2d& v) { return writeVector2d(v); }
  Qycore::ErrorStatus readItem(QyGePoint3d* v) { return readPoint3d(v); }
  Qycore::ErrorStatus writeItem(const QyGePoint3d& v) { return writePoint3d(v); }
  Qycore::ErrorStatus readItem(QyGePoint2d* v) { return readPoint2d(v); }
  Qycore::ErrorStatus writeItem(const QyGePoint2d& v) { return writePoint2d(v); }
  Qycore::ErrorStatus readItem(QyGeScale3d* v) { return readScale3d(v); }
  Qycore::ErrorStatus writeItem(const QyGeScale3d& v) { return writeScale3d(v); }
  Qycore::ErrorStatus readItem(QyDbObjectId* v) { return readObjectId(v); }
  Qycore::ErrorStatus writeItem(const QyDbObjectId& v) { return writeObjectId(v); }
  Qycore::ErrorStatus readItem(QyDbHardOwnershipId* v) { return readHardOwnershipId(v); }
  Qycore::ErrorStatus writeItem(const QyDbHardOwnershipId& v) { return writeHardOwnershipId(v); }
  Qycore::ErrorStatus readItem(QyDbSoftOwnershipId* v) { return readSoftOwnershipId(v); }
  Qycore::ErrorStatus writeItem(const QyDbSoftOwnershipId& v) { return writeSoftOwnershipId(v); }
  Qycore::ErrorStatus readItem(QyDbHardPointerId* v) { return readHardPointerId(v); }
  Qycore::ErrorStatus writeItem(const QyDbHardPointerId& v) { return writeHardPointerId(v); }
  Qycore::ErrorStatus readItem(QyDbSoftPointerId* v) { return readSoftPointerId(v); }
  Qycore::ErrorStatus writeItem(const QyDbSoftPointerId& v) { return writeSoftPointerId(v); }
  Qycore::ErrorStatus readItem(QyCmColor* v) { return readColor(*v); }
  Qycore::ErrorStatus writeItem(const QyCmColor& v) { return writeColor(v); }
  Qycore::ErrorStatus readItem(int* v) { return readInt(v); }
  Qycore::ErrorStatus writeItem(int v) { return writeInt(v); }
  Qycore::ErrorStatus readItem(double* v) { return readDouble(v); }
  Qycore::ErrorStatus writeItem(double v) { return writeDouble(v); }
  Qycore::ErrorStatus readItem(TCHAR** v) { return readString(v); }
  Qycore::ErrorStatus writeItem(const TCHAR* v) { return writeString(v); }
  Qycore::ErrorStatus readItem(short* v) { return readInt16(v); }
  Qycore::ErrorStatus writeItem(short v) { return writeInt16(v); }
  Qycore::ErrorStatus readItem(bool* v) { return readBool(v); }
  Qycore::ErrorStatus writeItem(bool v) { return writeBool(v); }

  // The item kind of a group code in the extended-data layout: 10 names (no value), 11
  // string, 12 point, 13 real, 14 short, 15 long, 16 id (no value), 17 binary, 0 nothing.
  static int DXFToType(int groupCode);
  // Files an extended-data map (name -> chain), item by item through the virtual operations.
  // Counts are filed 32 bits wide, so maps and chains of any size come back whole.
  Qycore::ErrorStatus writeXdataTempToFile(const std::map<CString, resbuf*>& map);
  // Reads such a map; existing names keep their chains, empty chains are not inserted.
  Qycore::ErrorStatus readXdataTempToFile(std::map<CString, resbuf*>& map);

  QyDbDwgFilerImp* imp() const { return m_imp; }
  // The first item (the chain stays the filer's).
  resbuf* firstItem() const { return m_imp->head.rbnext; }
  // Takes the chain out of the filer, which is empty afterwards with its cursors on the head.
  resbuf* TakeItems();
  // Rewinds both cursors to the head.
  void Rewind();

 protected:
  // The node behind the cursor when it has the code (it becomes the cursor), else null.
  resbuf* NextOf(int restype);
  // A new zeroed node linked behind the cursor, which moves onto it.
  resbuf* Append(int restype);

 private:
  QyDbDwgFilerImp* m_imp;
};

namespace Kv {
// Reads the filer's next text into `value` through the virtual `readString`. A filer that has
// no text there leaves `value` as it was, or empties it with `emptyWhenNone`.
void ReadFilerText(QyDbDwgFiler* filer, CString& value, bool emptyWhenNone);
// Reads the filer's next flag into `value`; false where the filer has none there.
void ReadFilerFlag(QyDbDwgFiler* filer, bool& value);
// Reads the filer's next integer into `value`, which keeps what it held where the filer has
// none there.
void ReadFilerInt(QyDbDwgFiler* filer, int32_t& value);
// A flag filed as an integer: written 0 or 1, read true only for 1 (false where the filer has
// no integer there).
void WriteFilerIntFlag(QyDbDwgFiler* filer, bool value);
void ReadFilerIntFlag(QyDbDwgFiler* filer, bool& value);
// Whether `count`, read from the filer, may be followed by as many items: not negative and not
// more than the filer has left. A count beyond that comes from data this process did not
// write, and a reader that looped over it would run for as long as the count says: the
// filer's data is ended then (endData).
bool FiledCountFits(QyDbDwgFiler* filer, int64_t count);
}  // namespace Kv
