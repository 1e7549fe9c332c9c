#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cadapi/database/tests/DatabaseTestStart.h"
#include "platform/testing/TempFolder.h"
#include "web/webscene/KvWebGlFile.h"

namespace {

// The module as the back end loads it, from the folder of the platform library.
class WebGlFileModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Database();
    KvWebGlFileModuleManager* modules = KvWebGlFileModuleManager::getInstance();
    ASSERT_TRUE(modules->loadWebGlModule());
    opt = modules->fileOpt;
    ASSERT_NE(opt, nullptr) << "the module's Init registers its object";
    ASSERT_NE(modules->module, nullptr);
  }

  // A content with a text past a short string's length, a packet past one binary chunk, a
  // small packet, an external reference, layouts and a view.
  static void Fill(KvWebGlFileContentImp& content) {
    std::string text = "00000013{\"list\":[";
    while (text.size() < 70000) text += "{\"name\":\"layer\"},";
    text += "{}]}";
    content.appendText(text);
    std::mt19937 random(3);
    std::vector<uint8_t> big(90000);
    for (uint8_t& byte : big) byte = uint8_t(random());
    content.appendPacket(big.data(), uint32_t(big.size()), 100000);
    const uint8_t small[] = {0x1F, 0x8B, 8, 0, 1, 2, 3};
    content.appendPacket(small, sizeof small, 80);
    content.rangeMin = QyGePoint3d(-5, -6, 0);
    content.rangeMax = QyGePoint3d(7.5, 8.25, 0);
    content.dToLMatrix.entry[0][3] = 12;
    content.lToWMatrix.entry[1][1] = 2;
    content.viewTwist = 0.25;
    content.layoutNames = {"A", "B"};
    RqWebSocketSendBlob::sutExternalReferenceSendToRenderData record;
    record.matrix.setToIdentity();
    record.blockHandle = 0x2A;
    record.layerHandle = 0x10;
    record.color = 0xC2FFFFFFu;
    record.fileName = "site.dwg";
    record.key = 0x99;
    content.externalReferences.push_back(record);
  }

  static void ExpectSame(const KvWebGlFileContentImp& a, const KvWebGlFileContentImp& b) {
    ASSERT_EQ(a.packets.size(), b.packets.size());
    auto left = a.packets.begin();
    for (auto right = b.packets.begin(); right != b.packets.end(); ++left, ++right) {
      if ((*left)->data == nullptr) {
        ASSERT_NE((*right)->text, nullptr);
        EXPECT_EQ(*(*left)->text, *(*right)->text);
        continue;
      }
      ASSERT_NE((*right)->data, nullptr);
      ASSERT_EQ((*left)->size, (*right)->size);
      EXPECT_EQ(std::memcmp((*left)->data, (*right)->data, (*left)->size), 0);
      EXPECT_EQ((*left)->unzippedSize, (*right)->unzippedSize);
    }
    EXPECT_EQ(a.rangeMin, b.rangeMin);
    EXPECT_EQ(a.rangeMax, b.rangeMax);
    EXPECT_EQ(a.dToLMatrix, b.dToLMatrix);
    EXPECT_EQ(a.lToWMatrix, b.lToWMatrix);
    EXPECT_EQ(a.viewTwist, b.viewTwist);
    EXPECT_EQ(a.layoutNames, b.layoutNames);
    ASSERT_EQ(a.externalReferences.size(), b.externalReferences.size());
    EXPECT_EQ(a.externalReferences.front().fileName, b.externalReferences.front().fileName);
    EXPECT_EQ(a.externalReferences.front().key, b.externalReferences.front().key);
  }

  IKvFileWebGlOpt* opt = nullptr;
  kvtest::TempFolder folder{"webglfile"};
};

TEST_F(WebGlFileModuleTest, FileReadsBackWhatWasWritten) {
  KvWebGlFileContentImp content;
  Fill(content);
  const std::string path = folder / "plan.dwg.kvb.wg";
  kvtest::WriteFile(path, "an earlier file");
  ASSERT_EQ(opt->writeContent(path.c_str(), &content), 0);
  const std::string bytes = kvtest::ReadFile(path);
  ASSERT_GT(bytes.size(), 160000u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("KvWebGl\0", 8));
  EXPECT_NE(access((path + ".partial").c_str(), F_OK), 0) << "nothing is left beside the file";

  KvWebGlFileContentImp read;
  ASSERT_EQ(opt->readContent(path.c_str(), &read, 0), 0);
  ExpectSame(content, read);

  // The same content written again gives the same bytes.
  ASSERT_EQ(opt->writeContent(path.c_str(), &read), 0);
  EXPECT_EQ(kvtest::ReadFile(path), bytes);
}

TEST_F(WebGlFileModuleTest, DamagedFilesAreRefused) {
  KvWebGlFileContentImp content;
  Fill(content);
  const std::string good = folder / "good.wg";
  ASSERT_EQ(opt->writeContent(good.c_str(), &content), 0);
  const std::string bytes = kvtest::ReadFile(good);
  auto flipped = [&bytes](size_t at) {
    std::string copy = bytes;
    copy[at] = char(copy[at] ^ 0x40);
    return copy;
  };
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"head only", bytes.substr(0, 20)},
      {"cut in the body", bytes.substr(0, bytes.size() / 2)},
      {"cut by one byte", bytes.substr(0, bytes.size() - 1)},
      {"one byte more", bytes + "x"},
      {"other magic", flipped(1)},
      {"other format", flipped(8)},
      {"body byte changed", flipped(bytes.size() - 3)},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    const std::string path = folder.Write("bad.wg", row.bytes);
    KvWebGlFileContentImp read;
    EXPECT_NE(opt->readContent(path.c_str(), &read, 0), 0);
  }
  // A head that matches a body whose values end early: the content cannot read it to the end.
  std::string cut = bytes.substr(0, 20 + 40);
  const uint32_t length = 40;
  const uint32_t crc =
      uint32_t(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(cut.data() + 20), 40));
  std::memcpy(&cut[12], &length, 4);
  std::memcpy(&cut[16], &crc, 4);
  KvWebGlFileContentImp read;
  EXPECT_NE(opt->readContent(folder.Write("cut.wg", cut).c_str(), &read, 0), 0);
  EXPECT_NE(opt->readContent((folder / "missing.wg").c_str(), &read, 0), 0);
}

TEST_F(WebGlFileModuleTest, FailedWriteKeepsThePreviousFile) {
  KvWebGlFileContentImp content;
  Fill(content);
  EXPECT_NE(opt->writeContent((folder / "no/such/folder/a.wg").c_str(), &content), 0);
  EXPECT_NE(opt->writeContent("", &content), 0);
  // A write whose file cannot be made (its partial file's place is taken by a folder that
  // cannot be removed) leaves the file before it as it was.
  const std::string path = folder.Write("kept.wg", "previous");
  folder.MakeFolder("kept.wg.partial");
  folder.Write("kept.wg.partial/taken", "x");
  EXPECT_NE(opt->writeContent(path.c_str(), &content), 0);
  EXPECT_EQ(kvtest::ReadFile(path), "previous");
}

}  // namespace
