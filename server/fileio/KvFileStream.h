#pragma once
// The buffered byte streams under the container's inner object stream. A writing stream checks
// every write of its file, and its flush and close, so that a full disk is a failed save and
// never a short file reported as written; a reading stream knows how many bytes are left, so
// that a count or length read from the file can be checked before anything is allocated for it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/runtime/QyDbTypes.h"

class KvFileStreamFile;
struct KvFileEndBlock;

class KvStream {
 public:
  KvStream(bool wideIds, bool singleReals, bool flatPoints);
  virtual ~KvStream();
  KvStream(const KvStream&) = delete;
  KvStream& operator=(const KvStream&) = delete;

  virtual Qycore::ErrorStatus write(const void* data, uint32_t count) = 0;
  virtual Qycore::ErrorStatus read(void* data, uint32_t count) = 0;
  // Origins: 0 from the start, 1 from the current position, 2 from the end.
  virtual bool seek(int64_t offset, int origin) = 0;
  virtual uint32_t tell() const = 0;
  virtual bool isOpen() const = 0;
  // Bytes that a read may still deliver (0 for a writing stream).
  virtual uint64_t bytesLeft() const { return 0; }
  // Marks a writing stream failed with `status`: an item was refused, and the bytes around it
  // no longer make a file. Reading streams ignore it.
  virtual void refuse(Qycore::ErrorStatus /*status*/) {}

  // The id codec of the stream's id width: 8 bytes, or 4 (the low 32 bits, sign-extended on
  // reading). A failed read gives 0 and 360.
  Qycore::ErrorStatus readId(int64_t* value);
  Qycore::ErrorStatus writeId(int64_t value);

  bool wideIds() const { return m_wideIds; }
  bool singleReals() const { return m_singleReals; }
  bool flatPoints() const { return m_flatPoints; }
  // The three flags from, and as, the head record's bits 3 to 5.
  void setFlags(uint8_t headFlags);
  uint8_t flagBits() const;

 private:
  bool m_wideIds;
  bool m_singleReals;
  bool m_flatPoints;
};

class KvFileWriteStream : public KvStream {
 public:
  static constexpr uint32_t kStartCapacity = 10240;

  KvFileWriteStream(bool wideIds = true, bool singleReals = false, bool flatPoints = false);
  ~KvFileWriteStream() override;

  // Creates or replaces the file at `path` (binary).
  bool open(const std::string& path);
  // Creates a new file at `path`, readable and writable by its owner only (0600), failing when
  // any file or link of that name exists.
  bool openExclusive(const std::string& path);

  // Buffers the bytes. 0, or the status of the first failure, which every later write repeats:
  // kWriteFailed for a failed file write, kCountTooLarge when the total would pass what uint32
  // positions address; 3 without a file.
  Qycore::ErrorStatus write(const void* data, uint32_t count) override;
  Qycore::ErrorStatus read(void* data, uint32_t count) override;
  bool seek(int64_t offset, int origin) override;
  // Bytes accepted so far.
  uint32_t tell() const override { return m_total; }
  bool isOpen() const override { return m_file != nullptr; }
  void refuse(Qycore::ErrorStatus status) override { fail(status); }

  // Writes the waiting bytes, flushes the file to the disk and closes it: 0, or the first
  // failure of the whole stream (kWriteFailed when a write, the flush or the close failed). A
  // stream without a file answers its earlier status.
  Qycore::ErrorStatus close();
  // The first failure so far (0 for none).
  Qycore::ErrorStatus status() const { return m_status; }

  uint32_t buffered() const { return m_waiting; }
  uint32_t capacity() const { return m_capacity; }

 private:
  bool flushBuffer();
  void fail(Qycore::ErrorStatus status);

  std::unique_ptr<KvFileStreamFile> m_file;
  std::vector<uint8_t> m_buffer;
  uint32_t m_waiting = 0;
  uint32_t m_total = 0;
  uint32_t m_capacity = kStartCapacity;
  Qycore::ErrorStatus m_status = Qycore::eOk;
};

class KvFileReadStream : public KvStream {
 public:
  static constexpr uint32_t kStartCapacity = 10240;

  KvFileReadStream(bool wideIds = true, bool singleReals = false, bool flatPoints = false);
  ~KvFileReadStream() override;

  // Opens `path` for reading (binary) and fills the buffer; false when it cannot be opened or
  // is too long for uint32 positions.
  bool open(const std::string& path);
  void close();

  // 0; 360 when fewer than `count` bytes are left (nothing is then allocated or copied).
  Qycore::ErrorStatus read(void* data, uint32_t count) override;
  Qycore::ErrorStatus write(const void* data, uint32_t count) override;
  // False when the target lies before the start or past the end (the position stays).
  bool seek(int64_t offset, int origin) override;
  uint32_t tell() const override { return m_position; }
  bool isOpen() const override { return m_file != nullptr; }
  uint64_t bytesLeft() const override { return m_length - m_position; }
  uint32_t length() const { return m_length; }

  uint32_t capacity() const { return m_capacity; }

 private:
  void refill();

  std::unique_ptr<KvFileStreamFile> m_file;
  std::vector<uint8_t> m_buffer;
  uint32_t m_filled = 0;
  uint32_t m_cursor = 0;
  uint32_t m_position = 0;
  uint32_t m_length = 0;
  uint32_t m_capacity = kStartCapacity;
};

// The index of an inner stream: from its end block, a map from file ids to data lengths.
namespace KvFileIndex {
// Reads the end block and the index entries before it (the stream's id width decides their
// size) and seeks back to where the stream stood. False when the stream is shorter than an end
// block, the end text is wrong, or the entries would not fit in front of the end block; `map`
// and `end` are then left empty.
bool Locate(KvFileReadStream& stream, std::map<int64_t, uint32_t>& map, KvFileEndBlock& end);
}  // namespace KvFileIndex
