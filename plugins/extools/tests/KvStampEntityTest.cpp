// The stamp and its picture store: the pieces are the file's hexadecimal digits as xxd writes
// them; file, pieces, record and file again are identical for sizes around a piece and for a
// 3 MB picture; pieces that are no even hexadecimal text write nothing; the sizes are Pillow's
// and the extents follow them; the filed data of both filers and of version 1, and a piece
// count beyond the data; a picture decoded once and drawn from memory; grips, transforms and
// explode; and a DXF round trip that ezdxf reads the record of and whose stamp draws again.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/win/FileApi.h"
#include "plugins/extools/tests/KvStampFixture.h"

namespace {

using extools::KvStampPieces;

using StampStore = StampTest;

std::string Bytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 37 + 5) % 256);
  return bytes;
}

void ExpectPoint(const QyGePoint2d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

size_t TemporaryFiles() {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(WinTempFolder()))
    count += entry.is_regular_file() ? 1 : 0;
  return count;
}

// A file of 3 bytes is one piece of 6 characters, one of 200 bytes pieces of 256 and 144.
TEST_F(StampStore, PiecesAreTheFilesDigitsAsXxdWritesThemInPiecesOf256) {
  const struct {
    size_t bytes;
    std::vector<int> lengths;
  } cases[] = {{1, {2}}, {3, {6}}, {128, {256}}, {129, {256, 2}}, {200, {256, 144}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const std::string path = folder->Write("bytes.bin", Bytes(c.bytes));
    KvStampPieces pieces;
    ASSERT_TRUE(extools::ImageFileToHexChunks(CString(path.c_str()), pieces));
    std::vector<int> lengths;
    for (const CString& piece : pieces) lengths.push_back(piece.GetLength());
    EXPECT_EQ(lengths, c.lengths);
    EXPECT_EQ(Joined(pieces), XxdHex(path));
  }
  KvStampPieces none;
  EXPECT_FALSE(extools::ImageFileToHexChunks(CString(folder->File("missing.png").c_str()), none));
  EXPECT_TRUE(none.empty());
}

TEST_F(StampStore, FilePiecesRecordAndFileAgainAreIdentical) {
  const std::string big = MakePicture("big.png", "PNG", 1024, 1024, true);
  ASSERT_GE(std::filesystem::file_size(big), 3u * 1024 * 1024) << "a 3 MB picture";
  const std::string files[] = {folder->Write("one.bin", Bytes(1)),
                               folder->Write("piece.bin", Bytes(128)),
                               folder->Write("more.bin", Bytes(129)), big};
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    const QyDbObjectId id = AddPictureStamp(path, QyGePoint3d(0, 0, 0), 1.0);
    QyDbObjectPointer<KvStampEntity> stamp(id, QyDb::kForRead);
    ASSERT_EQ(stamp.openStatus(), Qycore::eOk);
    const KvStampPieces recorded = extools::ReadStampImageData(*stamp.object());
    EXPECT_EQ(recorded.size(), stamp->imagePieces().size());
    const std::string back = folder->File("back.bin");
    ASSERT_TRUE(extools::HexChunksToFile(recorded, CString(back.c_str())));
    EXPECT_EQ(kvtest::CommandOutput("/usr/bin/cmp " + path + " " + back + " && echo same"),
              "same\n");
  }
}

// Nothing is written for a joined text that is empty, odd or not hexadecimal: a file there keeps
// what it held and none is made where there was none. Lower-case digits are digits.
TEST_F(StampStore, PiecesThatAreNoEvenHexadecimalTextWriteNothing) {
  const struct {
    KvStampPieces pieces;
    bool written;
  } cases[] = {
      {{L"AB", L"C"}, false},
      {{}, false},
      {{L""}, false},
      {{L"0G"}, false},
      {{L"A", L" B"}, false},
      {{L"4a", L"Bc"}, true},
      {{L"4", L"AB", L"C"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Joined(c.pieces));
    const std::string kept = folder->Write("kept.bin", "kept");
    const std::string fresh = folder->File("fresh.bin");
    std::filesystem::remove(fresh);
    EXPECT_EQ(extools::HexChunksToFile(c.pieces, CString(kept.c_str())), c.written);
    EXPECT_EQ(extools::HexChunksToFile(c.pieces, CString(fresh.c_str())), c.written);
    EXPECT_EQ(std::filesystem::exists(fresh), c.written);
    if (c.written) {
      EXPECT_EQ(kvtest::ReadFile(kept), kvtest::ReadFile(fresh));
      EXPECT_EQ(kvtest::ReadFile(kept).size(), 2u);
    } else {
      EXPECT_EQ(kvtest::ReadFile(kept), "kept");
    }
  }
  EXPECT_TRUE(extools::HexChunksToFile({L"4a", L"Bc"}, CString(folder->File("x").c_str())));
  EXPECT_EQ(kvtest::ReadFile(folder->File("x")), "\x4A\xBC");
}

// Pillow's sizes for the three formats; the extents take the halves rounded down, times the x
// scale, along the world axes whatever the rotation.
TEST_F(StampStore, SizesArePillowsAndTheExtentsFollowThem) {
  const struct {
    const char* name;
    const char* format;
    int width, height;
  } cases[] = {{"a.png", "PNG", 255, 100}, {"b.jpg", "JPEG", 64, 48}, {"c.bmp", "BMP", 33, 17}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = MakePicture(c.name, c.format, c.width, c.height);
    const std::string pillow = kvtest::CommandOutput(
        "/usr/bin/python3 -c \"import sys; from PIL import Image; print(*Image.open(sys.argv[1])"
        ".size)\" " +
        path);
    KvStampEntity stamp;
    KvStampPieces pieces;
    ASSERT_TRUE(extools::ImageFileToHexChunks(CString(path.c_str()), pieces));
    stamp.setImagePieces(std::move(pieces));
    int w = 0, h = 0;
    ASSERT_EQ(extools::GetStampImageSize(&stamp, w, h), Qycore::eOk);
    EXPECT_EQ(std::to_string(w) + " " + std::to_string(h) + "\n", pillow);
  }
  KvStampEntity stamp;
  KvStampPieces pieces;
  ASSERT_TRUE(extools::ImageFileToHexChunks(CString(MakePicture("d.png", "PNG", 255, 100).c_str()),
                                            pieces));
  stamp.setImagePieces(std::move(pieces));
  stamp.setPosition(QyGePoint3d(1000, 500, 0));
  stamp.setScale(QyGeScale3d(2, 7, 7));
  stamp.setRotation(0.6);
  QyDbExtents extents;
  ASSERT_EQ(stamp.getGeomExtents(extents), Qycore::eOk);
  EXPECT_EQ(extents.minPoint(), QyGePoint3d(746, 400, 0));
  EXPECT_EQ(extents.maxPoint(), QyGePoint3d(1254, 600, 0));

  // Bytes of no picture are 10 by 10 but no size; no pieces are none, and the extents the
  // position alone.
  stamp.setImagePieces({L"00FF00FF"});
  int w = 0, h = 0;
  EXPECT_EQ(extools::GetStampImageSize(&stamp, w, h), Qycore::eInvalidInput);
  EXPECT_EQ(w, 10);
  EXPECT_EQ(h, 10);
  stamp.setImagePieces({});
  EXPECT_EQ(extools::GetStampImageSize(&stamp, w, h), Qycore::eInvalidInput);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  ASSERT_EQ(stamp.getGeomExtents(extents), Qycore::eOk);
  EXPECT_EQ(extents.minPoint(), QyGePoint3d(1000, 500, 0));
  EXPECT_EQ(extents.maxPoint(), QyGePoint3d(1000, 500, 0));
}

using StampEntity = StampTest;

void Fill(KvStampEntity& stamp) {
  stamp.setPosition(QyGePoint3d(1, 2, 0));
  stamp.setScale(QyGeScale3d(2, 3, 4));
  stamp.setRotation(0.5);
  stamp.setImagePieces({L"89504E47", L"0D0A"});
}

// Every field through a copy filer; the bridge's filer carries the count but no piece.
TEST_F(StampEntity, FiledDataReadsBackThroughBothFilers) {
  for (QyDb::FilerType type : {QyDb::kCopyFiler, QyDb::kCustomEntityFiler}) {
    SCOPED_TRACE(static_cast<int>(type));
    KvStampEntity written;
    Fill(written);
    written.setColorIndex(3);
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(written.dwgOutFields(&filer), Qycore::eOk);
    filer.seek(0, 0);
    KvStampEntity read;
    ASSERT_EQ(read.dwgInFields(&filer), Qycore::eOk);
    EXPECT_EQ(read.position(), QyGePoint3d(1, 2, 0));
    EXPECT_EQ(read.scale().sy, 3.0);
    EXPECT_EQ(read.rotation(), 0.5);
    const bool copy = type == QyDb::kCopyFiler;
    EXPECT_EQ(read.imagePieces(), copy ? written.imagePieces() : KvStampPieces());
    EXPECT_EQ(read.colorIndex(), copy ? 3 : 256);
  }
}

// Version 1 files its count but no pieces, and the pieces held stay; a count beyond the items
// the data holds, or below 0, reads no piece.
TEST_F(StampEntity, TheFiledCountIsBoundedByTheData) {
  const struct {
    int version;
    int count;
    int filed;
    KvStampPieces read;
  } cases[] = {{1, 2, 0, {L"EE"}},
               {2, 2, 2, {L"AA", L"BB"}},
               {2, 3, 2, {}},
               {2, 30000, 2, {}},
               {2, -1, 2, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    QyDbDwgFiler filer(QyDb::kUndoFiler, QyDb::kCurrentEntityVersion);
    KvStampEntity blank;
    ASSERT_EQ(blank.QyDbEntity::dwgOutFields(&filer), Qycore::eOk);
    filer.writeInt(c.version);
    filer.writePoint3d(QyGePoint3d(5, 6, 0));
    filer.writeHardPointerId(QyDbHardPointerId());
    filer.writeScale3d(QyGeScale3d(2));
    filer.writeDouble(0.25);
    filer.writeInt(c.count);
    const wchar_t* pieces[] = {L"AA", L"BB"};
    for (int i = 0; i < c.filed; ++i) filer.writeString(pieces[i]);
    filer.seek(0, 0);
    KvStampEntity read;
    read.setImagePieces({L"EE"});
    ASSERT_EQ(read.dwgInFields(&filer), Qycore::eOk);
    EXPECT_EQ(read.position(), QyGePoint3d(5, 6, 0));
    EXPECT_EQ(read.rotation(), 0.25);
    EXPECT_EQ(read.imagePieces(), c.read);
  }
}

// The picture is decoded once and drawn from memory, with no temporary file: centred, scaled by
// x and turned, with select lines on its diagonals; a stamp being dragged (no id) shows its four
// edges; a stamp with neither pieces, block nor record draws nothing.
TEST_F(StampEntity, APictureIsDecodedOnceAndDrawnFromMemory) {
  // The temporary folder is the case's own: what tests running beside it leave in a shared one
  // must not count.
  const kvtest::EnvironmentScope temporary{"TMPDIR", folder->MakeFolder("temporary")};
  const QyDbObjectId id =
      AddPictureStamp(MakePicture("p.png", "PNG", 4, 2), QyGePoint3d(10, 20, 0), 2.0);
  const size_t temporaries = TemporaryFiles();
  {
    QyDbObjectPointer<KvStampEntity> stamp(id, QyDb::kForWrite);
    stamp->setRotation(M_PI / 2);
    const auto first = stamp->picture();
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 3; ++i) {
      const StampRecorder drawn = Draw(*stamp.object(), database);
      ASSERT_EQ(drawn.pictures.size(), 1u);
      EXPECT_EQ(drawn.pictures[0].width, 4u);
      const double corners[4][2] = {{12, 16}, {8, 16}, {8, 24}, {12, 24}};
      for (int k = 0; k < 4; ++k)
        ExpectPoint(drawn.pictures[0].corners[k], corners[k][0], corners[k][1]);
      EXPECT_EQ(drawn.selectLines.size(), 2u);
      EXPECT_TRUE(drawn.edges.empty());
    }
    EXPECT_EQ(stamp->picture(), first) << "decoded once";
  }
  EXPECT_EQ(TemporaryFiles(), temporaries);

  KvStampEntity preview;
  KvStampPieces pieces;
  ASSERT_TRUE(extools::ImageFileToHexChunks(CString(folder->File("p.png").c_str()), pieces));
  preview.setImagePieces(std::move(pieces));
  const StampRecorder outline = Draw(preview, database);
  EXPECT_TRUE(outline.pictures.empty());
  ASSERT_EQ(outline.edges.size(), 4u);
  ExpectPoint(outline.edges[0].from, -2, -1);
  ExpectPoint(outline.edges[1].to, 2, 1);

  KvStampEntity empty;
  const StampRecorder nothing = Draw(empty, database);
  EXPECT_TRUE(nothing.pictures.empty() && nothing.edges.empty() && nothing.selectLines.empty());
}

// A stamp whose pieces are only in its record (as after reading a drawing) draws the record's
// picture and keeps its pieces from then on.
TEST_F(StampEntity, AStampWithoutPiecesDrawsItsRecord) {
  const QyDbObjectId id =
      AddPictureStamp(MakePicture("r.bmp", "BMP", 6, 4), QyGePoint3d(0, 0, 0), 1.0);
  QyDbObjectPointer<KvStampEntity> stamp(id, QyDb::kForWrite);
  const KvStampPieces all = stamp->imagePieces();
  stamp->setImagePieces({});
  int w = 0, h = 0;
  EXPECT_EQ(extools::GetStampImageSize(stamp.object(), w, h), Qycore::eOk);
  EXPECT_EQ(w, 6);
  EXPECT_TRUE(stamp->imagePieces().empty()) << "a size does not keep the pieces";
  const StampRecorder drawn = Draw(*stamp.object(), database);
  ASSERT_EQ(drawn.pictures.size(), 1u);
  EXPECT_EQ(drawn.pictures[0].height, 4u);
  EXPECT_EQ(stamp->imagePieces(), all) << "a draw keeps them";
}

// The grip moves the position; a transform moves, turns and scales the stamp; a picture stamp
// explodes into an invisible point, a block stamp into its reference; the insertion snap.
TEST_F(StampEntity, GripsTransformsExplodeAndSnaps) {
  KvStampEntity stamp;
  Fill(stamp);
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  stamp.getGripPoints(grips, modes, ids);
  ASSERT_EQ(grips.length(), 1);
  QyArray<int> any;
  any.append(5);
  stamp.moveGripPointsAt(any, QyGeVector3d(4, 0, 0));
  EXPECT_EQ(stamp.position(), QyGePoint3d(5, 2, 0));

  const QyGeMatrix3d turn = QyGeMatrix3d::rotation(M_PI / 2, QyGeVector3d(0, 0, 1));
  ASSERT_EQ(stamp.transformBy(QyGeMatrix3d::translation(QyGeVector3d(1, 1, 0)) *
                              QyGeMatrix3d::scaling(3.0) * turn),
            Qycore::eOk);
  EXPECT_TRUE(stamp.position().isEqualTo(QyGePoint3d(-5, 16, 0)));
  EXPECT_NEAR(stamp.rotation(), 0.5 + M_PI / 2, 1e-12);
  EXPECT_NEAR(stamp.scale().sx, 6.0, 1e-12);
  EXPECT_NEAR(stamp.scale().sz, 12.0, 1e-12);

  QyArray<QyGePoint3d> snaps;
  for (QyDb::OsnapMode mode : {QyDb::kOsModeEnd, QyDb::kOsModeIns})
    stamp.getOsnapPoints(mode, 0, QyGePoint3d(), QyGePoint3d(), QyGeMatrix3d(), snaps, ids);
  ASSERT_EQ(snaps.length(), 1);
  EXPECT_EQ(snaps[0], stamp.position());

  QyArray<void*> pieces;
  ASSERT_EQ(stamp.explode(pieces), Qycore::eOk);
  ASSERT_EQ(pieces.length(), 1);
  std::unique_ptr<QyDbEntity> point(static_cast<QyDbEntity*>(pieces[0]));
  ASSERT_NE(QyDbPoint::cast(point.get()), nullptr);
  EXPECT_EQ(point->visibility(), QyDb::kInvisible);

  QyDbObjectId block;
  {
    auto record = std::make_unique<QyDbBlockTableRecord>();
    record->setName(_T("StampBlock"));
    QyDbObjectPointer<QyDbBlockTable> table(database->blockTableId(), QyDb::kForWrite);
    ASSERT_EQ(table->add(block, record.get()), Qycore::eOk);
    record.release()->close();
  }
  stamp.setBlockId(block);
  pieces.setLogicalLength(0);
  ASSERT_EQ(stamp.explode(pieces), Qycore::eOk);
  ASSERT_EQ(pieces.length(), 1);
  std::unique_ptr<QyDbEntity> reference(static_cast<QyDbEntity*>(pieces[0]));
  const auto* insert = QyDbBlockReference::cast(reference.get());
  ASSERT_NE(insert, nullptr);
  EXPECT_EQ(insert->blockTableRecord(), block);
  EXPECT_NEAR(insert->rotation(), stamp.rotation(), 1e-12);
  EXPECT_NEAR(insert->scaleFactors().sy, stamp.scale().sy, 1e-12);
}

constexpr const char* kRecordScript = R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('audit', len(d.audit().errors))
want = open(sys.argv[2], 'rb').read().hex().upper()
for e in d.modelspace().query('INSERT'):
    if not e.has_extension_dict:
        continue
    # The drawing's dictionaries take their keys without regard to case and file them in upper
    # case: the key is looked up so.
    xdict = e.get_extension_dict().dictionary
    record = next(xdict[k] for k in xdict.keys() if k.upper() == 'STAMPIMAGEDATA')
    texts = [v for c, v in record.tags if c == 1000]
    print('record', len(texts), ''.join(texts) == want)
)PY";

TEST_F(StampEntity, ADxfRoundTripKeepsTheRecordAndTheStampDrawsAgain) {
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  const std::string png = MakePicture("round.png", "PNG", 40, 20, true);
  (void)AddPictureStamp(png, QyGePoint3d(100, 50, 0), 0.5);
  const std::string path = folder->File("stamps.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 1);
  const std::string script = folder->Write("check.py", kRecordScript);
  const size_t pieces = (std::filesystem::file_size(png) + 127) / 128;
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path + " " + png),
            "audit 0\nrecord " + std::to_string(pieces) + " True\n");

  COcxDlg* other = Make();
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(KvDraw::ReadDwg(other, CString(path.c_str()), false, Qycore::kReadAll, nullptr, nullptr,
                            0, nullptr, false, 0),
            1);
  const std::vector<QyDbObjectId> back = Of<KvStampEntity>(KvDraw::GetDatabase(other));
  ASSERT_EQ(back.size(), 1u);
  QyDbObjectPointer<KvStampEntity> read(back[0], QyDb::kForRead);
  ASSERT_EQ(read.openStatus(), Qycore::eOk);
  EXPECT_EQ(read->position(), QyGePoint3d(100, 50, 0));
  EXPECT_EQ(read->scale().sx, 0.5);
  EXPECT_FALSE(read->extensionDictionary().isNull());
  const StampRecorder drawn = Draw(*read.object(), KvDraw::GetDatabase(other));
  ASSERT_EQ(drawn.pictures.size(), 1u);
  EXPECT_EQ(drawn.pictures[0].width, 40u);
  ExpectPoint(drawn.pictures[0].corners[0], 90, 45);
}

}  // namespace
