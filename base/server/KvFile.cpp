#include "base/server/KvFile.h"

#include <cstring>
#include <string>

#include "platform/win/LineEnds.h"
#include "platform/win/WinPath.h"

namespace {

constexpr unsigned int kWrite = 0x0001;
constexpr unsigned int kReadWrite = 0x0002;
constexpr unsigned int kCreate = 0x1000;
constexpr unsigned int kNoTruncate = 0x2000;
constexpr unsigned int kBinary = 0x8000;

}  // namespace

KvFile::KvFile() : m_stream(nullptr), m_text(false) {}

KvFile::~KvFile() {
  if (m_stream != nullptr) std::fclose(m_stream);
}

void KvFile::Close() {
  if (m_stream != nullptr) {
    std::fclose(m_stream);
    m_stream = nullptr;
  }
}

const char* KvFile::ModeOf(unsigned int flags) {
  char first;
  if (flags & kCreate)
    first = (flags & kNoTruncate) ? 'a' : 'w';
  else
    first = (flags & kWrite) ? 'a' : 'r';
  const bool plus = first == 'r' ? (flags & kReadWrite) != 0 : (flags & kWrite) == 0;
  const bool binary = (flags & kBinary) != 0;
  static const char* const modes[3][2][2] = {
      {{"rt", "rb"}, {"r+t", "r+b"}},
      {{"wt", "wb"}, {"w+t", "w+b"}},
      {{"at", "ab"}, {"a+t", "a+b"}},
  };
  const int letter = first == 'r' ? 0 : (first == 'w' ? 1 : 2);
  return modes[letter][plus ? 1 : 0][binary ? 1 : 0];
}

bool KvFile::Open(const char* path, unsigned int flags) {
  if (path == nullptr) return false;
  Close();
  const char* mode = ModeOf(flags);
  // The run time here knows no text mode: the stream is opened in binary and the line
  // ends are translated by Read and Write.
  std::string binaryMode(mode);
  if (binaryMode.back() == 't') binaryMode.back() = 'b';
  m_stream = std::fopen(WinNativePath(path).c_str(), binaryMode.c_str());
  m_text = (flags & kBinary) == 0;
  return m_stream != nullptr;
}

uint32_t KvFile::Seek(int32_t offset, unsigned int from) {
  if (m_stream == nullptr) return 0;
  if (std::fseek(m_stream, long(offset), int(from)) != 0) return 0;
  const long at = std::ftell(m_stream);
  return at < 0 ? 0 : uint32_t(at);
}

unsigned int KvFile::Read(void* buffer, unsigned int count) {
  if (m_stream == nullptr || buffer == nullptr || count == 0) return 0;
  auto* out = static_cast<unsigned char*>(buffer);
  unsigned int got = 0;
  if (!m_text) {
    got = unsigned(std::fread(out, 1, count, m_stream));
  } else {
    while (got < count) {
      int c = std::fgetc(m_stream);
      if (c == EOF) break;
      c = WinTextModeUnit(
          c,
          [this] {
            const int next = std::fgetc(m_stream);
            if (next != EOF) std::ungetc(next, m_stream);
            return next == '\n';
          },
          [this] { std::fgetc(m_stream); });
      out[got++] = static_cast<unsigned char>(c);
    }
  }
  if (std::ferror(m_stream)) return 0;
  return got;
}

bool KvFile::Write(const void* data, unsigned int count) {
  if (m_stream == nullptr || data == nullptr) return false;
  if (count == 0) return true;
  const auto* in = static_cast<const char*>(data);
  if (!m_text) return std::fwrite(in, 1, count, m_stream) == count;
  const std::string translated = WinToCrLf(std::string_view(in, count));
  return std::fwrite(translated.data(), 1, translated.size(), m_stream) == translated.size();
}

uint32_t KvFile::GetLength() const {
  if (m_stream == nullptr) return 0;
  const long at = std::ftell(m_stream);
  if (at < 0) return 0;
  if (std::fseek(m_stream, 0, SEEK_END) != 0) return 0;
  const long end = std::ftell(m_stream);
  if (end < 0) return 0;
  if (std::fseek(m_stream, at, SEEK_SET) != 0) return 0;
  return uint32_t(end);
}
