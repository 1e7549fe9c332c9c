/*
 * Carries the container's bytes between memory and a file through a buffer, so that small reads
 * and writes seldom reach the system. A writing stream collects bytes until its buffer is full,
 * keeps the first failure it meets and reports it from every later write and from close. A reading
 * stream refills its buffer as soon as the last held byte is taken, which makes an empty buffer
 * mean the end of the data. The base class holds three format flags, of which the id width decides
 * how ids and index entries are laid out. The index lookup at the end works on an open reading
 * stream and puts its position back when done.
 */
#include "server/fileio/KvFileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/win/WinPath.h"
#include "base/server/KvFile.h"
#include "server/fileio/KvFileFormat.h"

// The base file class with what the container needs beyond it: a stream taken over from a file
// created exclusively, a close that reports whether the bytes reached the disk, and a 64-bit
// length.
class KvFileStreamFile : public KvFile {
 public:
  // Takes over the stream: from here on this object closes it. A stream held before is closed
  // first, so it does not leak.
  void Adopt(FILE* stream) {
    Close();
    m_stream = stream;
    m_text = false;
  }
  // Each step stands on the left of its &&, so it runs even after an earlier one failed; above
  // all, fclose must always run or the descriptor leaks. fflush comes before fsync because fsync
  // only covers bytes the system already has.
  bool Finish() {
    if (m_stream == nullptr) return false;
    bool ok = std::fflush(m_stream) == 0 && !std::ferror(m_stream);
    ok = ::fsync(::fileno(m_stream)) == 0 && ok;
    ok = std::fclose(m_stream) == 0 && ok;
    m_stream = nullptr;
    return ok;
  }
  // The stream buffers itself: bytes handed to the file go to the system at once.
  void Unbuffered() {
    // setvbuf has to come before the first transfer on a stream, which is why the open functions
    // call this before anything is written.
    if (m_stream != nullptr) std::setvbuf(m_stream, nullptr, _IONBF, 0);
  }
  int64_t Length64() const {
    struct stat info;
    if (m_stream == nullptr || ::fstat(::fileno(m_stream), &info) != 0) return -1;
    return static_cast<int64_t>(info.st_size);
  }
};

// ---- KvStream

KvStream::KvStream(bool wideIds, bool singleReals, bool flatPoints)
    : m_wideIds(wideIds), m_singleReals(singleReals), m_flatPoints(flatPoints) {}

KvStream::~KvStream() = default;

Qycore::ErrorStatus KvStream::readId(int64_t* value) {
  *value = 0;
  uint8_t bytes[8];
  const uint32_t width = m_wideIds ? 8 : 4;
  if (read(bytes, width) != Qycore::eOk) return Qycore::eEndOfFile;
  *value = m_wideIds ? static_cast<int64_t>(KvFileFormat::GetU64(bytes))
                     : static_cast<int64_t>(static_cast<int32_t>(KvFileFormat::GetU32(bytes)));
  return Qycore::eOk;
}

Qycore::ErrorStatus KvStream::writeId(int64_t value) {
  uint8_t bytes[8];
  if (m_wideIds) {
    KvFileFormat::PutU64(bytes, static_cast<uint64_t>(value));
    return write(bytes, 8);
  }
  // The high half is dropped without an error: 0x100000005 is stored as 5. A stream with narrow
  // ids therefore suits only ids that fit 32 bits.
  KvFileFormat::PutU32(bytes, static_cast<uint32_t>(value));
  return write(bytes, 4);
}

// Replaces the flags given at construction. Ids are decoded by the width in force at the time of
// the call, so this has to run before the first id behind the head is read.
void KvStream::setFlags(uint8_t headFlags) {
  m_wideIds = (headFlags & KvFileFormat::kFlagWideIds) != 0;
  m_singleReals = (headFlags & KvFileFormat::kFlagSingleReals) != 0;
  m_flatPoints = (headFlags & KvFileFormat::kFlagFlatPoints) != 0;
}

uint8_t KvStream::flagBits() const {
  return static_cast<uint8_t>((m_wideIds ? KvFileFormat::kFlagWideIds : 0) |
                              (m_singleReals ? KvFileFormat::kFlagSingleReals : 0) |
                              (m_flatPoints ? KvFileFormat::kFlagFlatPoints : 0));
}

// ---- KvFileWriteStream

KvFileWriteStream::KvFileWriteStream(bool wideIds, bool singleReals, bool flatPoints)
    : KvStream(wideIds, singleReals, flatPoints) {}

// The result of close is lost here. A caller that needs to know whether the file is complete must
// call close itself first.
KvFileWriteStream::~KvFileWriteStream() { close(); }

bool KvFileWriteStream::open(const std::string& path) {
  close();
  auto file = std::make_unique<KvFileStreamFile>();
  if (!file->Open(path.c_str(), 0x9000)) return false;
  file->Unbuffered();
  m_file = std::move(file);
  m_buffer.assign(kStartCapacity, 0);
  m_capacity = kStartCapacity;
  m_waiting = m_total = 0;
  m_status = Qycore::eOk;
  return true;
}

bool KvFileWriteStream::openExclusive(const std::string& path) {
  close();
  // With O_CREAT, O_EXCL makes the existence check and the creation one step, so no other process
  // can slip a file in between. O_CLOEXEC keeps the descriptor out of programs started later.
  const int fd = ::open(WinNativePath(path.c_str()).c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // On success the stream owns the descriptor; on failure it still belongs to this function and is
  // closed by hand.
  FILE* stream = ::fdopen(fd, "wb");
  if (stream == nullptr) {
    ::close(fd);
    return false;
  }
  m_file = std::make_unique<KvFileStreamFile>();
  m_file->Adopt(stream);
  m_file->Unbuffered();
  m_buffer.assign(kStartCapacity, 0);
  m_capacity = kStartCapacity;
  m_waiting = m_total = 0;
  m_status = Qycore::eOk;
  return true;
}

// The first failure wins, because later ones are usually its consequences.
void KvFileWriteStream::fail(Qycore::ErrorStatus status) {
  if (m_status == Qycore::eOk) m_status = status;
}

// Needs an open file. The waiting count drops to 0 even when the write fails: the bytes are given
// up, and the kept status stops later writes from leaving a gap. False can also stem from an
// earlier failure.
bool KvFileWriteStream::flushBuffer() {
  if (m_waiting != 0 && !m_file->Write(m_buffer.data(), m_waiting))
    fail(KvFileFormat::kWriteFailed);
  m_waiting = 0;
  return m_status == Qycore::eOk;
}

Qycore::ErrorStatus KvFileWriteStream::write(const void* data, uint32_t count) {
  if (!m_file) return Qycore::eInvalidInput;
  if (m_status != Qycore::eOk) return m_status;
  if (count == 0) return Qycore::eOk;
  // Summed in 64 bits so that the check itself cannot wrap: with 4294967290 bytes accepted, 5 more
  // still pass and 10 more are refused.
  if (static_cast<uint64_t>(m_total) + count > UINT32_MAX) {
    fail(KvFileFormat::kCountTooLarge);
    return m_status;
  }
  m_total += count;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  const uint32_t room = m_capacity - m_waiting;
  // Example with an empty buffer of 10240 and a count of 30000: 10240 bytes fill it and are
  // flushed, 19760 are left, and the capacity becomes 10240 + 19760 - 9520 = 20480.
  if (room < count) {
    std::memcpy(m_buffer.data() + m_waiting, bytes, room);
    m_waiting = m_capacity;
    if (!flushBuffer()) return m_status;
    const uint32_t rest = count - room;
    // One transfer, never split: the buffer grows to the smallest multiple of its size above
    // what is left.
    if (rest > m_capacity) {
      m_capacity = m_capacity + rest - rest % m_capacity;
      // assign wipes the old content, which is harmless only because the flush above has already
      // handed it on.
      m_buffer.assign(m_capacity, 0);
    }
    std::memcpy(m_buffer.data(), bytes + room, rest);
    m_waiting = rest;
  } else {
    std::memcpy(m_buffer.data() + m_waiting, bytes, count);
    m_waiting += count;
  }
  // A full buffer never waits for the next call, so after a successful write there is always room
  // for at least one byte.
  if (m_waiting == m_capacity) flushBuffer();
  return m_status;
}

Qycore::ErrorStatus KvFileWriteStream::read(void* /*data*/, uint32_t /*count*/) {
  return Qycore::eInvalidInput;
}

bool KvFileWriteStream::seek(int64_t /*offset*/, int /*origin*/) { return false; }

// Waiting bytes are written and the file is closed even after a failure, and the first status is
// still the one returned. The total is kept, so tell answers the same after closing.
Qycore::ErrorStatus KvFileWriteStream::close() {
  if (!m_file) return m_status;
  flushBuffer();
  if (!m_file->Finish()) fail(KvFileFormat::kWriteFailed);
  m_file.reset();
  m_buffer.clear();
  m_buffer.shrink_to_fit();
  m_waiting = 0;
  return m_status;
}

// ---- KvFileReadStream

KvFileReadStream::KvFileReadStream(bool wideIds, bool singleReals, bool flatPoints)
    : KvStream(wideIds, singleReals, flatPoints) {}

KvFileReadStream::~KvFileReadStream() { close(); }

bool KvFileReadStream::open(const std::string& path) {
  close();
  m_capacity = kStartCapacity;
  m_position = 0;
  auto file = std::make_unique<KvFileStreamFile>();
  if (!file->Open(path.c_str(), 0x8000)) return false;
  // Positions are uint32 and the file's seeks take int32 offsets: a longer file cannot be
  // addressed.
  const int64_t length = file->Length64();
  if (length < 0 || length > INT32_MAX) return false;
  // The file is taken over only after the length check, so a failed open leaves the stream closed.
  m_file = std::move(file);
  m_length = static_cast<uint32_t>(length);
  m_buffer.assign(m_capacity, 0);
  refill();
  return true;
}

void KvFileReadStream::close() {
  m_file.reset();
  m_buffer.clear();
  m_buffer.shrink_to_fit();
  m_filled = m_cursor = m_position = m_length = 0;
}

// Overwrites the whole buffer from the file's own position; callers must have copied out the bytes
// they still need.
void KvFileReadStream::refill() {
  m_filled = m_file ? m_file->Read(m_buffer.data(), m_capacity) : 0;
  m_cursor = 0;
}

Qycore::ErrorStatus KvFileReadStream::read(void* data, uint32_t count) {
  if (count == 0) return Qycore::eOk;
  // The count is checked against the file's length before the buffer can grow, so a damaged count
  // cannot cause a huge allocation.
  if (!m_file || m_filled == m_cursor || count > bytesLeft()) return Qycore::eEndOfFile;
  uint8_t* out = static_cast<uint8_t*>(data);
  const uint32_t held = m_filled - m_cursor;
  if (held >= count) {
    std::memcpy(out, m_buffer.data() + m_cursor, count);
    m_cursor += count;
    m_position += count;
    if (m_cursor == m_filled) refill();
    return Qycore::eOk;
  }
  // The request runs past the buffer: with 100 bytes held and 300 wanted, 100 are copied, the
  // buffer is refilled, and the other 200 come from its start, leaving the cursor at 200.
  std::memcpy(out, m_buffer.data() + m_cursor, held);
  const uint32_t rest = count - held;
  if (rest > m_capacity) {
    m_capacity = m_capacity + rest - rest % m_capacity;
    m_buffer.assign(m_capacity, 0);
  }
  refill();
  if (m_filled < rest) {
    // The file ended sooner than its length said (it shrank while open).
    m_position += held;
    // Marks the buffer as used up, so later reads fail until a seek fills it again.
    m_cursor = m_filled;
    return Qycore::eEndOfFile;
  }
  std::memcpy(out + held, m_buffer.data(), rest);
  m_cursor = rest;
  m_position += count;
  if (m_cursor == m_filled) refill();
  return Qycore::eOk;
}

Qycore::ErrorStatus KvFileReadStream::write(const void* /*data*/, uint32_t /*count*/) {
  return Qycore::eInvalidInput;
}

bool KvFileReadStream::seek(int64_t offset, int origin) {
  if (!m_file) return false;
  int64_t target = 0;
  switch (origin) {
    case 0:
      target = offset;
      break;
    case 1:
      // Already there: the buffer is kept and no file access is made.
      if (offset == 0) return true;
      target = static_cast<int64_t>(m_position) + offset;
      break;
    case 2:
      target = static_cast<int64_t>(m_length) + offset;
      break;
    default:
      return false;
  }
  // The end itself is a valid target; reads there answer eEndOfFile. The bound also makes the
  // int32 cast below fit, since open refuses longer files.
  if (target < 0 || target > static_cast<int64_t>(m_length)) return false;
  // The file stands ahead of the logical position by what the buffer holds: after 100 bytes of a
  // first fill of 10240 it is at 10240. Hence the absolute target and the refill.
  m_file->Seek(static_cast<int32_t>(target), 0);
  m_position = static_cast<uint32_t>(target);
  refill();
  return true;
}

// ---- KvFileIndex

bool KvFileIndex::Locate(KvFileReadStream& stream, std::map<int64_t, uint32_t>& map,
                         KvFileEndBlock& end) {
  map.clear();
  end = KvFileEndBlock();
  const uint32_t back = stream.tell();
  const uint64_t length = stream.length();
  uint8_t bytes[KvFileFormat::kEndSize];
  // The length test must come first: it also keeps the unsigned subtraction further down from
  // wrapping.
  bool ok = length >= KvFileFormat::kEndSize &&
            stream.seek(-static_cast<int64_t>(KvFileFormat::kEndSize), 2) &&
            stream.read(bytes, sizeof bytes) == Qycore::eOk && end.Decode(bytes);
  const uint64_t width =
      stream.wideIds() ? KvFileIndexEntry::kWideSize : KvFileIndexEntry::kNarrowSize;
  // The entries must stand in the file before the end block: a count beyond that is not one
  // this writer made, and nothing is allocated for it.
  const uint64_t entriesSize = uint64_t{end.entryCount} * width;
  ok = ok && entriesSize <= length - KvFileFormat::kEndSize &&
       stream.seek(-static_cast<int64_t>(KvFileFormat::kEndSize + entriesSize), 2);
  for (uint32_t i = 0; ok && i < end.entryCount; ++i) {
    uint8_t entryBytes[KvFileIndexEntry::kWideSize];
    KvFileIndexEntry entry;
    ok = stream.read(entryBytes, static_cast<uint32_t>(width)) == Qycore::eOk;
    entry.Decode(entryBytes, stream.wideIds());
    // When an id occurs twice, the later entry replaces the earlier one.
    if (ok) map[entry.fileId] = entry.length;
  }
  if (!ok) {
    map.clear();
    end = KvFileEndBlock();
  }
  stream.seek(back, 0);
  return ok;
}
