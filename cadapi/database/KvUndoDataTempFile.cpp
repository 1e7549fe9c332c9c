/*
 * Moves the oldest undo units out of memory into batch files and reads them back, newest file
 * first. A spill gathers units in a batch, encodes them into one block and writes that to a new
 * file in a private temporary folder; the path, size and digest stay in memory. Loading compares
 * the file with that record before decoding, puts the units in front of those in memory and
 * deletes the file. The encoder and the reader must agree on the layout byte for byte. When a
 * write fails, the batch returns to the stack, so its units are kept.
 */
#include "cadapi/database/KvUndoDataTempFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/core/KvUtf16.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"
#include "platform/win/KvFamily.h"

namespace {
// Lies outside the 16-bit range that ReadUnit accepts for a result code, so it cannot be mistaken
// for an item.
constexpr int32_t kEndOfChain = 0x7FFFFFFF;
// The least a unit takes in a file: kind, object, name count, flags.
constexpr size_t kLeastUnitBytes = 1 + 8 + 4 + 4;
// The chunk length is kept in a signed short, so a larger count could not be stored in the node.
constexpr int32_t kLargestChunk = 0x7FFF;

using Unit = KvUndo::stuUdUnit;

// A null text is written as an empty one and comes back as an empty string, not as null.
void WriteText(CKvDataMemBlockArchive& out, const TCHAR* text) {
  out.writeString(CString(text != nullptr ? text : _T("")));
}

// ReadValue has to take exactly the bytes written here for each kind; a difference would shift
// everything that follows in the batch.
void WriteValue(CKvDataMemBlockArchive& out, const resbuf& node) {
  switch (KvUndoValue::Of(node.restype)) {
    case KvUndoValue::kChunk: {
      qds_binary chunk{};
      // A chunk with a length but no buffer, or with a length of zero or less, goes out as an
      // empty chunk.
      if (node.resval.rbinary.clen > 0 && node.resval.rbinary.buf != nullptr)
        chunk = node.resval.rbinary;
      out.writeBChunk(chunk);
      break;
    }
    case KvUndoValue::kReal:
      out.writeDouble(node.resval.rreal);
      break;
    case KvUndoValue::kPoint:
      for (double v : node.resval.rpoint) out.writeDouble(v);
      break;
    case KvUndoValue::kShort:
      out.writeInt(node.resval.rint);
      break;
    case KvUndoValue::kText:
      WriteText(out, node.resval.rstring);
      break;
    case KvUndoValue::kName: {
      // Low half first: 0x0000000100000002 is written as 2, then 1, and ReadValue joins them in
      // that order. The value goes out as a raw word, so a batch has meaning only for the process
      // that wrote it.
      const auto word = static_cast<uint64_t>(node.resval.mnLongPtr);
      out.writeUInt32(static_cast<uint32_t>(word));
      out.writeUInt32(static_cast<uint32_t>(word >> 32));
      break;
    }
    case KvUndoValue::kLong:
      out.writeInt(node.resval.rlong);
      break;
    case KvUndoValue::kId:
      out.writeInt64(&node.resval.mnLongPtr);
      break;
    // The item's code alone is written, so the chain keeps its length and order.
    case KvUndoValue::kNone:
      break;
  }
}

// A text of `length` characters: its count, then at most one UTF-16 unit per character and
// the closing zero.
size_t TextBytes(size_t length) { return 4 + (length > 0 ? length * 2 + 2 : 0); }

// What a batch takes in the archive, near enough (a character beyond the 16-bit range takes two
// units and may make it a little more): a batch of a whole drawing's changes is large,
// so its archive is set up to take it in one block instead of growing step by step.
size_t EncodedSize(const std::vector<Unit*>& units) {
  // Starts with the unit count; each unit adds its fixed part, its name and the end mark. A lone
  // boundary with a four-letter name is estimated at 4 + 17 + 14 + 4 = 39 bytes.
  size_t size = 4;
  for (const Unit* unit : units) {
    size += kLeastUnitBytes + TextBytes(static_cast<size_t>(unit->name.GetLength())) + 4;
    for (const resbuf* node = unit->state; node != nullptr; node = node->rbnext) {
      size += 4;
      switch (KvUndoValue::Of(node->restype)) {
        case KvUndoValue::kChunk:
          // A negative length counts as none, as in WriteValue; converted directly it would become
          // a huge size.
          size += 4 + static_cast<size_t>(std::max<short>(node->resval.rbinary.clen, 0));
          break;
        case KvUndoValue::kReal:
        case KvUndoValue::kName:
        case KvUndoValue::kId:
          size += 8;
          break;
        case KvUndoValue::kPoint:
          size += 24;
          break;
        case KvUndoValue::kShort:
        case KvUndoValue::kLong:
          size += 4;
          break;
        case KvUndoValue::kText:
          if (node->resval.rstring != nullptr)
            size += TextBytes(std::char_traits<TCHAR>::length(node->resval.rstring));
          else
            size += TextBytes(0);
          break;
        case KvUndoValue::kNone:
          break;
      }
    }
  }
  return size;
}

// Reads a batch within its bytes: every read is checked against what remains.
class BoundedReader {
 public:
  // The bytes are borrowed and must outlive the reader.
  BoundedReader(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}
  // The position never passes the size, because Take checks first, so the subtraction cannot wrap.
  size_t remaining() const { return m_size - m_position; }
  bool atEnd() const { return m_position == m_size; }
  bool Take(void* out, size_t n) {
    // Compares with what remains instead of adding to the position, so a huge count cannot
    // overflow. A refused read leaves the position and the output untouched.
    if (n > remaining()) return false;
    if (n != 0) std::memcpy(out, m_bytes + m_position, n);
    m_position += n;
    return true;
  }
  // Copies the raw bytes of the value, so T must be a plain type of the same width as the writer
  // used.
  template <class T>
  bool Get(T& value) {
    return Take(&value, sizeof(T));
  }
  // A text of the name layout; false for a negative count, a count beyond the bytes or a
  // missing terminator.
  bool Text(CString& text) {
    int32_t count = 0;
    if (!Get(count) || count < 0) return false;
    text = CString();
    // An empty text consists of its count alone, without a terminator.
    if (count == 0) return true;
    const size_t bytes = static_cast<size_t>(count) * 2;
    // Tested before the buffer is made, so a wrong count cannot ask for more memory than the batch
    // justifies. The text "AB" has count 2 and takes 4 + 4 + 2 = 10 bytes.
    if (bytes + 2 > remaining()) return false;
    std::u16string units(static_cast<size_t>(count) + 1, u'\0');
    if (!Take(units.data(), bytes + 2) || units[static_cast<size_t>(count)] != 0) return false;
    const std::wstring wide = KvUtf16ToWide(reinterpret_cast<const unsigned short*>(units.c_str()));
    // The server family keeps its text in multibyte characters, so the wide form is converted once
    // more there.
    if constexpr (kv::kServerFamily) {
      text = CString(WinWideToMultiByte(wide).c_str());
    } else {
      text = CString(wide.c_str());
    }
    return true;
  }

 private:
  const uint8_t* m_bytes;
  size_t m_size;
  size_t m_position = 0;
};

bool ReadValue(BoundedReader& in, resbuf& node) {
  switch (KvUndoValue::Of(node.restype)) {
    case KvUndoValue::kChunk: {
      int32_t length = 0;
      // The length is checked against both the short and the remaining bytes before the
      // allocation, so the read into the buffer below cannot fail.
      if (!in.Get(length) || length < 0 || length > kLargestChunk ||
          static_cast<size_t>(length) > in.remaining())
        return false;
      node.resval.rbinary.clen = static_cast<short>(length);
      if (length > 0) {
        node.resval.rbinary.buf = static_cast<char*>(std::malloc(static_cast<size_t>(length)));
        if (node.resval.rbinary.buf == nullptr) return false;
        in.Take(node.resval.rbinary.buf, static_cast<size_t>(length));
      }
      return true;
    }
    case KvUndoValue::kReal:
      return in.Get(node.resval.rreal);
    case KvUndoValue::kPoint:
      return in.Get(node.resval.rpoint[0]) && in.Get(node.resval.rpoint[1]) &&
             in.Get(node.resval.rpoint[2]);
    case KvUndoValue::kShort: {
      // A short travels as a 32-bit integer. Keeping the low 16 bits restores the sign: -1 arrives
      // as 0xFFFFFFFF, becomes 0xFFFF and then -1 again.
      int32_t word = 0;
      if (!in.Get(word)) return false;
      node.resval.rint = static_cast<short>(static_cast<uint32_t>(word) & 0xFFFF);
      return true;
    }
    case KvUndoValue::kText: {
      CString text;
      if (!in.Text(text)) return false;
      Kv::qyutNewString(text.GetString(), &node.resval.rstring);
      return true;
    }
    case KvUndoValue::kName: {
      uint32_t low = 0;
      uint32_t high = 0;
      if (!in.Get(low) || !in.Get(high)) return false;
      node.resval.mnLongPtr = static_cast<int64_t>((uint64_t{high} << 32) | low);
      return true;
    }
    case KvUndoValue::kLong:
      return in.Get(node.resval.rlong);
    case KvUndoValue::kId:
      return in.Get(node.resval.mnLongPtr);
    case KvUndoValue::kNone:
      return true;
  }
  return false;
}

// On failure the unit may be half filled; whatever was read hangs on it, and deleting the unit
// frees it.
bool ReadUnit(BoundedReader& in, Unit& unit) {
  uint8_t kind = 0;
  int64_t object = 0;
  if (!in.Get(kind) || !in.Get(object) || !in.Text(unit.name) || !in.Get(unit.flags)) return false;
  unit.kind = kind;
  unit.object.setFromOldId(object);
  // Points at the link to fill next, so items are appended in their written order. Each node is
  // linked before its value is read, so a failed read leaves no node without an owner.
  resbuf** tail = &unit.state;
  // The chain ends at its end mark, or where the data ends.
  while (!in.atEnd()) {
    int32_t code = 0;
    if (!in.Get(code)) return false;
    if (code == kEndOfChain) break;
    // The result code of a node has 16 bits; a larger number would be cut down to some other code.
    if (code < INT16_MIN || code > INT16_MAX) return false;
    resbuf* node = Kv::qyutNewRb(code);
    *tail = node;
    tail = &node->rbnext;
    if (!ReadValue(in, *node)) return false;
  }
  return true;
}

bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  // O_EXCL and O_NOFOLLOW make the call fail when the name already exists, link or file, and only
  // the owner may read the result. A file that was there before is left alone, as this return
  // comes before the unlink.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    // A write may take only part of the bytes or be interrupted by a signal, hence the loop with
    // an offset.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // Some file systems report a failed write only at close, so its result counts as well.
  if (::close(fd) != 0) ok = false;
  // No partly written file stays behind, which would also keep the folder from being removed.
  if (!ok) ::unlink(path.c_str());
  return ok;
}
}  // namespace

namespace KvUndoBatch {
// Layout: the unit count, then for each unit its kind, object, name and flags, followed by pairs
// of code and value up to the end mark. The units are only read; the caller still owns them.
std::vector<uint8_t> Encode(const std::vector<Unit*>& units) {
  CKvDataMemBlockArchive out;
  // The estimate is kept between 20 and the largest 32-bit integer, because the archive takes its
  // size as an int32_t.
  out.SetUpForWriting(
      static_cast<int32_t>(std::min<size_t>(std::max<size_t>(EncodedSize(units), 20), INT32_MAX)));
  out.writeInt(static_cast<int32_t>(units.size()));
  for (const Unit* unit : units) {
    out.writeUInt8(static_cast<uint8_t>(unit->kind));
    const int64_t object = unit->object.asOldId();
    out.writeInt64(&object);
    out.writeString(unit->name);
    out.writeUInt32(unit->flags);
    for (const resbuf* node = unit->state; node != nullptr; node = node->rbnext) {
      out.writeInt(node->restype);
      WriteValue(out, *node);
    }
    out.writeInt(kEndOfChain);
  }
  // Only the used part is copied, since the block was sized by an estimate.
  return std::vector<uint8_t>(out.data(), out.data() + out.usedLength());
}

// All or nothing: on success the caller owns the units, on failure those already made are freed
// and the list is empty.
bool Decode(const uint8_t* bytes, size_t size, std::vector<Unit*>& units) {
  units.clear();
  if (bytes == nullptr) return false;
  BoundedReader in(bytes, size);
  int32_t count = 0;
  // Bounds the count by the smallest possible unit before memory is reserved: with 100 bytes left,
  // 100 / 17 allows at most 5 units.
  if (!in.Get(count) || count < 0 || static_cast<size_t>(count) > in.remaining() / kLeastUnitBytes)
    return false;
  units.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    // The kind 0 is a placeholder that ReadUnit replaces. The unit enters the list before it is
    // read, so the failure path frees it too.
    auto* unit = new Unit(0);
    units.push_back(unit);
    if (!ReadUnit(in, *unit)) {
      for (Unit* made : units) delete made;
      units.clear();
      return false;
    }
  }
  return true;
}

// 64-bit FNV-1a: each byte is mixed in by exclusive or before the multiplication, which wraps
// around by design of the hash. Changing it needs no conversion of files, as digests are kept only
// in memory.
uint64_t Digest(const uint8_t* bytes, size_t size) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001b3ull;
  }
  return hash;
}
}  // namespace KvUndoBatch

KvUndoDataTempFile::~KvUndoDataTempFile() {
  // The files must go first, because rmdir removes only an empty folder.
  ClearSpilled();
  // A batch is still here only when a spill was begun and not ended; its units are no longer in
  // the stack, so the base class would not free them.
  if (m_batch != nullptr) {
    for (Unit* unit : *m_batch) delete unit;
    delete m_batch;
    m_batch = nullptr;
  }
  if (!m_folder.empty()) ::rmdir(m_folder.c_str());
}

// Made at the first spill, so a store that never reaches its limit leaves nothing on disk. After a
// failure the member stays empty and the next spill tries again.
bool KvUndoDataTempFile::EnsureFolder() {
  if (!m_folder.empty()) return true;
  const std::string base = WinTempFolder();
  if (base.empty()) return false;
  // No separator is inserted, so the base path has to end with one. mkdtemp replaces the X
  // characters in place, which is why it gets the string's own buffer.
  std::string pattern = base + "kvundo-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return false;
  m_folder = pattern;
  return true;
}

void KvUndoDataTempFile::BeginSpill() {
  // Calling this again during a spill keeps the batch already begun.
  if (m_batch == nullptr) m_batch = new std::vector<Unit*>();
}

void KvUndoDataTempFile::SpillUnit(Unit*& unit) {
  if (unit == nullptr) return;
  BeginSpill();
  m_batch->push_back(unit);
  // The null tells PushUnit that the unit was kept; the delete that follows there then does
  // nothing.
  unit = nullptr;
}

bool KvUndoDataTempFile::EndSpill() {
  // Owns the list only, not the units in it, so each path below has to free them or give them
  // back.
  std::unique_ptr<std::vector<Unit*>> batch(m_batch);
  m_batch = nullptr;
  if (batch == nullptr || batch->empty()) return true;
  const std::vector<uint8_t> bytes = KvUndoBatch::Encode(*batch);
  bool written = EnsureFolder();
  std::string path;
  if (written) {
    // The number goes up even when the write fails, so a name is not used twice, which O_EXCL
    // would refuse.
    path = m_folder + "/batch-" + std::to_string(++m_nextFile);
    written = WriteWhole(path, bytes);
  }
  if (!written) {
    // The history stays: the units go back in front of the newer ones, in their order.
    ++m_spillFailures;
    OutputDebugStringW(L"undo: a batch of undo units could not be written; it stays in memory");
    // Walks backwards because each push goes to the very front: batch 1, 2, 3 before a stack of 4
    // is pushed as 3, 2, 1 and gives 1, 2, 3, 4.
    for (auto it = batch->rbegin(); it != batch->rend(); ++it) units().push_front(*it);
    return false;
  }
  // Files are listed oldest first. The units are freed only after the file is written and noted
  // here.
  m_files.push_back(BatchFile{path, bytes.size(), KvUndoBatch::Digest(bytes.data(), bytes.size())});
  for (Unit* unit : *batch) delete unit;
  return true;
}

bool KvUndoDataTempFile::ReadBatch(const BatchFile& file, std::vector<Unit*>& units) {
  units.clear();
  const int fd = ::open(file.path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  std::vector<uint8_t> bytes;
  // Checked on the open descriptor, so the answers concern the very file that is read. The size
  // must equal the recorded one before the buffer is sized by it.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
            static_cast<uint64_t>(st.st_size) == file.size;
  if (ok) {
    bytes.resize(static_cast<size_t>(file.size));
    size_t done = 0;
    while (ok && done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      // An end of file here means the file became shorter after the size check, so it counts as a
      // failure.
      if (n <= 0)
        ok = false;
      else
        done += static_cast<size_t>(n);
    }
  }
  ::close(fd);
  // The digest is compared first, so Decode sees only bytes equal to those written.
  return ok && KvUndoBatch::Digest(bytes.data(), bytes.size()) == file.digest &&
         KvUndoBatch::Decode(bytes.data(), bytes.size(), units);
}

bool KvUndoDataTempFile::LoadSpilled(const CString* name, bool* found) {
  if (found != nullptr) *found = false;
  bool any = false;
  // The last file holds the newest spilled units, which directly precede those in memory.
  while (!m_files.empty()) {
    // A copy, because the entry is removed before the file is read; each batch is thus tried once,
    // and its file is deleted whether it was accepted or not.
    const BatchFile file = m_files.back();
    m_files.pop_back();
    std::vector<Unit*> batch;
    if (!ReadBatch(file, batch)) {
      ++m_refusedFiles;
      OutputDebugStringW(L"undo: a batch file of undo units was refused");
    }
    ::unlink(file.path.c_str());
    // Everything spilled is older than what is in memory, so the batch goes in front, backwards to
    // keep its order.
    for (auto it = batch.rbegin(); it != batch.rend(); ++it) units().push_front(*it);
    any = any || !batch.empty();
    bool hadBoundary = false;
    if (name != nullptr) {
      for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
        if ((*it)->kind != Unit::kBoundary) continue;
        // The walk starts at the newest unit, so this judges only the last boundary of the batch,
        // the one that precedes what was in memory.
        if (found != nullptr) *found = (*it)->name == *name;
        hadBoundary = true;
        break;
      }
    }
    // Without a name one file per call is enough. With a name, files that hold only edits are
    // loaded and passed: if the first boundary is in the third file, all three end up in memory
    // and that boundary decides `found`.
    if (name == nullptr || hadBoundary) break;
  }
  return any;
}

void KvUndoDataTempFile::ClearSpilled() {
  for (const BatchFile& file : m_files) ::unlink(file.path.c_str());
  // The folder stays for later spills, and the file numbers keep counting.
  m_files.clear();
}
