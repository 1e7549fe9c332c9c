// The file digest against the system's md5sum of the same bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "cadshell/cloud/CMD5Checksum.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

std::string Bytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// md5sum's digest of a file, upper-cased.
std::string SystemDigest(const std::string& path) {
  std::string out = kvtest::CommandOutput("md5sum '" + path + "'");
  out = out.substr(0, out.find(' '));
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

}  // namespace

TEST(CMD5Checksum, FilesOfEverySizeDigestAsMd5sumInUpperCase) {
  kvtest::TempFolder folder("md5");
  // Sizes around the read piece and the digest's 64-byte block, and one large file.
  for (size_t size : {size_t{0}, size_t{1}, size_t{55}, size_t{64}, size_t{1024}, size_t{1025},
                      size_t{10} << 20}) {
    SCOPED_TRACE(size);
    const std::string path = folder.Write("f" + std::to_string(size), Bytes(size, 7));
    const std::string digest = Narrow(CMD5Checksum::GetMD5(CString(path.c_str())));
    EXPECT_EQ(digest.size(), 32u);
    EXPECT_EQ(digest, SystemDigest(path));
  }
}

TEST(CMD5Checksum, EmptyFileGivesThePublishedDigestOfNoInput) {
  kvtest::TempFolder folder("md5");
  const std::string path = folder.Write("empty", "");
  EXPECT_EQ(Narrow(CMD5Checksum::GetMD5(CString(path.c_str()))),
            "D41D8CD98F00B204E9800998ECF8427E");
}

TEST(CMD5Checksum, MissingOrUnnamedFileGivesEmptyText) {
  kvtest::TempFolder folder("md5");
  EXPECT_TRUE(CMD5Checksum::GetMD5(CString(folder.File("missing").c_str())).IsEmpty());
  EXPECT_TRUE(CMD5Checksum::GetMD5(CString()).IsEmpty());
}

TEST(CMD5Checksum, APieceFedDigestEqualsTheFileDigestAndStartsAfreshAfterFinal) {
  kvtest::TempFolder folder("md5");
  const std::string bytes = Bytes(5000, 3);
  const std::string path = folder.Write("f", bytes);
  CMD5Checksum checksum;
  checksum.Update(bytes.data(), 1);
  checksum.Update(bytes.data() + 1, bytes.size() - 1);
  EXPECT_EQ(Narrow(checksum.Final()), SystemDigest(path));
  EXPECT_EQ(Narrow(checksum.Final()), "D41D8CD98F00B204E9800998ECF8427E");
}
