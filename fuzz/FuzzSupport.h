#pragma once
// What the fuzz targets share: a reader that takes typed values off the input, and a scratch
// folder of the process for the readers that take a path.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace kvfuzz {

// Takes values off the front of the input; past its end every value is zero and `Empty` holds.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

  bool Empty() const { return m_at >= m_size; }
  size_t Remaining() const { return m_size - m_at; }

  template <class T>
  T Take() {
    T value{};
    if (Remaining() >= sizeof(T)) {
      std::memcpy(&value, m_data + m_at, sizeof(T));
      m_at += sizeof(T);
    } else {
      m_at = m_size;
    }
    return value;
  }
  // Exactly `count` bytes into `out`, or false (and the input is used up).
  bool Read(void* out, size_t count) {
    if (Remaining() < count) {
      m_at = m_size;
      return false;
    }
    std::memcpy(out, m_data + m_at, count);
    m_at += count;
    return true;
  }
  uint8_t Byte() { return Take<uint8_t>(); }
  // One of `count` choices.
  size_t Pick(size_t count) { return count == 0 ? 0 : Byte() % count; }
  // At most `count` bytes.
  std::string Bytes(size_t count) {
    const size_t n = count < Remaining() ? count : Remaining();
    std::string out(reinterpret_cast<const char*>(m_data + m_at), n);
    m_at += n;
    return out;
  }
  std::string Rest() { return Bytes(Remaining()); }
  // A run of bytes whose length comes first (one byte).
  std::string Piece() { return Bytes(Byte()); }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_at = 0;
};

// A folder of this process under the temporary folder, removed at exit.
class Scratch {
 public:
  static Scratch& Get() {
    static Scratch scratch;
    return scratch;
  }
  std::string File(const std::string& name) const { return m_path + "/" + name; }
  const std::string& Path() const { return m_path; }
  // Writes the bytes as the file's whole content and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = File(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

 private:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvfuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    m_path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  std::string m_path;
};

// A property that must hold whatever the input: stops the run so that the input is kept.
#define KV_FUZZ_CHECK(condition)                                                         \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

}  // namespace kvfuzz
