// Files as hexadecimal text: any text either is refused and writes nothing or writes the bytes
// it spells; any file comes back from its text, whole and in chunks.
#include <cctype>
#include <string>
#include <vector>

#include "base/core/KvFileStringData.h"
#include "fuzz/FuzzSupport.h"

namespace {

CString Wide(const std::string& narrow) {
  const std::wstring wide(narrow.begin(), narrow.end());
  return CString(wide.c_str(), static_cast<int>(wide.size()));
}

std::string Narrow(const CString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text[i]);
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The bytes a hexadecimal text spells, or false.
bool Spelled(const std::string& hex, std::string& bytes) {
  if (hex.empty() || hex.size() % 2 != 0) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexValue(hex[i]), lo = HexValue(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::Input input(data, size);
  const kvfuzz::Scratch& scratch = kvfuzz::Scratch::Get();
  const uint8_t mode = input.Byte();
  const int chunkLength = 1 + input.Byte() % 64;
  const std::string rest = input.Rest();
  const std::string path = scratch.File("hex.bin");
  std::remove(path.c_str());

  if (mode % 2 == 0) {
    // The input as a hexadecimal text, one byte a character.
    std::string expected;
    const bool valid = Spelled(rest, expected);
    KV_FUZZ_CHECK(KvFileStringData::StringToFile(Wide(rest), Wide(path)) == valid);
    if (!valid) {
      KV_FUZZ_CHECK(access(path.c_str(), F_OK) != 0);
      return 0;
    }
    KV_FUZZ_CHECK(kvfuzz::Scratch::Read(path) == expected);
    CString hex;
    KV_FUZZ_CHECK(KvFileStringData::FileToString(Wide(path), hex));
    KV_FUZZ_CHECK(Narrow(hex) == Upper(rest));
    return 0;
  }

  // The input as a file's bytes.
  scratch.Write("hex.bin", rest);
  CString hex;
  KV_FUZZ_CHECK(KvFileStringData::FileToString(Wide(path), hex));
  KV_FUZZ_CHECK(static_cast<size_t>(hex.GetLength()) == 2 * rest.size());
  std::vector<CString> chunks;
  KV_FUZZ_CHECK(KvFileStringData::FileToVectorString(Wide(path), chunkLength, chunks));
  KV_FUZZ_CHECK(chunks.size() == (2 * rest.size() + chunkLength - 1) / chunkLength);
  const std::string copy = scratch.File("copy.bin");
  std::remove(copy.c_str());
  KV_FUZZ_CHECK(KvFileStringData::VectorStringToFile(chunks, Wide(copy)) == !rest.empty());
  if (!rest.empty()) KV_FUZZ_CHECK(kvfuzz::Scratch::Read(copy) == rest);
  return 0;
}
