#pragma once
// Filers for one road each: copy, undo and deep clone (the in-memory chain with a class of its
// own), id replacement, custom-entity data with ids turned into handle texts and back, and the
// archive filer that sends every item into a byte archive instead of the chain. Also the
// memory-block byte archive and a scoped direct read of an object.
#include <cstring>
#include <map>
#include <memory>
#include <unordered_set>

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbDwgFilerAdapter.h"
#ifdef KV_SERVER_FAMILY
#include "cadapi/runtime/QyDbDwgFilerImplement.h"
#endif

class QyDbDatabase;
class QyDbObject;
class KvIdListDirectReadObject;

// The road filers' base: in the server family its concrete chain filer, whose whole-chain
// hand-over and id walks they inherit; in the desktop family the chain filer itself. Either way
// they file at the current entity version, with that as the server's entity file version.
#ifdef KV_SERVER_FAMILY
class QyDbRoadFilerBase : public QyDbDwgFilerImplement {
 protected:
  QyDbRoadFilerBase(QyDb::FilerType type, QyDb::QyDbKvEntityVersion version)
      : QyDbDwgFilerImplement(type, static_cast<QyDb::QyDbKvEntityFileVersion>(version), version) {}
};
#else
class QyDbRoadFilerBase : public QyDbDwgFiler {
 protected:
  QyDbRoadFilerBase(QyDb::FilerType type, QyDb::QyDbKvEntityVersion version)
      : QyDbDwgFiler(type, version) {}
};
#endif

class QyDbDwgCopyFiler : public QyDbRoadFilerBase {
  QYRX_DECLARE_MEMBERS(QyDbDwgCopyFiler)
 public:
  QyDbDwgCopyFiler() : QyDbRoadFilerBase(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion) {}
};

class QyDbUndoFiler : public QyDbRoadFilerBase {
  QYRX_DECLARE_MEMBERS(QyDbUndoFiler)
 public:
  QyDbUndoFiler() : QyDbRoadFilerBase(QyDb::kUndoFiler, QyDb::kCurrentEntityVersion) {}
};

class QyDbDeepCloneFiler : public QyDbRoadFilerBase {
  QYRX_DECLARE_MEMBERS(QyDbDeepCloneFiler)
 public:
  QyDbDeepCloneFiler() : QyDbRoadFilerBase(QyDb::kDeepCloneFiler, QyDb::kCurrentEntityVersion) {}
  // The next id item (any kind) behind the clone cursor, which moves onto it; false at the
  // end. Independent of the read cursor.
  virtual bool getNextDeepCloneObject(QyDbObjectId& id);
};

class KvFileRelpaceIdFilter : public QyDbRoadFilerBase {
  QYRX_DECLARE_MEMBERS(KvFileRelpaceIdFilter)
 public:
  explicit KvFileRelpaceIdFilter(QyDb::QyDbKvEntityVersion version)
      : QyDbRoadFilerBase(QyDb::kFileFiler, version) {}
  // Gives the id items, in order, the ids of the array. True exactly when the numbers match;
  // an empty array changes nothing.
  bool replaceId(const QyDbObjectIdArray& ids);
};

// The custom-entity road: the object's items with every id turned into a handle text (and
// back when the drawing is read).
class KvDrawCustomEntityFiler : public QyDbDwgFiler {
 public:
  KvDrawCustomEntityFiler() : QyDbDwgFiler(QyDb::kCustomEntityFiler, QyDb::kCurrentEntityVersion) {}
  QyRxClass* isA() const override { return QyDbDwgFiler::desc(); }

  // The first item; the chain stays the filer's.
  resbuf* GetData() const { return firstItem(); }
  // eEndOfFile once a read found the list used up: the data a drawing carries for a plug-in's
  // entity may hold fewer items than the entity reads, and a reader that checks sees it.
  Qycore::ErrorStatus filerStatus() const override {
    return imp()->ranOut ? Qycore::eEndOfFile : Qycore::eOk;
  }
  // Takes the chain over (the caller's pointer becomes null) and rewinds.
  void SetData(resbuf*& data);
  // Every id item becomes a text item: its kind's prefix and the object's handle in
  // hexadecimal; the prefix alone when the id names no live object.
  void RelpaceIdToHandle();
  // Every text item that starts with a prefix becomes an id item of that kind: the handle,
  // mapped through `handleMap` when it is a key there, looked up in the database.
  void RelpaceHandleToId(QyDbDatabase* database, const std::map<QyDbHandle, QyDbHandle>* handleMap);

  static const TCHAR* const kKvDrawHandleRTId;
  static const TCHAR* const kKvDrawHandleRTHardOwnershipId;
  static const TCHAR* const kKvDrawHandleRTSoftOwnershipId;
  static const TCHAR* const kKvDrawHandleRTHardPointerId;
  static const TCHAR* const kKvDrawHandleRTSoftPointerId;
};

// A byte archive: fixed-size values as their bytes, little-endian; a string as a 4-byte count
// of UTF-16 units followed, when the count is above 0, by the units and a 2-byte zero; a
// binary chunk as a 4-byte length followed by the bytes.
class KvDataArchiveBase {
 public:
  virtual ~KvDataArchiveBase() = default;
  virtual bool isEnd() const = 0;
  // The bytes still to read, as far as the archive knows.
  virtual int64_t bytesLeft() const { return isEnd() ? 0 : INT64_MAX; }
  // Whether a read asked for more than was left (the data was cut short).
  virtual bool ranShort() const { return false; }
  // Ends the data as a read past its end would.
  virtual void endData() {}
  // Ids: an id goes into the archive as its record's address, which means something only in
  // this process and only when it came from an id. An archive notes the ids written into it;
  // one read back answers whether a value is such an id (none is, by default).
  virtual void noteId(int64_t) {}
  virtual bool knowsId(int64_t) const { return false; }
  virtual void writeLong(int32_t v) = 0;
  virtual void readLong(int32_t* v) = 0;
  virtual void writeDouble(double v) = 0;
  virtual void readDouble(double* v) = 0;
  virtual void writeInt(int32_t v) = 0;
  virtual void readInt(int32_t* v) = 0;
  virtual void writeChar(char v) = 0;
  virtual void readChar(char* v) = 0;
  virtual void writeShort(short v) = 0;
  virtual void readShort(short* v) = 0;
  virtual void writeString(const CString& v) = 0;
  virtual void readString(CString& v) = 0;
  virtual void writeInt16(int16_t v) = 0;
  virtual void readInt16(int16_t* v) = 0;
  virtual void writeUInt32(uint32_t v) = 0;
  virtual void readUInt32(uint32_t* v) = 0;
  virtual void writeUInt16(uint16_t v) = 0;
  virtual void readUInt16(uint16_t* v) = 0;
  virtual void writeUInt8(uint8_t v) = 0;
  virtual void readUInt8(uint8_t* v) = 0;
  virtual void readBChunk(qds_binary* v) = 0;
  virtual void writeBChunk(const qds_binary& v) = 0;
  virtual void readInt64(int64_t* v) = 0;
  virtual void writeInt64(const int64_t* v) = 0;
};

// An archive in one pool block. Set up once for writing or for reading and never switched. A
// read that the rest of the data cannot satisfy gives zeros (an empty text, no chunk) and ends
// the data, and the archive has run short from then on.
class CKvDataMemBlockArchive : public KvDataArchiveBase {
 public:
  CKvDataMemBlockArchive() = default;
  CKvDataMemBlockArchive(const CKvDataMemBlockArchive&) = delete;
  CKvDataMemBlockArchive& operator=(const CKvDataMemBlockArchive&) = delete;
  ~CKvDataMemBlockArchive() override;

  // Writing: no block, minimum growth 20.
  void SetUpForWriting(int32_t minimumGrowth = 20);
  // Reading a copy of n bytes. Bytes from elsewhere carry no ids: every id in them reads as
  // the null id.
  void SetUpForReading(const void* bytes, int32_t n);
  // Reading a copy of what `written` holds, together with the ids written into it.
  void SetUpForReading(const CKvDataMemBlockArchive& written);

  const unsigned char* data() const { return m_block; }
  int32_t usedLength() const { return m_used; }
  int32_t blockSize() const { return m_size; }

  bool isEnd() const override { return m_mode != kReading || m_readPosition >= m_used; }
  int64_t bytesLeft() const override { return isEnd() ? 0 : m_used - m_readPosition; }
  bool ranShort() const override { return m_short; }
  void endData() override {
    if (m_mode == kReading) EndShort();
  }
  void noteId(int64_t value) override;
  bool knowsId(int64_t value) const override;
  void writeLong(int32_t v) override { Put(&v, 4); }
  void readLong(int32_t* v) override { Take(v, 4); }
  void writeDouble(double v) override { Put(&v, 8); }
  void readDouble(double* v) override { Take(v, 8); }
  void writeInt(int32_t v) override { Put(&v, 4); }
  void readInt(int32_t* v) override { Take(v, 4); }
  void writeChar(char v) override { Put(&v, 1); }
  void readChar(char* v) override { Take(v, 1); }
  void writeShort(short v) override { Put(&v, 2); }
  void readShort(short* v) override { Take(v, 2); }
  void writeString(const CString& v) override;
  void readString(CString& v) override;
  void writeInt16(int16_t v) override { Put(&v, 2); }
  void readInt16(int16_t* v) override { Take(v, 2); }
  void writeUInt32(uint32_t v) override { Put(&v, 4); }
  void readUInt32(uint32_t* v) override { Take(v, 4); }
  void writeUInt16(uint16_t v) override { Put(&v, 2); }
  void readUInt16(uint16_t* v) override { Take(v, 2); }
  void writeUInt8(uint8_t v) override { Put(&v, 1); }
  void readUInt8(uint8_t* v) override { Take(v, 1); }
  void readBChunk(qds_binary* v) override;
  void writeBChunk(const qds_binary& v) override;
  void readInt64(int64_t* v) override { Take(v, 8); }
  void writeInt64(const int64_t* v) override { Put(v, 8); }

 private:
  enum Mode : int32_t { kReading = 0, kWriting = 1 };
  // Writers file one small value per call, so the write that fits the block is kept inline.
  void Put(const void* bytes, int32_t n) {
    if (m_mode == kWriting && n > 0 && n <= m_size - m_used) {
      std::memcpy(m_block + m_used, bytes, static_cast<size_t>(n));
      m_used += n;
      return;
    }
    PutGrowing(bytes, n);
  }
  // A write that needs a larger block first (or is no write: another mode, 0 bytes).
  void PutGrowing(const void* bytes, int32_t n);
  // The next n bytes, or zeros (and no advance) when fewer remain or the mode is not reading.
  void Take(void* bytes, int32_t n);
  // Ends the data: every later read gives zeros.
  void EndShort();

  unsigned char* m_block = nullptr;
  int32_t m_size = 0;
  int32_t m_used = 0;
  int32_t m_minimumGrowth = 20;
  int32_t m_readPosition = 0;
  int32_t m_mode = kWriting;
  bool m_short = false;
  // The ids written (shared with the archives set up to read them back).
  std::shared_ptr<std::unordered_set<int64_t>> m_ids;
};

// Every item goes to the archive as plain values, without type codes. An id comes back as
// the id only when the archive knows it as one written by this process; any other value reads
// as the null id, so that bytes from outside never become a record address. Its status turns to
// eInvalidInput once a read has run past the end of the archive's data, so that a reader that
// ends with the filer's status reports data cut short.
class KvDataArchiveFiler : public QyDbDwgFilerAdapter {
 public:
  explicit KvDataArchiveFiler(KvDataArchiveBase* archive)
      : QyDbDwgFilerAdapter(QyDb::kArchiveFiler, QyDb::kCurrentEntityVersion), m_archive(archive) {}
  QyRxClass* isA() const override { return QyDbDwgFiler::desc(); }

  // Valid until the next such read by any archive filer.
  Qycore::ErrorStatus readString(const TCHAR*& v) override;
  Qycore::ErrorStatus readString(TCHAR** v) override;
  Qycore::ErrorStatus writeString(const TCHAR* v) override;
  using QyDbDwgFilerAdapter::readString;
  using QyDbDwgFilerAdapter::writeString;
  Qycore::ErrorStatus readBChunk(qds_binary* v) override;
  Qycore::ErrorStatus writeBChunk(const qds_binary& v) override;
#ifdef KV_SERVER_FAMILY
  // The server's reals and extended data are not the archive's: they stay items of the chain.
  Qycore::ErrorStatus readReal(double* v) override { return QyDbDwgFiler::readReal(v); }
  Qycore::ErrorStatus writeReal(double v) override { return QyDbDwgFiler::writeReal(v); }
  Qycore::ErrorStatus writeXdata(const std::map<CString, resbuf*>& map) override {
    return QyDbDwgFiler::writeXdata(map);
  }
  Qycore::ErrorStatus readXdata(std::map<CString, resbuf*>& map) override {
    return QyDbDwgFiler::readXdata(map);
  }
#endif
  bool isEnd() const override { return m_archive->isEnd(); }
  int64_t itemsLeft() const override { return m_archive->bytesLeft(); }
  void endData() override { m_archive->endData(); }
  Qycore::ErrorStatus filerStatus() const override {
    return m_archive->ranShort() ? Qycore::eInvalidInput : Qycore::eOk;
  }

 protected:
  // Reals as doubles.
  Qycore::ErrorStatus readReals(double* values, int count) override;
  Qycore::ErrorStatus writeReals(const double* values, int count) override;
  // Each value through the archive's operation of its type; flags as integers 0 and 1. The
  // server's 8-bit and 64-bit integers stay items of the chain, and its floats are doubles.
  Qycore::ErrorStatus readFixed(void* value, Fixed type) override;
  Qycore::ErrorStatus writeFixed(const void* value, Fixed type) override;
  Qycore::ErrorStatus readFlag(bool* value) override;
  Qycore::ErrorStatus writeFlag(bool value) override;
  Qycore::ErrorStatus readId(QyDbObjectId* value, IdKind kind) override;
  Qycore::ErrorStatus writeId(const QyDbObjectId& value, IdKind kind) override;

 private:
  KvDataArchiveBase* m_archive;
};

// Scoped read access to an object by id without the open protocol.
class QyDbDirectRead {
 public:
  explicit QyDbDirectRead(const QyDbObjectId& id);
  QyDbDirectRead(const QyDbDirectRead&) = delete;
  QyDbDirectRead& operator=(const QyDbDirectRead&) = delete;
  virtual ~QyDbDirectRead();
  QyDbObject* GetObjectW() const;
  void Close();

 private:
  KvIdListDirectReadObject* m_read;
};
