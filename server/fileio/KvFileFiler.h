#pragma once
// The filers of the container. KvFileFiler turns every filer call of an object's field writer
// and reader into the container's primitive encodings on the module's current stream;
// KvStatisticsFiler counts the bytes the same calls would take and collects the ids they name,
// writing nothing.
#include <cstdint>
#include <map>
#include <vector>

#include "cadapi/runtime/QyDbDwgFilerAdapter.h"

class KvStream;
class KvFileObject;
class KvFileWrite;
class KvFileRead;
class QyDbDatabase;

class KvFileFiler : public QyDbDwgFilerAdapter {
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

  // The point kind drops z in a two-dimensional file.
  Qycore::ErrorStatus readPoint3d(QyGePoint3d* value) override;
  Qycore::ErrorStatus writePoint3d(const QyGePoint3d& value) override;
  // The text stays in one module-wide buffer until the next read of this form.
  Qycore::ErrorStatus readString(const char*& value) override;
  Qycore::ErrorStatus readString(char** value) override;
  Qycore::ErrorStatus readString(KvStringA& value) override;
  // A text over 32767 bytes, which the int16 count cannot carry, takes the long form
  // (KvFileFormat.h).
  Qycore::ErrorStatus writeString(const char* value) override;
  using QyDbDwgFilerAdapter::writeString;
  // kBadLength for a count beyond the bytes left or beyond what a chunk holds.
  Qycore::ErrorStatus readBChunk(qds_binary* value) override;
  Qycore::ErrorStatus writeBChunk(const qds_binary& value) override;
  // Extended data maps are not part of the container's records: nothing is written or read
  // (the adapter's default).

 protected:
  // Reals are the stream's: floats in a file of single reals, doubles otherwise.
  Qycore::ErrorStatus readReals(double* values, int count) override;
  Qycore::ErrorStatus writeReals(const double* values, int count) override;
  // Integers, floats and doubles: little-endian of their width.
  Qycore::ErrorStatus readFixed(void* value, Fixed type) override;
  Qycore::ErrorStatus writeFixed(const void* value, Fixed type) override;
  // One byte, read as true when it is not 0.
  Qycore::ErrorStatus readFlag(bool* value) override;
  Qycore::ErrorStatus writeFlag(bool value) override;
  // Every kind of id as the stream's file id.
  Qycore::ErrorStatus readId(QyDbObjectId* value, IdKind kind) override;
  Qycore::ErrorStatus writeId(const QyDbObjectId& value, IdKind kind) override;

 private:
  Qycore::ErrorStatus readBytes(void* data, uint32_t count);
  Qycore::ErrorStatus writeBytes(const void* data, uint32_t count);
  Qycore::ErrorStatus readRealValue(double* value);
  Qycore::ErrorStatus writeRealValue(double value);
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

class KvStatisticsFiler : public QyDbDwgFilerAdapter {
 public:
  KvStatisticsFiler(QyDb::QyDbKvEntityFileVersion fileVersion,
                    QyDb::QyDbKvEntityVersion entityVersion);

  // Bytes that the calls so far would take in the container.
  uint32_t count() const { return static_cast<uint32_t>(m_count); }
  // False when the count passed what uint32 holds.
  bool countFits() const { return m_count <= UINT32_MAX; }
  // The ids written that are not null, in writing order.
  const std::vector<QyDbObjectId>& ids() const { return m_ids; }

  // Every read counts as its write would and leaves the value as it was.
  Qycore::ErrorStatus readPoint3d(QyGePoint3d* value) override;
  Qycore::ErrorStatus writePoint3d(const QyGePoint3d& value) override;
  Qycore::ErrorStatus readColor(QyCmColor& value) override;
  Qycore::ErrorStatus readString(const char*& value) override;
  Qycore::ErrorStatus readString(char** value) override;
  Qycore::ErrorStatus writeString(const char* value) override;
  using QyDbDwgFilerAdapter::readString;
  using QyDbDwgFilerAdapter::writeString;
  Qycore::ErrorStatus readBChunk(qds_binary* value) override;
  Qycore::ErrorStatus writeBChunk(const qds_binary& value) override;

 protected:
  Qycore::ErrorStatus readReals(double* values, int count) override;
  Qycore::ErrorStatus writeReals(const double* values, int count) override;
  Qycore::ErrorStatus readFixed(void* value, Fixed type) override;
  Qycore::ErrorStatus writeFixed(const void* value, Fixed type) override;
  Qycore::ErrorStatus readFlag(bool* value) override;
  Qycore::ErrorStatus writeFlag(bool value) override;
  Qycore::ErrorStatus readId(QyDbObjectId* value, IdKind kind) override;
  Qycore::ErrorStatus writeId(const QyDbObjectId& value, IdKind kind) override;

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
};
