// Base 64 texts: any text decodes without harm, and any bytes come back from their encoding.
#include <string>
#include <vector>

#include "base/core/KvBase64.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<unsigned char> decoded = KvBase64::base64_decode(text);
  KV_FUZZ_CHECK(decoded.size() <= size / 4 * 3 + 2);

  const std::string encoded = KvBase64::base64_encode(data, static_cast<unsigned int>(size));
  KV_FUZZ_CHECK(encoded.size() == (size + 2) / 3 * 4);
  const std::vector<unsigned char> back = KvBase64::base64_decode(encoded);
  KV_FUZZ_CHECK(back == std::vector<unsigned char>(data, data + size));
  return 0;
}
