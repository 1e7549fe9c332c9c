// Raster image definitions: the name, its filing, and the temporary files a definition deletes
// when it goes: once per file however many copies held it, and only inside the temporary folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/database/tests/DatabaseTestStart.h"

#ifndef KV_SERVER_FAMILY
#include <sys/stat.h>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbIdMapping.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "platform/win/Debug.h"
#endif

namespace {

class RasterImageDef : public ::testing::Test {
 protected:
  void SetUp() override { KvTestStart::Database(); }
};

[[maybe_unused]] CString Marked(LPCTSTR tail) {
  return CString(QyDbRasterImageDef::kTempFileMarker) + tail;
}

TEST_F(RasterImageDef, ANameIsRegisteredForDeletionOnlyWithTheMarker) {
  QyDbRasterImageDef definition;
  EXPECT_EQ(CString(definition.sourceFileName()), CString());
  ASSERT_EQ(definition.setSourceFileName(_T("/images/plan.png")), Qycore::eOk);
  EXPECT_EQ(CString(definition.sourceFileName()), CString(_T("/images/plan.png")));
#ifndef KV_SERVER_FAMILY
  const auto& files = definition.rasterImp()->deleter()->Files();
  EXPECT_TRUE(files.empty());
  definition.setSourceFileName(Marked(_T("a.png")));
  definition.setSourceFileName(Marked(_T("a.png")));
  definition.setSourceFileName(Marked(_T("b.png")));
  EXPECT_EQ(files.size(), 2u);
#endif
  definition.setSourceFileName(nullptr);
  EXPECT_EQ(CString(definition.sourceFileName()), CString());
}

TEST_F(RasterImageDef, ACopyKeepsTheName) {
  QyDbRasterImageDef definition;
  definition.setSourceFileName(_T("/images/plan.png"));
  std::unique_ptr<QyRxObject> copy(definition.clone());
  auto* copied = QyDbRasterImageDef::cast(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(CString(copied->sourceFileName()), CString(_T("/images/plan.png")));
}

#ifndef KV_SERVER_FAMILY
void Write(const std::string& path) { std::ofstream(path, std::ios::binary) << "image"; }

// Files named with the marker directly in the program's temporary folder, and a folder outside
// it; all removed at the end.
class TempImages : public RasterImageDef {
 protected:
  void SetUp() override {
    RasterImageDef::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "kvimagedefXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    outside = pattern;
  }
  std::string Make(const std::string& tail) {
    const std::string path = std::string(CStringA(Kv::GetTempPathW()).GetString()) +
                             CStringA(QyDbRasterImageDef::kTempFileMarker).GetString() + "-" +
                             std::to_string(getpid()) + "-" + tail;
    Write(path);
    made.push_back(path);
    return path;
  }
  static bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
  }
  void TearDown() override {
    for (const std::string& path : made) unlink(path.c_str());
    std::error_code ignored;
    if (!outside.empty()) std::filesystem::remove_all(outside, ignored);
  }
  std::vector<std::string> made;
  std::string outside;
};

CString Text(const std::string& path) { return CString(path.c_str()); }

TEST_F(TempImages, DestroyingADefinitionDeletesEachOfItsFilesOnce) {
  const std::string first = Make("first.png");
  const std::string second = Make("second.png");
  auto definition = std::make_unique<QyDbRasterImageDef>();
  definition->setSourceFileName(Text(first));
  definition->setSourceFileName(Text(first));
  definition->setSourceFileName(Text(second));
  EXPECT_TRUE(Exists(first));
  definition.reset();
  EXPECT_FALSE(Exists(first));
  EXPECT_FALSE(Exists(second));
}

TEST_F(TempImages, AFileAlreadyGoneIsNeitherDeletedNorReported) {
  const std::string path = Make("gone.png");
  WinDebugCapture capture;
  {
    QyDbRasterImageDef definition;
    definition.setSourceFileName(Text(path));
    unlink(path.c_str());
  }
  EXPECT_FALSE(capture.Contains("DeleFileFaild"));
}

// Discarding a copy (a clipboard copy, a filer's copy) left the live drawing without its image.
TEST_F(TempImages, DiscardingACopyKeepsTheFileOfTheLiveDefinition) {
  const std::string path = Make("shared.png");
  auto live = std::make_unique<QyDbRasterImageDef>();
  live->setSourceFileName(Text(path));
  {
    std::unique_ptr<QyRxObject> copy(live->clone());
    ASSERT_NE(QyDbRasterImageDef::cast(copy.get()), nullptr);
  }
  EXPECT_TRUE(Exists(path));
  {
    QyDbRasterImageDef other;  // another definition naming the same extracted image
    other.setSourceFileName(Text(path));
  }
  EXPECT_TRUE(Exists(path));
  live.reset();
  EXPECT_FALSE(Exists(path));
}

// A drawing names the file: nothing outside the temporary folder is deleted, also not through
// a link placed in it, a path that climbs out of it, or a file whose folder holds the marker.
TEST_F(TempImages, OnlyMarkedFilesDirectlyInTheTemporaryFolderAreDeleted) {
  const std::string marker = CStringA(QyDbRasterImageDef::kTempFileMarker).GetString();
  const std::string victim = outside + "/" + marker + ".png";
  Write(victim);
  const std::string linked = Make("link.png");
  unlink(linked.c_str());
  ASSERT_EQ(symlink(victim.c_str(), linked.c_str()), 0);
  std::filesystem::create_directory(outside + "/" + marker);
  const std::string nested = outside + "/" + marker + "/plain.png";
  Write(nested);
  // Up from the temporary folder to the root, then down into the outside folder.
  std::string climbing = CStringA(Kv::GetTempPathW()).GetString();
  for (const auto& part : std::filesystem::path(climbing).relative_path()) {
    if (!part.empty()) climbing += "../";
  }
  climbing += outside.substr(1) + "/" + marker + ".png";
  ASSERT_TRUE(Exists(climbing));
  const std::string names[] = {victim, linked, nested, climbing};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    {
      QyDbRasterImageDef definition;
      definition.setSourceFileName(Text(name));
    }
    EXPECT_TRUE(Exists(victim));
    EXPECT_TRUE(Exists(linked));
    EXPECT_TRUE(Exists(nested));
  }
}
// A copy into a drawing without an image dictionary makes one and takes the next anonymous
// key; the same mapping copies a definition once. The copy holds the extracted image too, so
// the image stays while either lives.
TEST_F(TempImages, DeepCloneMakesTheImageDictionaryAndCopiesOnce) {
  const std::string path = Make("cloned.png");
  QyDbDatabase source;
  QyDbDatabase target;
  QyDbObjectId definitionId;
  {
    QyDbDictionary* named = nullptr;
    ASSERT_EQ(source.getNamedObjectsDictionary(named, QyDb::kForWrite), Qycore::eOk);
    auto* definition = new QyDbRasterImageDef();
    definition->setSourceFileName(Text(path));
    ASSERT_EQ(named->setAt(_T("PLAN"), definition, definitionId), Qycore::eOk);
    definition->close();
    named->close();
  }
  QyDbObjectId cloneId;
  {
    QyDbIdMapping mapping;
    mapping.setOrigDb(&source);
    mapping.setDestDb(&target);
    QyDbObjectPointer<QyDbRasterImageDef> definition(definitionId, QyDb::kForRead);
    QyDbObjectPointer<QyDbBlockTableRecord> space(target.modelSpace(), QyDb::kForWrite);
    QyDbObject* clone = nullptr;
    ASSERT_EQ(definition->deepClone(space.object(), clone, mapping, true), Qycore::eOk);
    ASSERT_NE(clone, nullptr);
    cloneId = clone->objectId();
    clone->close();
    EXPECT_EQ(mapping.getValue(definitionId), cloneId);
    QyDbObject* again = nullptr;
    EXPECT_EQ(definition->deepClone(space.object(), again, mapping, true), Qycore::eOk);
    EXPECT_EQ(again, nullptr);
  }
  QyDbDictionary* named = nullptr;
  ASSERT_EQ(target.getNamedObjectsDictionary(named, QyDb::kForRead), Qycore::eOk);
  QyDbObjectId imagesId;
  EXPECT_EQ(named->getAt(_T("ACAD_IMAGE_DICT"), imagesId), Qycore::eOk);
  named->close();
  QyDbObjectPointer<QyDbDictionary> images(imagesId, QyDb::kForRead);
  ASSERT_EQ(images.openStatus(), Qycore::eOk);
  QyDbObjectId underKey;
  EXPECT_EQ(images->getAt(_T("*U1"), underKey), Qycore::eOk);
  EXPECT_EQ(underKey, cloneId);
  EXPECT_FALSE(images->has(_T("*U2")));
  images.close();
  QyDbObjectPointer<QyDbRasterImageDef> copy(cloneId, QyDb::kForRead);
  ASSERT_EQ(copy.openStatus(), Qycore::eOk);
  EXPECT_EQ(CString(copy->sourceFileName()), Text(path));
}
#endif

}  // namespace
