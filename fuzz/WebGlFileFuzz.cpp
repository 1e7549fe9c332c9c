// The WebGL file module's reader: the input (after a choice byte) is a file's bytes, or with the
// choice's low bit the body of a file whose head is made to match it, so that the body's values
// are read. Whatever the bytes, the read ends with a status; a file that reads whole writes and
// reads back with the same messages, and each of its stored messages goes to a viewer of
// either kind and takes a new database index without harm.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "cadapi/global/KvInitArx.h"
#include "fuzz/FuzzSupport.h"
#include "modules/webglfile/KvWebGlFileModule.h"
#include "web/wire/KvWireMessage.h"

namespace {

void PutWord(std::string& bytes, std::size_t at, std::uint32_t word) {
  for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = static_cast<char>(word >> (8 * i));
}

// The body behind a head that matches it.
std::string WithHead(const std::string& body) {
  std::string file(KvWebGlFileOpt::kHeadBytes, '\0');
  std::memcpy(file.data(), KvWebGlFileOpt::kMagic, sizeof KvWebGlFileOpt::kMagic);
  PutWord(file, 8, KvWebGlFileOpt::kFormat);
  PutWord(file, 12, static_cast<std::uint32_t>(body.size()));
  const auto* bytes = reinterpret_cast<const Bytef*>(body.data());
  PutWord(file, 16,
          static_cast<std::uint32_t>(
              crc32(crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(body.size()))));
  return file + body;
}

bool SameMessages(const KvWebGlFileContentImp& a, const KvWebGlFileContentImp& b) {
  if (a.packets.size() != b.packets.size()) return false;
  auto right = b.packets.begin();
  for (const KvWebGlFilePacket* left : a.packets) {
    const KvWebGlFilePacket* other = *right++;
    if ((left->data != nullptr) != (other->data != nullptr)) return false;
    if (left->data != nullptr) {
      if (left->size != other->size || left->unzippedSize != other->unzippedSize ||
          std::memcmp(left->data, other->data, left->size) != 0)
        return false;
    } else if ((left->text != nullptr ? *left->text : "") !=
               (other->text != nullptr ? *other->text : "")) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kv::InitArx(0, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::Input input(data, size);
  const std::uint8_t choice = input.Byte();
  const std::string rest = input.Rest();
  const kvfuzz::Scratch& scratch = kvfuzz::Scratch::Get();
  const std::string path = scratch.Write("in.wg", choice % 2 == 1 ? WithHead(rest) : rest);
  KvWebGlFileOpt opt;
  KvWebGlFileContentImp content;
  const int status = opt.readContent(path.c_str(), &content, 0);
  KV_FUZZ_CHECK(status == 0 || status == 2);
  if (status != 0) return 0;
  const std::string again = scratch.File("again.wg");
  KV_FUZZ_CHECK(opt.writeContent(again.c_str(), &content) == 0);
  KvWebGlFileContentImp read;
  KV_FUZZ_CHECK(opt.readContent(again.c_str(), &read, 0) == 0);
  KV_FUZZ_CHECK(SameMessages(content, read));
  for (const KvWebGlFilePacket* packet : content.packets) {
    if (packet->data == nullptr) continue;
    const std::string same =
        kvwire::MessageFor(kvwire::KvWireForm::kColumns, packet->data, packet->size, true);
    KV_FUZZ_CHECK(same.size() == packet->size);
    kvwire::MessageFor(kvwire::KvWireForm::kColumns, packet->data, packet->size, false);
  }
  content.databaseIndex = choice >> 1;
  content.renumberDatabaseIndex();
  content.replay(false);
  return 0;
}
