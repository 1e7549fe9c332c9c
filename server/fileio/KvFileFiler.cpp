/*
 * Turns typed filer calls into bytes on the module's current stream and, in a second class, into a
 * count of those bytes. In KvFileFiler most values pass through readBytes or writeBytes, while ids
 * go straight to the stream. Bad data sets m_status, after which reads yield zeros and the filer
 * counts as ended. The stream is taken from KvFileModule::Current() at construction, so it must be
 * in place before a filer is made. Both classes must agree on every width: a changed encoding in
 * one needs the same change in the other.
 */
#include "server/fileio/KvFileFiler.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cadapi/runtime/QyCmColor.h"
#include "server/fileio/KvFileFormat.h"
#include "server/fileio/KvFileModule.h"
#include "server/fileio/KvFileStream.h"

using Qycore::eOk;
using Qycore::ErrorStatus;

namespace {
// The text that the pointer form of readString hands out, until its next read.
std::string& SharedText() {
  // One buffer serves every filer and has no lock, so a caller must copy the text before any filer
  // reads another one in this form.
  static std::string text;
  return text;
}
}  // namespace

// ---- KvFileFiler

KvFileFiler::KvFileFiler(KvFileObject* owner, QyDb::QyDbKvEntityVersion entityVersion,
                         std::vector<int64_t>* idList, bool setIdsFromFile)
    : QyDbDwgFilerAdapter(QyDb::kFileFiler, entityVersion),
      m_owner(owner),
      m_stream(KvFileModule::Current().stream),
      m_writer(KvFileModule::Current().writer),
      m_database(KvFileModule::Current().database),
      m_idList(idList),
      m_reader(KvFileModule::Current().reader),
      m_setIdsFromFile(setIdsFromFile) {
  setEntityFileVersion(KvFileModule::Current().entityFileVersion);
}

KvFileFiler::~KvFileFiler() = default;

// A failed read fills the target with zeros, so callers such as readFixed can build a defined
// value without checking first. Whatever the stream reports, the caller sees eEndOfFile.
ErrorStatus KvFileFiler::readBytes(void* data, uint32_t count) {
  if (m_stream == nullptr || m_status != eOk) {
    std::memset(data, 0, count);
    return Qycore::eEndOfFile;
  }
  const ErrorStatus status = m_stream->read(data, count);
  if (status != eOk) {
    std::memset(data, 0, count);
    return Qycore::eEndOfFile;
  }
  return eOk;
}

ErrorStatus KvFileFiler::writeBytes(const void* data, uint32_t count) {
  if (m_stream == nullptr) return Qycore::eInvalidInput;
  return m_stream->write(data, count);
}

// The first failure stays in m_status, while the caller gets the status of this one. The stream is
// told as well, so the failure does not end with this filer.
ErrorStatus KvFileFiler::refuse(ErrorStatus status) {
  if (m_status == eOk) m_status = status;
  if (m_stream != nullptr) m_stream->refuse(status);
  return status;
}

ErrorStatus KvFileFiler::seek(int32_t offset, int method) {
  if (m_stream == nullptr) return Qycore::eInvalidInput;
  return m_stream->seek(offset, method) ? eOk : Qycore::eInvalidInput;
}

int32_t KvFileFiler::tell() const { return m_stream ? static_cast<int32_t>(m_stream->tell()) : 0; }

bool KvFileFiler::isEnd() const {
  // A failed filer counts as ended, which stops loops that read until the end.
  return m_status != eOk || m_stream == nullptr || m_stream->bytesLeft() == 0;
}

int64_t KvFileFiler::itemsLeft() const {
  if (m_status != eOk || m_stream == nullptr) return 0;
  // This counts bytes, not items. It serves as an upper bound for a count read from the data,
  // since even a flag takes a byte.
  return static_cast<int64_t>(m_stream->bytesLeft());
}

void KvFileFiler::endData() {
  // An earlier failure is kept. From here on readBytes and readId refuse, and isEnd is true.
  if (m_status == eOk) m_status = KvFileFormat::kBadLength;
}

// Integers, floats and doubles: little-endian of their width.
ErrorStatus KvFileFiler::readFixed(void* value, Fixed type) {
  const int width = WidthOf(type);
  uint8_t bytes[8];
  const ErrorStatus status = readBytes(bytes, static_cast<uint32_t>(width));
  uint64_t bits = 0;
  // Goes from the highest byte down, so the result does not depend on the byte order of the
  // machine: the bytes 34 12 (hex) give 0x12, then 0x1234.
  for (int i = width - 1; i >= 0; --i) bits = (bits << 8) | bytes[i];
  SetBits(value, width, bits);
  return status;
}
ErrorStatus KvFileFiler::writeFixed(const void* value, Fixed type) {
  const int width = WidthOf(type);
  uint8_t bytes[8];
  const uint64_t bits = BitsOf(value, width);
  // The mirror of readFixed: 0x1234 in two bytes is written as 34, then 12.
  for (int i = 0; i < width; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
  return writeBytes(bytes, static_cast<uint32_t>(width));
}

ErrorStatus KvFileFiler::readFlag(bool* value) {
  uint8_t byte = 0;
  const ErrorStatus status = readBytes(&byte, 1);
  *value = byte != 0;
  return status;
}
ErrorStatus KvFileFiler::writeFlag(bool value) {
  const uint8_t byte = value ? 1 : 0;
  return writeBytes(&byte, 1);
}

ErrorStatus KvFileFiler::readRealValue(double* value) {
  // The stream decides the width, so a reader must have the same setting as the writer had;
  // otherwise every item after the first real would be read from the wrong place.
  if (m_stream != nullptr && m_stream->singleReals()) {
    float f = 0;
    const ErrorStatus status = readFloat(&f);
    *value = f;
    return status;
  }
  return readDouble(value);
}
ErrorStatus KvFileFiler::writeRealValue(double value) {
  if (m_stream != nullptr && m_stream->singleReals()) return writeFloat(static_cast<float>(value));
  return writeDouble(value);
}
ErrorStatus KvFileFiler::readReals(double* values, int count) {
  // Reading goes on after a failure so that every element is set, to zero from there on. The first
  // failure is the one returned.
  ErrorStatus result = eOk;
  for (int i = 0; i < count; ++i) {
    const ErrorStatus status = readRealValue(&values[i]);
    if (result == eOk) result = status;
  }
  return result;
}
ErrorStatus KvFileFiler::writeReals(const double* values, int count) {
  for (int i = 0; i < count; ++i) {
    // Unlike readReals this stops at the first failure, as no value is waiting to be filled.
    const ErrorStatus status = writeRealValue(values[i]);
    if (status != eOk) return status;
  }
  return eOk;
}

ErrorStatus KvFileFiler::readPoint3d(QyGePoint3d* value) {
  // The zeros matter for a flat file, where only x and y are read: (1, 2, 3) written there comes
  // back as (1, 2, 0).
  double v[3] = {0, 0, 0};
  const bool flat = m_stream != nullptr && m_stream->flatPoints();
  const ErrorStatus status = readReals(v, flat ? 2 : 3);
  value->x = v[0];
  value->y = v[1];
  value->z = v[2];
  return status;
}
ErrorStatus KvFileFiler::writePoint3d(const QyGePoint3d& value) {
  const double v[3] = {value.x, value.y, value.z};
  const bool flat = m_stream != nullptr && m_stream->flatPoints();
  return writeReals(v, flat ? 2 : 3);
}

ErrorStatus KvFileFiler::readId(QyDbObjectId* value, IdKind /*kind*/) {
  // The value stays null on failure and also when m_setIdsFromFile is false; the file id is then
  // found only in m_idList.
  value->setNull();
  int64_t fileId = 0;
  ErrorStatus status = Qycore::eEndOfFile;
  if (m_stream != nullptr && m_status == eOk) status = m_stream->readId(&fileId);
  if (status != eOk) return Qycore::eEndOfFile;
  if (fileId != 0) m_idSeen = true;
  // Ids of 0 are listed too, so the nth entry belongs to the nth id read.
  if (m_idList != nullptr) m_idList->push_back(fileId);
  if (m_setIdsFromFile) value->setFromOldId(fileId);
  return eOk;
}
ErrorStatus KvFileFiler::writeId(const QyDbObjectId& value, IdKind /*kind*/) {
  if (m_stream == nullptr) return Qycore::eInvalidInput;
  return m_stream->writeId(value.asOldId());
}
// Texts: an int16 count, then the bytes; the count -1 is followed by a uint32 count for a text
// too long for the first. Any other negative count, a long count that a short one would have
// carried, or one beyond the bytes left is not a text this writer made: the filer's data end
// there.
ErrorStatus KvFileFiler::readText(std::string& text) {
  text.clear();
  int16_t count = 0;
  if (readInt16(&count) != eOk) count = 0;
  uint64_t length = count > 0 ? static_cast<uint64_t>(count) : 0;
  if (count == KvFileFormat::kLongTextCount) {
    uint32_t longCount = 0;
    // A count of -1 followed by 100 is refused, because writeString puts 100 bytes in the short
    // form. Each length thus has just one valid encoding.
    if (readUInt32(&longCount) != eOk || longCount <= KvFileFormat::kShortTextBytes) {
      endData();
      return KvFileFormat::kBadLength;
    }
    length = longCount;
  } else if (count < 0) {
    endData();
    return KvFileFormat::kBadLength;
  }
  if (length == 0) return eOk;
  // Checked before the resize, so a damaged count in the billions cannot ask for that much memory.
  if (m_stream == nullptr || length > m_stream->bytesLeft()) {
    endData();
    return KvFileFormat::kBadLength;
  }
  text.resize(static_cast<size_t>(length));
  // All counted bytes are consumed even if a NUL shortens the text afterwards, which leaves the
  // stream at the next item.
  if (readBytes(text.data(), static_cast<uint32_t>(length)) != eOk) {
    text.clear();
    return Qycore::eEndOfFile;
  }
  // The text ends at its first NUL, as a C text would.
  text.resize(std::strlen(text.c_str()));
  return eOk;
}

ErrorStatus KvFileFiler::readString(const char*& value) {
  std::string& shared = SharedText();
  const ErrorStatus status = readText(shared);
  value = shared.c_str();
  return status;
}
// The caller owns the copy and releases it with free. A failed read still hands out an allocated
// empty text along with its status, so the copy must be freed in that case too.
ErrorStatus KvFileFiler::readString(char** value) {
  std::string text;
  const ErrorStatus status = readText(text);
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  *value = copy;
  return copy == nullptr ? Qycore::eOutOfMemory : status;
}
ErrorStatus KvFileFiler::readString(KvStringA& value) {
  std::string text;
  const ErrorStatus status = readText(text);
  value = KvStringA(text);
  return status;
}
ErrorStatus KvFileFiler::writeString(const char* value) {
  // A null pointer is written like an empty text, as the count 0 alone; a reader cannot tell the
  // two apart.
  const size_t length = value != nullptr ? std::strlen(value) : 0;
  if (length > UINT32_MAX) return refuse(KvFileFormat::kCountTooLarge);
  ErrorStatus status = eOk;
  if (length > KvFileFormat::kShortTextBytes) {
    status = writeInt16(KvFileFormat::kLongTextCount);
    if (status == eOk) status = writeUInt32(static_cast<uint32_t>(length));
  } else {
    status = writeInt16(static_cast<int16_t>(length));
  }
  if (status != eOk || length == 0) return status;
  return writeBytes(value, static_cast<uint32_t>(length));
}

ErrorStatus KvFileFiler::readBChunk(qds_binary* value) {
  // Set before anything can fail, so every error path leaves an empty chunk with nothing to free.
  // On success the buffer comes from malloc and belongs to the caller.
  value->clen = 0;
  value->buf = nullptr;
  uint32_t count = 0;
  if (readUInt32(&count) != eOk) return Qycore::eEndOfFile;
  if (count == 0) return eOk;
  // A chunk holds at most a short's count of bytes.
  if (count > static_cast<uint32_t>(SHRT_MAX) || m_stream == nullptr ||
      count > m_stream->bytesLeft()) {
    endData();
    return KvFileFormat::kBadLength;
  }
  char* bytes = static_cast<char*>(std::malloc(count));
  if (bytes == nullptr) return Qycore::eOutOfMemory;
  if (readBytes(bytes, count) != eOk) {
    std::free(bytes);
    return Qycore::eEndOfFile;
  }
  value->clen = static_cast<short>(count);
  value->buf = bytes;
  return eOk;
}
ErrorStatus KvFileFiler::writeBChunk(const qds_binary& value) {
  // Refusing fails the filer and its stream before any byte of the chunk is written.
  if (value.clen < 0) return refuse(KvFileFormat::kCountTooLarge);
  // A chunk without a buffer is written as the count 0, whatever its clen says.
  const uint32_t count = value.buf != nullptr ? static_cast<uint32_t>(value.clen) : 0;
  const ErrorStatus status = writeUInt32(count);
  if (status != eOk || count == 0) return status;
  return writeBytes(value.buf, count);
}

// ---- KvStatisticsFiler

KvStatisticsFiler::KvStatisticsFiler(QyDb::QyDbKvEntityFileVersion fileVersion,
                                     QyDb::QyDbKvEntityVersion entityVersion)
    : QyDbDwgFilerAdapter(QyDb::kFileFiler, entityVersion) {
  setEntityFileVersion(fileVersion);
  const KvStream* stream = KvFileModule::Current().stream;
  // Without a stream the widest layout is assumed: 8 bytes for an id, 8 for a real and 24 for a
  // point. A flat stream of single reals gives 2 * 4 = 8 bytes for a point.
  const bool wide = stream == nullptr || stream->wideIds();
  const bool single = stream != nullptr && stream->singleReals();
  const bool flat = stream != nullptr && stream->flatPoints();
  m_idWidth = wide ? 8 : 4;
  m_realWidth = single ? 4 : 8;
  m_pointWidth = (flat ? 2 : 3) * m_realWidth;
}

ErrorStatus KvStatisticsFiler::readReals(double* /*values*/, int count) {
  // Widened before the multiplication, so a large count cannot wrap in 32 bits.
  return add(uint64_t{m_realWidth} * static_cast<uint64_t>(count));
}
ErrorStatus KvStatisticsFiler::writeReals(const double* /*values*/, int count) {
  return add(uint64_t{m_realWidth} * static_cast<uint64_t>(count));
}
ErrorStatus KvStatisticsFiler::readPoint3d(QyGePoint3d* /*value*/) { return add(m_pointWidth); }
ErrorStatus KvStatisticsFiler::writePoint3d(const QyGePoint3d& /*value*/) {
  return add(m_pointWidth);
}
ErrorStatus KvStatisticsFiler::readFixed(void* /*value*/, Fixed type) {
  return add(static_cast<uint64_t>(WidthOf(type)));
}
ErrorStatus KvStatisticsFiler::writeFixed(const void* /*value*/, Fixed type) {
  return add(static_cast<uint64_t>(WidthOf(type)));
}
ErrorStatus KvStatisticsFiler::readFlag(bool* /*value*/) { return add(1); }
ErrorStatus KvStatisticsFiler::writeFlag(bool /*value*/) { return add(1); }
ErrorStatus KvStatisticsFiler::readColor(QyCmColor& /*value*/) { return add(4); }

ErrorStatus KvStatisticsFiler::readId(QyDbObjectId* /*value*/, IdKind /*kind*/) {
  // Only the width is counted; there is no id to collect, so m_ids keeps to the ids written.
  return add(m_idWidth);
}
ErrorStatus KvStatisticsFiler::writeId(const QyDbObjectId& value, IdKind /*kind*/) {
  // A null id takes its bytes like any other but is left out of m_ids.
  return addId(value);
}

// The reading forms of texts and chunks count nothing: what they take is known only from data.
ErrorStatus KvStatisticsFiler::readString(const char*& value) {
  value = "";
  return eOk;
}
// A one-byte zeroed block is an empty text that the caller frees, just like the copy KvFileFiler
// hands out.
ErrorStatus KvStatisticsFiler::readString(char** value) {
  *value = static_cast<char*>(std::calloc(1, 1));
  return eOk;
}
ErrorStatus KvStatisticsFiler::writeString(const char* value) {
  const size_t length = value != nullptr ? std::strlen(value) : 0;
  // Must match KvFileFiler::writeString: 32767 bytes take 2 + 32767 = 32769, while 32768 bytes
  // need the long count and take 2 + 4 + 32768 = 32774.
  return add(2 + (length > KvFileFormat::kShortTextBytes ? 4 : 0) + length);
}
ErrorStatus KvStatisticsFiler::readBChunk(qds_binary* value) {
  value->clen = 0;
  value->buf = nullptr;
  return eOk;
}
ErrorStatus KvStatisticsFiler::writeBChunk(const qds_binary& value) {
  // A negative clen counts as an empty chunk of 4 bytes here, where KvFileFiler refuses it.
  const uint32_t count =
      value.buf != nullptr && value.clen > 0 ? static_cast<uint32_t>(value.clen) : 0;
  return add(4 + uint64_t{count});
}
