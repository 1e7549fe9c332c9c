// OLE frames: defaults, filing in chunks, one owner per document block, stated sizes checked
// before allocating, and drawing that leaves the document alone.
#include "cadapi/picture/QyDbOle2Frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#include "cadapi/runtime/QyDbDwgFiler.h"

namespace {

using OleFrame = CurveTest;

std::vector<unsigned char> Pattern(int size) {
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i)
    bytes[static_cast<size_t>(i)] = static_cast<unsigned char>(i * 7 + i / 251);
  return bytes;
}

std::vector<unsigned char> Document(const QyDbOle2Frame& frame) {
  unsigned char* bytes = nullptr;
  int32_t size = -1;
  frame.getCompoundDocument(&bytes, &size);
  std::vector<unsigned char> out(bytes, bytes + (bytes != nullptr ? size : 0));
  std::free(bytes);
  return out;
}

// Writes the frame and reads the filed frame part back item by item, up to the chunks.
struct FiledDocument {
  int32_t chunks = -1;
  int32_t size = -1;
  std::vector<int> chunkLengths;
};

FiledDocument ReadFiled(const QyDbOle2Frame& frame) {
  QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  EXPECT_EQ(frame.dwgOutFields(&filer), Qycore::eOk);
  filer.Rewind();
  QyDbOle2Frame blank;
  EXPECT_EQ(blank.QyDbEntity::dwgInFields(&filer), Qycore::eOk);
  int32_t i32 = 0;
  uint8_t u8 = 0;
  uint16_t u16 = 0;
  QyGePoint3d p;
  CString text;
  filer.readInt32(&i32);
  filer.readUInt8(&u8);
  filer.readUInt8(&u8);
  filer.readUInt16(&u16);
  filer.readUInt16(&u16);
  for (int i = 0; i < 4; ++i) filer.readPoint3d(&p);
  Kv::ReadFilerText(&filer, text, false);
  filer.readInt32(&i32);
  Kv::ReadFilerText(&filer, text, false);
  Kv::ReadFilerText(&filer, text, false);
  filer.readInt32(&i32);
  FiledDocument filed;
  filer.readLong(&filed.chunks);
  filer.readLong(&filed.size);
  for (int i = 0; i < filed.chunks; ++i) {
    qds_binary chunk{0, nullptr};
    filer.readBChunk(&chunk);
    filed.chunkLengths.push_back(chunk.clen);
    std::free(chunk.buf);
  }
  return filed;
}

TEST_F(OleFrame, ANewFrameHasTheHeaderDefaultsAndNoDocument) {
  QyDbOle2Frame frame;
  EXPECT_EQ(frame.unhandled_himetricWidth(), 100);
  EXPECT_EQ(frame.unhandled_himetricHeight(), 100);
  EXPECT_EQ(frame.drawAspect(), QyDbOle2Frame::kContent);
  EXPECT_EQ(frame.adviseType(), QyDbOle2Frame::kContent);
  unsigned char* bytes = reinterpret_cast<unsigned char*>(&frame);
  int32_t size = 5;
  frame.getCompoundDocument(&bytes, &size);
  EXPECT_EQ(bytes, nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(frame.GetInnerAryBinData(), nullptr);
}

TEST_F(OleFrame, DocumentsAreFiledInChunksOf32766Bytes) {
  const struct {
    int size;
    std::vector<int> chunks;
  } rows[] = {{70000, {32766, 32766, 4468}}, {32766, {32766}}, {32767, {32766, 1}}, {0, {}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.size);
    QyDbOle2Frame frame;
    const std::vector<unsigned char> bytes = Pattern(row.size);
    frame.setCompoundDocument(bytes.data(), row.size);
    const FiledDocument filed = ReadFiled(frame);
    EXPECT_EQ(filed.chunks, static_cast<int32_t>(row.chunks.size()));
    EXPECT_EQ(filed.size, row.size);
    EXPECT_EQ(filed.chunkLengths, row.chunks);
  }
}

TEST_F(OleFrame, FilingKeepsEveryFieldAndTheFileFilerLeavesTheDocumentOut) {
  QyDbOle2Frame frame;
  QyRectangle3d corners;
  corners.upLeft = QyGePoint3d(0, 10, 0);
  corners.upRight = QyGePoint3d(20, 10, 0);
  corners.lowRight = QyGePoint3d(20, 0, 0);
  corners.lowLeft = QyGePoint3d(0, 0, 0);
  frame.setPosition(corners);
  frame.setUserType(_T("Picture"));
  frame.setType(QyDbOle2Frame::kEmbedded);
  frame.setLinkName(_T("name"));
  frame.setLinkPath(_T("c:/x.doc"));
  frame.setOutputQuality(QyDbOle2Frame::kHighPhoto);
  frame.setDrawAspect(QyDbOle2Frame::kIcon);
  frame.setMonikerAssigned(true);
  frame.setItemId(77);
  frame.setAdviseType(QyDbOle2Frame::kThumbnail);
  frame.unhandled_setUnknown(-5, 6, 7);
  frame.unhandled_setHimetricSize(300, 400);
  const std::vector<unsigned char> bytes = Pattern(40000);
  frame.setCompoundDocument(bytes.data(), 40000);
  for (QyDb::FilerType type : {QyDb::kCopyFiler, QyDb::kFileFiler}) {
    SCOPED_TRACE(type);
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(frame.dwgOutFields(&filer), Qycore::eOk);
    filer.Rewind();
    QyDbOle2Frame back;
    const std::vector<unsigned char> old = Pattern(10);
    back.setCompoundDocument(old.data(), 10);
    ASSERT_EQ(back.dwgInFields(&filer), Qycore::eOk);
    QyRectangle3d read;
    back.position(read);
    ExpectPoint(read.upRight, 20, 10, 0);
    ExpectPoint(read.lowLeft, 0, 0, 0);
    EXPECT_EQ(CString(back.getUserType()), CString(_T("Picture")));
    EXPECT_EQ(back.getType(), QyDbOle2Frame::kEmbedded);
    EXPECT_EQ(CString(back.getLinkPath()), CString(_T("c:/x.doc")));
    EXPECT_EQ(back.outputQuality(), QyDbOle2Frame::kHighPhoto);
    EXPECT_EQ(back.drawAspect(), QyDbOle2Frame::kIcon);
    EXPECT_TRUE(back.monikerAssigned());
    EXPECT_EQ(back.itemId(), 77u);
    EXPECT_EQ(back.adviseType(), QyDbOle2Frame::kThumbnail);
    EXPECT_EQ(back.unhandled_unknown0(), -5);
    EXPECT_EQ(back.unhandled_unknown2(), 7);
    EXPECT_EQ(back.unhandled_himetricHeight(), 400);
    EXPECT_EQ(Document(back), type == QyDb::kCopyFiler ? bytes : std::vector<unsigned char>());
  }
}

// A block one frame hands out stays that frame's: another frame given it keeps a copy, and
// each frame frees only its own (the address sanitizer reports a second free).
TEST_F(OleFrame, ABlockAnotherFrameStillOwnsIsCopiedAndABlockGivenAwayIsAdopted) {
  const std::vector<unsigned char> bytes = Pattern(1000);
  auto* first = new QyDbOle2Frame();
  first->setCompoundDocument(bytes.data(), 1000);
  QyDbOle2Frame second;
  KvInnerBinDataArray* items = first->GetInnerAryBinData();
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->length(), 1);
  second.SetInnerAryBinData(items);
  KvInnerBinDataArray* mine = second.GetInnerAryBinData();
  ASSERT_NE(mine, nullptr);
  EXPECT_NE((*mine)[0].data, (*items)[0].data);
  delete items;
  delete mine;
  delete first;
  EXPECT_EQ(Document(second), bytes);

  // A frame given its own block keeps it.
  items = second.GetInnerAryBinData();
  second.SetInnerAryBinData(items);
  delete items;
  EXPECT_EQ(Document(second), bytes);

  // A block nobody owns passes to the frame.
  auto* loose = static_cast<unsigned char*>(std::malloc(3));
  std::memcpy(loose, "abc", 3);
  KvInnerBinDataArray given;
  given.append(KvInnerBinData{loose, 3});
  second.SetInnerAryBinData(&given);
  KvInnerBinDataArray* adopted = second.GetInnerAryBinData();
  ASSERT_NE(adopted, nullptr);
  EXPECT_EQ((*adopted)[0].data, loose);
  delete adopted;
  second.SetInnerAryBinData(nullptr);
  EXPECT_TRUE(Document(second).empty());
}

// Sizes and chunk counts come from outside: disagreeing or missing ones leave no document.
TEST_F(OleFrame, StatedSizesAreCheckedAgainstTheChunksBeforeAllocating) {
  const struct {
    const char* name;
    int32_t chunks;
    int32_t size;
    int present;
  } rows[] = {{"count too small", 1, 70000, 1}, {"count too large", 3, 10, 3},
              {"negative size", 0, -1, 0},      {"huge size", 32769, 0x40000001, 0},
              {"chunks missing", 3, 70000, 1},  {"chunks short", 1, 100, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QyDbOle2Frame blank;
    QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
    blank.QyDbEntity::dwgOutFields(&filer);
    filer.writeInt32(0);
    filer.writeUInt8(0);
    filer.writeUInt8(0);
    filer.writeUInt16(100);
    filer.writeUInt16(100);
    for (int i = 0; i < 4; ++i) filer.writePoint3d(QyGePoint3d(0, 0, 0));
    filer.writeString(_T(""));
    filer.writeInt32(0);
    filer.writeString(_T(""));
    filer.writeString(_T(""));
    filer.writeInt32(0);
    filer.writeLong(row.chunks);
    filer.writeLong(row.size);
    std::vector<char> chunk(50, 'x');
    for (int i = 0; i < row.present; ++i) filer.writeBChunk(qds_binary{50, chunk.data()});
    filer.Rewind();
    QyDbOle2Frame frame;
    const std::vector<unsigned char> old = Pattern(10);
    frame.setCompoundDocument(old.data(), 10);
    EXPECT_EQ(frame.dwgInFields(&filer), Qycore::eInvalidInput);
    EXPECT_TRUE(Document(frame).empty());
  }
}

TEST_F(OleFrame, DrawingWithOleDisplayOnDrawsNothingAndKeepsTheDocument) {
  const bool saved = Kv::IsEnableOleShow();
  Kv::SetEnableOleShow(true);
  QyDbOle2Frame frame;
  const std::vector<unsigned char> bytes = Pattern(600);
  frame.setCompoundDocument(bytes.data(), 600);
  EXPECT_TRUE(Draw(&frame).empty());
  EXPECT_EQ(Document(frame), bytes);
  Kv::SetEnableOleShow(saved);
}

}  // namespace
