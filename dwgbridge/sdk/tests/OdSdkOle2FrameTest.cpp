// The kit's OLE frames: the document's bytes filed in chunks and read back whole at both
// versions, a frame without a document, counts and chunks beyond the data refused, a document
// longer than its stream refused, and ezdxf finds the same bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbOle2Frame.h"
#include "platform/testing/TempFolder.h"

namespace {

// Builds OLE frames with known bytes, passes them through DXF text and checks that what returns
// matches. The fixture's helpers form the path: one fills a frame from a memory stream, one parses
// text into a second database, one collects the frames from its model space and one extracts a
// frame's bytes. Handwritten DXF covers input the writer would not produce, and ezdxf serves as an
// independent reader. Tests that write a file append their frames to the fixture's database first.
class SdkOle2Frame : public ::testing::Test {
 protected:
  ExHostAppServices services;
  OdDbDatabasePtr db = services.createDatabase();

  OdDbOle2FramePtr frame(std::size_t bytes) {
    OdDbOle2FramePtr f = OdDbOle2Frame::createObject();
    f->setPosition({OdGePoint3d(0, 10, 0), OdGePoint3d(20, 10, 0), OdGePoint3d(20, 0, 0),
                    OdGePoint3d(0, 0, 0)});
    std::vector<uint8_t> data(bytes);
    // The cast keeps the low eight bits, so byte 37 is 259 - 256 = 3. As 7 and 256 share no
    // factor, the pattern repeats only after 256 bytes, and lost or swapped pieces show up in a
    // comparison.
    for (std::size_t i = 0; i < bytes; ++i) data[i] = static_cast<uint8_t>(i * 7);
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    if (bytes != 0) stream->putBytes(data.data(), data.size());
    // Reading starts at the stream's current position, which putBytes has left at the end; without
    // the rewind no bytes would remain to read.
    stream->seek(0);
    f->setCompoundDocument(static_cast<uint32_t>(bytes), *stream);
    return f;
  }
  static std::vector<uint8_t> bytesOf(const OdDbOle2Frame& f) {
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    f.getCompoundDocument(*stream);
    return stream->data();
  }
  OdDbDatabasePtr read(const std::string& text) {
    OdDbDatabasePtr back = services.createDatabase(false);
    back->readDxf(text.data(), text.size());
    return back;
  }
  static std::vector<OdDbOle2FramePtr> frames(OdDbDatabase* database) {
    OdDbBlockTableRecordPtr space(database->getModelSpaceId().safeOpenObject());
    std::vector<OdDbOle2FramePtr> found;
    // Entities of other types cast to null and are skipped; the rest keep the order of the block's
    // ids, which lets a test tell frames apart by index.
    for (const OdDbObjectId& id : space->entityIds())
      if (auto* f = OdDbOle2Frame::cast(id.safeOpenObject().get())) found.push_back(f);
    return found;
  }
};

TEST_F(SdkOle2Frame, TheDocumentIsFiledInChunksAndReadBackWhole) {
  OdDbBlockTableRecordPtr space(db->getModelSpaceId().safeOpenObject(true));
  OdDbOle2FramePtr full = frame(300), empty = frame(0);
  space->appendOdDbEntity(full.get());
  space->appendOdDbEntity(empty.get());
  for (int version : {OdDb::kDHL_1015, OdDb::kDHL_1027}) {
    SCOPED_TRACE(version);
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    db->writeFile(stream.get(), OdDb::kDxf, version);
    const std::string text(stream->data().begin(), stream->data().end());
    // The database pointer from read() lasts only for this statement; the checks below reach the
    // frames through their own pointers.
    std::vector<OdDbOle2FramePtr> got = frames(read(text).get());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(bytesOf(*got[0]), bytesOf(*full));
    EXPECT_EQ(got[1]->compoundDocumentSize(), 0u);
    OdRectangle3d corners;
    got[0]->position(corners);
    EXPECT_DOUBLE_EQ(corners.upRight.x, 20.0);
    EXPECT_DOUBLE_EQ(corners.upRight.y, 10.0);
    EXPECT_DOUBLE_EQ(corners.lowLeft.y, 0.0);
  }
}

TEST_F(SdkOle2Frame, CountsChunksAndDocumentsBeyondTheirDataAreRefused) {
  // Stops just before group 90, so that each body supplies its own byte count and chunks.
  const std::string head =
      "0\nSECTION\n2\nENTITIES\n0\nOLE2FRAME\n8\n0\n100\nAcDbOle2Frame\n70\n2\n10\n0\n20\n1\n"
      "30\n0\n11\n1\n21\n0\n31\n0\n71\n2\n72\n0\n";
  const std::string tail = "1\nOLE\n0\nENDSEC\n0\nEOF\n";
  // In order: a count far above the one byte given, a count of 1 with two bytes, a negative count,
  // and a chunk with a character that is not a hex digit.
  const char* const refused[] = {"90\n999999\n310\n00\n", "90\n1\n310\n0001\n", "90\n-1\n",
                                 "90\n2\n310\n0G\n"};
  for (const char* body : refused) {
    SCOPED_TRACE(body);
    EXPECT_THROW(read(head + body + tail), OdError);
  }
  // The same head and tail with a matching count are accepted, so the refusals above come from the
  // bodies.
  EXPECT_EQ(bytesOf(*frames(read(head + "90\n2\n310\n0A0B\n" + tail).get()).at(0)),
            (std::vector<uint8_t>{0x0A, 0x0B}));

  OdDbOle2FramePtr f = frame(4);
  OdMemoryStreamPtr shorter = OdMemoryStream::createNew();
  const uint8_t three[] = {1, 2, 3};
  shorter->putBytes(three, 3);
  // From position 1 only two of the three bytes remain, so asking for 3 must throw even though the
  // stream holds 3 in total.
  shorter->seek(1);
  EXPECT_THROW(f->setCompoundDocument(3, *shorter), OdError);
  EXPECT_EQ(f->compoundDocumentSize(), 4u) << "unchanged";
}

TEST_F(SdkOle2Frame, EzdxfFindsTheBytesWeWrite) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  OdDbOle2FramePtr f = frame(300);
  OdDbBlockTableRecordPtr(db->getModelSpaceId().safeOpenObject(true))->appendOdDbEntity(f.get());
  kvtest::TempFolder folder("odsdk-ole");
  const std::string path = folder.File("ole.dxf");
  db->writeFile(OdString(path), OdDb::kDxf, OdDb::kDHL_1027);
  // The script stands in double quotes for the shell, hence the single quotes in the Python.
  // Errors are merged into the output, so a failed audit appears in the comparison below.
  const std::string command =
      "/usr/bin/python3 -c \"import ezdxf\n"
      "doc = ezdxf.readfile('" +
      path +
      "')\n"
      "a = doc.audit()\n"
      "assert not a.has_errors, [e.message for e in a.errors]\n"
      "data = doc.modelspace().query('OLE2FRAME')[0].binary_data()\n"
      "print(len(data), all(b == (i * 7) % 256 for i, b in enumerate(data)))\" 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  EXPECT_EQ(output, "300 True\n");
}

}  // namespace
