#pragma once
// The filers of the container. KvFileFiler turns every filer call of an object's field writer
// and reader into the container's primitive encodings on the module's current stream;
// KvStatisticsFiler counts the bytes the same calls would take and collects the ids they name,
// writing nothing.
#include <cstdint>
#include <map>
#include <vector>

#include "cadapi/runtime/QyDbDwgFiler.h"

class KvStream;
class KvFileObject;
class KvFileWrite;
class KvFileRead;
class QyDbDatabase;

class KvFileFiler : public QyDbDwgFiler {
 public:
  // `idList` collects the file ids read (a reader always gives one); with `setIdsFromFile` an
  // id read is set from its file id at once.
  KvFileFiler(KvFileObject* owner, QyDb::QyDbKvEntityVersion entityVersion,
              std::vector<int64_t>* idList = nullptr, bool setIdsFromFile = false);
  ~KvFileFiler() override;

  KvStream* stream() const { return m_stream; }
  KvFileObject* owner() const { return m_owner; }
  // Whether an id that is not 0 has been read.
  bool idSeen() const { return m_idSeen; }

  // Stream positions: the bytes a field reader consumed are the difference of two tells.
  Qycore::ErrorStatus seek(int32_t offset, int method) override;
  int32_t tell() const override;
  bool isEnd() const override;
  int64_t itemsLeft() const override;
  void endData() override;
  Qycore::ErrorStatus filerStatus() const override { return m_status; }

  Qycore::ErrorStatus readVector3d(QyGeVector3d* value) override;
  Qycore::ErrorStatus writeVector3d(const QyGeVector3d& value) override;
  Qycore::ErrorStatus readVector2d(QyGeVector2d* value) override;
  Qycore::ErrorStatus writeVector2d(const QyGeVector2d& value) override;
  Qycore::ErrorStatus readPoint3d(QyGePoint3d* value) override;
  Qycore::ErrorStatus writePoint3d(const QyGePoint3d& value) override;
  Qycore::ErrorStatus readInt(int* value) override;
  Qycore::ErrorStatus writeInt(int value) override;
  Qycore::ErrorStatus readLong(int32_t* value) override;
  Qycore::ErrorStatus writeLong(int32_t value) override;
  Qycore::ErrorStatus readObjectId(QyDbObjectId* value) override;
  Qycore::ErrorStatus writeObjectId(const QyDbObjectId& value) override;
  Qycore::ErrorStatus readHardOwnershipId(QyDbHardOwnershipId* value) override;
  Qycore::ErrorStatus writeHardOwnershipId(const QyDbHardOwnershipId& value) override;
  Qycore::ErrorStatus readSoftOwnershipId(QyDbSoftOwnershipId* value) override;
  Qycore::ErrorStatus writeSoftOwnershipId(const QyDbSoftOwnershipId& value) override;
  Qycore::ErrorStatus readHardPointerId(QyDbHardPointerId* value) override;
  Qycore::ErrorStatus writeHardPointerId(const QyDbHardPointerId& value) override;
  Qycore::ErrorStatus readSoftPointerId(QyDbSoftPointerId* value) override;
  Qycore::ErrorStatus writeSoftPointerId(const QyDbSoftPointerId& value) override;
  Qycore::ErrorStatus readColor(QyCmColor& value) override;
  Qycore::ErrorStatus writeColor(const QyCmColor& value) override;
  Qycore::ErrorStatus readDouble(double* value) override;
  Qycore::ErrorStatus writeDouble(double value) override;
  // The text stays in one module-wide buffer until the next read of this form.
  Qycore::ErrorStatus readString(const char*& value) override;
  Qycore::ErrorStatus readString(char** value) override;
  Qycore::ErrorStatus readString(KvStringA& value) override;
  // A text over 32767 bytes, which the int16 count cannot carry, takes the long form
  // (KvFileFormat.h).
  Qycore::ErrorStatus writeString(const char* value) override;
  Qycore::ErrorStatus writeString(const KvStringA& value) override;
  Qycore::ErrorStatus readScale3d(QyGeScale3d* value) override;
  Qycore::ErrorStatus writeScale3d(const QyGeScale3d& value) override;
  Qycore::ErrorStatus readPoint2d(QyGePoint2d* value) override;
  Qycore::ErrorStatus writePoint2d(const QyGePoint2d& value) override;
  Qycore::ErrorStatus readInt32(int32_t* value) override;
  Qycore::ErrorStatus writeInt32(int32_t value) override;
  Qycore::ErrorStatus readInt16(int16_t* value) override;
  Qycore::ErrorStatus writeInt16(int16_t value) override;
  Qycore::ErrorStatus readUInt32(uint32_t* value) override;
  Qycore::ErrorStatus writeUInt32(uint32_t value) override;
  Qycore::ErrorStatus readUInt16(uint16_t* value) override;
  Qycore::ErrorStatus writeUInt16(uint16_t value) override;
  Qycore::ErrorStatus readUInt8(uint8_t* value) override;
  Qycore::ErrorStatus writeUInt8(uint8_t value) override;
  Qycore::ErrorStatus readBoolean(bool* value) override;
  Qycore::ErrorStatus writeBoolean(bool value) override;
  Qycore::ErrorStatus readBool(bool* value) override;
  Qycore::ErrorStatus writeBool(bool value) override;
  // kBadLength for a count beyond the bytes left or beyond what a chunk holds.
  Qycore::ErrorStatus readBChunk(qds_binary* value) override;
  Qycore::ErrorStatus writeBChunk(const qds_binary& value) override;
  Qycore::ErrorStatus readFloat(float* value) override;
  Qycore::ErrorStatus writeFloat(float value) override;
  Qycore::ErrorStatus readReal(double* value) override;
  Qycore::ErrorStatus writeReal(double value) override;
  Qycore::ErrorStatus readInt64(int64_t* value) override;
  Qycore::ErrorStatus writeInt64(int64_t value) override;
  Qycore::ErrorStatus readUInt64(uint64_t* value) override;
  Qycore::ErrorStatus writeUInt64(uint64_t value) override;
  Qycore::ErrorStatus readInt8(int8_t* value) override;
  Qycore::ErrorStatus writeInt8(int8_t value) override;
  Qycore::ErrorStatus read3dPoint3d(QyGePoint3d* value) override;
  Qycore::ErrorStatus write3dPoint3d(const QyGePoint3d& value) override;
  // Extended data maps are not part of the container's records: nothing is written or read.
  Qycore::ErrorStatus writeXdata(const std::map<CString, resbuf*>& map) override;
  Qycore::ErrorStatus readXdata(std::map<CString, resbuf*>& map) override;

 private:
  Qycore::ErrorStatus readBytes(void* data, uint32_t count);
  Qycore::ErrorStatus writeBytes(const void* data, uint32_t count);
  Qycore::ErrorStatus readRealValue(double* value);
  Qycore::ErrorStatus writeRealValue(double value);
  Qycore::ErrorStatus readReals(double* values, int count);
  Qycore::ErrorStatus writeReals(const double* values, int count);
  Qycore::ErrorStatus readId(QyDbObjectId* value);
  Qycore::ErrorStatus writeId(const QyDbObjectId& value);
  // Reads a text's count and bytes into `text`.
  Qycore::ErrorStatus readText(std::string& text);
  // An item that cannot be written: the filer and its stream fail with `status`.
  Qycore::ErrorStatus refuse(Qycore::ErrorStatus status);

  KvFileObject* m_owner;
  KvStream* m_stream;
  KvFileWrite* m_writer;
  QyDbDatabase* m_database;
  std::vector<int64_t>* m_idList;
  bool m_idSeen = false;
  KvFileRead* m_reader;
  bool m_setIdsFromFile;
  Qycore::ErrorStatus m_status = Qycore::eOk;
};

class KvStatisticsFiler : public QyDbDwgFiler {
 public:
  KvStatisticsFiler(QyDb::QyDbKvEntityFileVersion fileVersion,
                    QyDb::QyDbKvEntityVersion entityVersion);

  // Bytes that the calls so far would take in the container.
  uint32_t count() const { return static_cast<uint32_t>(m_count); }
  // False when the count passed what uint32 holds.
  bool countFits() const { return m_count <= UINT32_MAX; }
  // The ids written that are not null, in writing order.
  const std::vector<QyDbObjectId>& ids() const { return m_ids; }

  Qycore::ErrorStatus readVector3d(QyGeVector3d* value) override;
  Qycore::ErrorStatus writeVector3d(const QyGeVector3d& value) override;
  Qycore::ErrorStatus readVector2d(QyGeVector2d* value) override;
  Qycore::ErrorStatus writeVector2d(const QyGeVector2d& value) override;
  Qycore::ErrorStatus readPoint3d(QyGePoint3d* value) override;
  Qycore::ErrorStatus writePoint3d(const QyGePoint3d& value) override;
  Qycore::ErrorStatus readInt(int* value) override;
  Qycore::ErrorStatus writeInt(int value) override;
  Qycore::ErrorStatus readLong(int32_t* value) override;
  Qycore::ErrorStatus writeLong(int32_t value) override;
  Qycore::ErrorStatus readObjectId(QyDbObjectId* value) override;
  Qycore::ErrorStatus writeObjectId(const QyDbObjectId& value) override;
  Qycore::ErrorStatus readHardOwnershipId(QyDbHardOwnershipId* value) override;
  Qycore::ErrorStatus writeHardOwnershipId(const QyDbHardOwnershipId& value) override;
  Qycore::ErrorStatus readSoftOwnershipId(QyDbSoftOwnershipId* value) override;
  Qycore::ErrorStatus writeSoftOwnershipId(const QyDbSoftOwnershipId& value) override;
  Qycore::ErrorStatus readHardPointerId(QyDbHardPointerId* value) override;
  Qycore::ErrorStatus writeHardPointerId(const QyDbHardPointerId& value) override;
  Qycore::ErrorStatus readSoftPointerId(QyDbSoftPointerId* value) override;
  Qycore::ErrorStatus writeSoftPointerId(const QyDbSoftPointerId& value) override;
  Qycore::ErrorStatus readColor(QyCmColor& value) override;
  Qycore::ErrorStatus writeColor(const QyCmColor& value) override;
  Qycore::ErrorStatus readDouble(double* value) override;
  Qycore::ErrorStatus writeDouble(double value) override;
  Qycore::ErrorStatus readString(const char*& value) override;
  Qycore::ErrorStatus readString(char** value) override;
  Qycore::ErrorStatus readString(KvStringA& value) override;
  Qycore::ErrorStatus writeString(const char* value) override;
  Qycore::ErrorStatus writeString(const KvStringA& value) override;
  Qycore::ErrorStatus readScale3d(QyGeScale3d* value) override;
  Qycore::ErrorStatus writeScale3d(const QyGeScale3d& value) override;
  Qycore::ErrorStatus readPoint2d(QyGePoint2d* value) override;
  Qycore::ErrorStatus writePoint2d(const QyGePoint2d& value) override;
  Qycore::ErrorStatus readInt32(int32_t* value) override;
  Qycore::ErrorStatus writeInt32(int32_t value) override;
  Qycore::ErrorStatus readInt16(int16_t* value) override;
  Qycore::ErrorStatus writeInt16(int16_t value) override;
  Qycore::ErrorStatus readUInt32(uint32_t* value) override;
  Qycore::ErrorStatus writeUInt32(uint32_t value) override;
  Qycore::ErrorStatus readUInt16(uint16_t* value) override;
  Qycore::ErrorStatus writeUInt16(uint16_t value) override;
  Qycore::ErrorStatus readUInt8(uint8_t* value) override;
  Qycore::ErrorStatus writeUInt8(uint8_t value) override;
  Qycore::ErrorStatus readBoolean(bool* value) override;
  Qycore::ErrorStatus writeBoolean(bool value) override;
  Qycore::ErrorStatus readBool(bool* value) override;
  Qycore::ErrorStatus writeBool(bool value) override;
  Qycore::ErrorStatus readBChunk(qds_binary* value) override;
  Qycore::ErrorStatus writeBChunk(const qds_binary& value) override;
  Qycore::ErrorStatus readFloat(float* value) override;
  Qycore::ErrorStatus writeFloat(float value) override;
  Qycore::ErrorStatus readReal(double* value) override;
  Qycore::ErrorStatus writeReal(double value) override;
  Qycore::ErrorStatus readInt64(int64_t* value) override;
  Qycore::ErrorStatus writeInt64(int64_t value) override;
  Qycore::ErrorStatus readUInt64(uint64_t* value) override;
  Qycore::ErrorStatus writeUInt64(uint64_t value) override;
  Qycore::ErrorStatus readInt8(int8_t* value) override;
  Qycore::ErrorStatus writeInt8(int8_t value) override;
  Qycore::ErrorStatus read3dPoint3d(QyGePoint3d* value) override;
  Qycore::ErrorStatus write3dPoint3d(const QyGePoint3d& value) override;
  Qycore::ErrorStatus writeXdata(const std::map<CString, resbuf*>& map) override;
  Qycore::ErrorStatus readXdata(std::map<CString, resbuf*>& map) override;

 private:
  Qycore::ErrorStatus add(uint64_t bytes) {
    m_count += bytes;
    return Qycore::eOk;
  }
  Qycore::ErrorStatus addId(const QyDbObjectId& id) {
    if (!id.isNull()) m_ids.push_back(id);
    return add(m_idWidth);
  }

  uint64_t m_count = 0;
  std::vector<QyDbObjectId> m_ids;
  uint32_t m_idWidth;
  uint32_t m_realWidth;
  uint32_t m_pointWidth;
  uint32_t m_threeRealWidth;
  uint32_t m_twoRealWidth;
};
