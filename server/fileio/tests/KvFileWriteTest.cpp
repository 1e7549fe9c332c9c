// The writer's pieces: head records of both kinds, temporary files, and the compressed form as
// Python and xz read it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "base/core/tests/KvTestFiles.h"
#include "server/fileio/KvFileFormat.h"
#include "server/fileio/KvFileOpt.h"
#include "server/fileio/KvFileStream.h"
#include "server/fileio/KvFileWrite.h"

namespace {

// Python's view of a compressed file: "ok" when the magic, the mode bits, the version text, the
// payload's properties and dictionary hold and the payload decodes to the inner file.
const char kPythonCheck[] = R"PY(
import lzma, struct, sys
data = open(sys.argv[1], 'rb').read()
inner = open(sys.argv[2], 'rb').read()
dictionary = int(sys.argv[3])
assert data[0:8] == b'KvWeb10\0', data[0:8]
assert data[80] & 3 == 1, data[80]
assert data[32:64].split(b'\0')[0].endswith(b'.1')
assert inner[32:64].split(b'\0')[0].endswith(b'.0')
assert data[80] & 0x38 == inner[80] & 0x38
payload = data[176 + 3:]
assert payload[0] == 0x5D, payload[0]
assert struct.unpack('<I', payload[1:5])[0] == dictionary
assert struct.unpack('<Q', payload[5:13])[0] == len(inner)
assert lzma.decompress(payload, format=lzma.FORMAT_ALONE) == inner
open(sys.argv[4], 'wb').write(payload)
print('ok')
)PY";

// Builds a test input: an encoded head with the given stream flags and the handle 0x4711, then
// bodySize bytes that are the same on each run. Bytes at multiples of 7 vary (index 7 gives 91)
// and the others are letters from a to e, so the body is repetitive without being one repeated
// value.
std::string InnerStream(size_t bodySize, uint8_t streamFlags) {
  KvFileHead head;
  head.version = KvFileOpt::GetVersionString();
  uint8_t bytes[KvFileHeadRecord::kSize];
  head.Encode(bytes, streamFlags, 0x4711, nullptr);
  std::string inner(reinterpret_cast<const char*>(bytes), sizeof bytes);
  for (size_t i = 0; i < bodySize; ++i)
    inner += static_cast<char>(i % 7 == 0 ? (i * 13) & 0xFF : 'a' + i % 5);
  return inner;
}

TEST(KvFileWrite, CompressedFilesAreWhatPythonAndXzRead) {
  kvtest::TempFolder folder;
  const std::string script = folder.Write("check.py", kPythonCheck);
  const uint8_t flags = KvFileFormat::kFlagWideIds | KvFileFormat::kFlagFlatPoints;
  const std::string inner = InnerStream(400000, flags);
  const std::string innerPath = folder.Write("inner.bin", inner);
  // The modes differ in the dictionary size the Python check expects in the payload: 16384 for
  // mode 1 and 33554432 for mode 2.
  for (const int mode : {1, 2}) {
    const std::string target = folder / ("drawing" + std::to_string(mode) + ".wvz");
    KvFileWriteStream out;
    std::string name;
    ASSERT_TRUE(KvFileOpt::CreateSiblingFile(out, target, name));
    // The temporary name begins with the full target path, so both lie in one folder and the
    // rename below stays on one file system.
    EXPECT_EQ(0u, name.rfind(target, 0));
    out.setFlags(flags);
    KvFileHead head;
    head.mode = KvFileFormat::kModeCompressed;
    head.version = KvFileOpt::GetVersionString();
    head.contentHash = 77;
    ASSERT_EQ(0, KvFile7Z::Compress(innerPath, out, head, mode));
    ASSERT_EQ(0, std::rename(name.c_str(), target.c_str()));

    const std::string payload = folder / "payload.lzma";
    // The script prints ok after its last assertion, so a failed check shows as different output.
    // It also writes out the payload that xz reads next, so the two commands must run in this
    // order.
    EXPECT_EQ("ok\n",
              KvRunCommand("/usr/bin/python3 '" + script + "' '" + target + "' '" + innerPath +
                           "' " + (mode == 1 ? "16384" : "33554432") + " '" + payload + "'"));
    // Compared inside EXPECT_TRUE so that a mismatch does not print some 400000 bytes of binary
    // data.
    EXPECT_TRUE(KvRunCommand("xz --format=lzma -dc '" + payload + "'") == inner);
    const std::string written = kvtest::ReadFile(target);
    EXPECT_EQ(77u, KvFileFormat::GetU32(reinterpret_cast<const uint8_t*>(written.data()) + 84));
  }
}

TEST(KvFileWrite, CompressionFailuresGiveTheirResults) {
  kvtest::TempFolder folder;
  KvFileHead head;
  head.mode = KvFileFormat::kModeCompressed;
  {
    KvFileWriteStream out;
    std::string name;
    ASSERT_TRUE(KvFileOpt::CreateSiblingFile(out, folder / "a.wvz", name));
    // A missing input gives 30, and the output stream must be closed by the time Compress returns.
    EXPECT_EQ(30, KvFile7Z::Compress(folder / "missing.bin", out, head, 1));
    EXPECT_FALSE(out.isOpen());
  }
  // Writes to /dev/full fail as on a full disk, which must come back as 9. The check is skipped
  // where the device is absent or not writable.
  if (access("/dev/full", W_OK) == 0) {
    const std::string innerPath = folder.Write("inner.bin", InnerStream(1000, 0x08));
    KvFileWriteStream out;
    ASSERT_TRUE(out.open("/dev/full"));
    EXPECT_EQ(9, KvFile7Z::Compress(innerPath, out, head, 1));
  }
}

TEST(KvFileWrite, HeadsCarryModeFlagsHandleAndExtents) {
  const struct {
    int mode;
    uint8_t modeBits;
    const char* version;
  } cases[] = {
      {0, 0, "60.3.1.20150127.0"}, {1, 1, "60.3.1.20150127.1"}, {2, 2, "60.3.1.20150127.2"}};
  for (const auto& c : cases) {
    KvFileHead head;
    head.mode = c.mode;
    head.version = KvFileOpt::GetVersionString();
    uint8_t bytes[KvFileHeadRecord::kSize];
    // All flag bits are passed in, yet the low three must come from the head's mode: mode 2 with
    // 0xFF has to decode to 2 there, while the bits of 0x38 pass through.
    head.Encode(bytes, 0xFF, 99, nullptr);
    KvFileHeadRecord record;
    ASSERT_TRUE(record.Decode(bytes));
    EXPECT_EQ(c.modeBits, record.flags & 0x07) << c.mode;  // never the protection bit
    EXPECT_EQ(0x38, record.flags & 0x38);
    EXPECT_EQ(c.version, record.version);
    EXPECT_EQ(99u, record.highestHandle);
    EXPECT_FALSE(record.hasExtents);
  }
  KvFileHead empty;
  uint8_t bytes[KvFileHeadRecord::kSize];
  empty.Encode(bytes, 0, 0, nullptr);
  EXPECT_STREQ("InvalidVersion.0", reinterpret_cast<const char*>(bytes + 32));
}

TEST(KvFileWrite, TemporaryNamesCountUpAndFilesAreCreatedExclusively) {
  KvTempFolderScope scope;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::string first = KvFileOpt::GetTmpFileName();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(0u, first.rfind(scope.Folder(), 0)) << first;
    ASSERT_EQ("-1", first.substr(first.size() - 2));
    // The first file stays on disk until the second name has been chosen, so that its name is
    // taken and the counter has to move on to 2.
    kvtest::WriteFile(first, "x");
    const std::string second = KvFileOpt::GetTmpFileName();
    std::remove(first.c_str());
    if (second.substr(0, second.size() - 2) != first.substr(0, first.size() - 2))
      continue;  // the clock passed a second in between
    EXPECT_EQ("-2", second.substr(second.size() - 2));
    break;
  }
  KvFileWriteStream stream;
  std::string name;
  ASSERT_TRUE(KvFileOpt::CreateTmpFile(stream, name));
  struct stat info;
  ASSERT_EQ(0, stat(name.c_str(), &info));
  // Only the owner may read or write a temporary file; the mask drops the file type bits from
  // st_mode.
  EXPECT_EQ(0600u, info.st_mode & 0777);
  EXPECT_EQ(Qycore::eOk, stream.close());
  std::remove(name.c_str());
}

}  // namespace
