/*
 * Implements a drawing entity that shows a picture centred on a point, with an optional turn, a
 * label and a list of pictures to flash through; pictures come from files or from hexadecimal
 * pieces stored in the entity. worldDraw loads the picture and copies all that painting needs into
 * a KvImageMarkDrawData record, which it hands to the display. DrawRecord later paints from that
 * record alone, without the entity, and FreeRecord deletes it. The entity's state lives in m_imp,
 * including the flash pictures, which are loaded at the first flashing draw and kept until
 * FreeImage drops them. Changing the flash list, reading the entity from a filer or erasing it
 * calls FreeImage, so that old pictures are not shown. dwgOutFields and dwgInFields must handle
 * the same fields in the same order.
 */
#include "cadapi/picture/QyDbKvImageMark.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/entities/KvFiledCount.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvDownLoad.h"
#include "platform/ui/GdiplusGraphics.h"
#include "platform/win/FileApi.h"
#include "base/core/KvFileStringData.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {

// The server's record has a fifth version, which adds the label's attachment.
constexpr int32_t kVersion = kv::kServerFamily ? 5 : 4;
// Limits of what a filer may state: pieces of one picture (128 MB of picture), pictures to
// flash, and the pixel size of a picture.
constexpr int kMostPieces = 1 << 20;
constexpr int kMostTwinkles = 4096;
constexpr int kMostPictureSide = 65535;

QyRxObject* NewImageMark() { return new QyDbKvImageMark(); }

bool FileToPieces(const CString& path, int pieceLength, std::vector<CString>& pieces) {
  return KvFileStringData::FileToVectorString(path, pieceLength, pieces);
}

bool PiecesToFile(const std::vector<CString>& pieces, const CString& path) {
  return KvFileStringData::VectorStringToFile(pieces, path);
}

bool Exists(const CString& path) {
  return !path.IsEmpty() && GetFileAttributes(path.GetString()) != INVALID_FILE_ATTRIBUTES;
}

void DeleteIfThere(const CString& path) {
  if (Exists(path)) DeleteFile(path.GetString());
}

// A picture of a file that exists and does not end in ".tif"; null when it cannot be loaded.
std::unique_ptr<Gdiplus::Image> LoadPicture(const CString& path) {
  // The extension is compared in lower case over the last four characters, so ".TIF" is refused
  // while ".tiff" passes this test.
  if (!Exists(path) || CString(path.Right(4)).MakeLower() == _T(".tif")) return nullptr;
  std::unique_ptr<Gdiplus::Image> picture(
      Gdiplus::Image::FromFile(WinWidePath(path.GetString()).c_str()));
  // Failure is read from the picture's status; the unique_ptr then frees the failed object.
  if (picture->GetLastStatus() != Gdiplus::Ok) return nullptr;
  return picture;
}

// Whether the path's extension (the text after its last ".") is empty, jpg, bmp or png.
bool EmbeddableExtension(const CString& path) {
  const int dot = path.ReverseFind(_T('.'));
  if (dot < 0) return true;
  // Compared in lower case: "A.JPG" passes, "a.jpeg" does not.
  const CString extension = CString(path.Mid(dot + 1)).MakeLower();
  return extension.IsEmpty() || extension == _T("jpg") || extension == _T("bmp") ||
         extension == _T("png");
}

// The pieces of the comma-separated list, empty ones left out.
std::vector<CString> SplitList(const CString& list) {
  std::vector<CString> names;
  int start = 0;
  // The "<=" lets the piece after a trailing comma, or an empty list, go through the loop once and
  // be dropped as empty. For "a,,b" the pieces found are "a", "" and "b", and the list returned is
  // "a", "b". Blanks around a name stay part of it.
  while (start <= list.GetLength()) {
    int comma = list.Find(_T(','), start);
    if (comma < 0) comma = list.GetLength();
    const CString name = list.Mid(start, comma - start);
    if (!name.IsEmpty()) names.push_back(name);
    start = comma + 1;
  }
  return names;
}

// A piece of an embedded picture: at most 256 hexadecimal digits, whole bytes.
bool IsPiece(const CString& piece) {
  const int n = piece.GetLength();
  // Two digits make one byte, so an odd length cannot be whole bytes. A full piece of 256 digits
  // holds 128 bytes.
  if (n == 0 || n > QyDbKvImageMark::kPieceDigits || n % 2 != 0) return false;
  for (int i = 0; i < n; ++i) {
    // Where the character type is signed, a character above 0x7F is negative and turns into a
    // large number here, outside all three ranges.
    const auto c = static_cast<uint32_t>(piece[i]);
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    if (!hex) return false;
  }
  return true;
}

// Writes the pieces to a new temporary file; its name, or empty when that failed (nothing is
// left behind then).
CString WritePieces(const std::vector<CString>& pieces) {
  // The caller owns the file and has to record its name somewhere that deletes it: worldDraw uses
  // the draw record, LoadTwinklePictures uses m_tempFiles.
  const CString path = KvT::GetTmpFileNameEx(_T("KvImageMark"));
  if (path.IsEmpty()) return path;
  if (!PiecesToFile(pieces, path)) {
    DeleteIfThere(path);
    return CString();
  }
  return path;
}

// Reads a count and as many pieces; false when the count or a piece does not fit.
// The server files the version and the counts as 32-bit values, its reals and flags through the
// filer's real and boolean operations; a value the filer does not give is `none` there. The
// desktop files them as integers, doubles and bools.
void WriteCount(QyDbDwgFiler* filer, int32_t value) {
  if constexpr (kv::kServerFamily)
    filer->writeInt32(value);
  else
    filer->writeInt(value);
}

int32_t ReadCount(QyDbDwgFiler* filer, int32_t none) {
  if constexpr (kv::kServerFamily) {
    // A read that takes an item leaves fewer to read.
    const int64_t left = filer->itemsLeft();
    int32_t value = 0;
    filer->readInt32(&value);
    // readInt32 is not asked whether it succeeded. An unchanged number of items means that nothing
    // was taken, so the caller's default applies instead of the 0 set above.
    return filer->itemsLeft() == left ? none : value;
  } else {
    int value = 0;
    filer->readInt(&value);
    // The default in `none` plays no part in this branch.
    return value;
  }
}

// The budget is shared by all pictures of one entity: with a limit of 1,048,576 pieces, a main
// picture of 1,000 leaves 1,047,576 for the flash pictures. The count is checked before the memory
// is reserved, so a false count cannot ask for a huge block. On false the vector may be partly
// filled; the callers pass a local one and drop it.
bool ReadPieces(QyDbDwgFiler* filer, std::vector<CString>& pieces, int& budget) {
  const int count = ReadCount(filer, 0);
  if (count > budget || !KvFiled::CountFits(filer, count, kMostPieces)) return false;
  budget -= count;
  pieces.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (KvFiled::RunDry(filer)) return false;
    CString piece;
    Kv::ReadFilerText(filer, piece, true);
    if (!IsPiece(piece)) return false;
    pieces.push_back(piece);
  }
  return true;
}

// Turns p about the centre in the xy plane, counter-clockwise for a positive angle in radians, and
// keeps its z. The point (1, 0) turned by pi / 2 about the origin lands on (0, 1).
QyGePoint3d Turned(const QyGePoint3d& p, const QyGePoint3d& centre, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double x = p.x - centre.x, y = p.y - centre.y;
  return QyGePoint3d(centre.x + x * c - y * s, centre.y + x * s + y * c, p.z);
}

QyGePoint2d Flat(const QyGePoint3d& p) { return QyGePoint2d(p.x, p.y); }

}  // namespace

// The files are those worldDraw wrote from the embedded picture. They belong to the record because
// it may be painted long after worldDraw has returned.
KvImageMarkDrawData::~KvImageMarkDrawData() {
  for (const CString& file : tempFiles) DeleteIfThere(file);
}

void* QyDbKvImageMarkImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
void QyDbKvImageMarkImp::operator delete(void* p, size_t size) {
  MemPoolAlloc::deallocate(p, size);
}

QyDbKvImageMarkImp::~QyDbKvImageMarkImp() {
  m_twinkleData.clear();
  // Removes the temporary files of the flash pictures, which would otherwise outlive the entity.
  FreeImage();
}

void QyDbKvImageMarkImp::FreeImage() {
  // Units still on the screen keep their own share of the pictures.
  m_twinklePictures.clear();
  // These are the files LoadTwinklePictures wrote from embedded pieces. With the pictures gone,
  // the next flashing draw finds the list empty and loads everything again.
  for (const CString& file : m_tempFiles) DeleteIfThere(file);
  m_tempFiles.clear();
}

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(QyDbKvImageMark)

// Registered as custom classes are, under its own names unless the caller gives others.
void QyDbKvImageMark::rxInit(LPCTSTR dxfName, short, LPCTSTR appName) {
  // A repeated call keeps the first registration and its names.
  if (gpDesc != nullptr) return;
  const bool dxfGiven = dxfName != nullptr && dxfName[0] != 0;
  const bool appGiven = appName != nullptr && appName[0] != 0;
  gpDesc = Kv::newQyRxClass(CString(_T("QyDbKvImageMark")), CString(_T("QyDbEntity")), 500, 201,
                            3071, &NewImageMark, dxfGiven ? dxfName : _T("KvImageMark"),
                            appGiven ? appName : _T("Kv Image Mark Entity"));
}

QyDbKvImageMark::QyDbKvImageMark() : m_imp(new QyDbKvImageMarkImp()) {}
QyDbKvImageMark::~QyDbKvImageMark() { delete m_imp; }

CString QyDbKvImageMark::imagFile() const {
  assertReadEnabled();
  return m_imp->m_imageFile;
}
void QyDbKvImageMark::setImageFile(const CString& file) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_imageFile = file;
}
CString QyDbKvImageMark::twinkeImageFile() const {
  assertReadEnabled();
  return m_imp->m_twinkleFiles;
}
void QyDbKvImageMark::setTwinkeImageFile(const CString& files) {
  AssertWrite(ChangeKind::kGraphics);
  // worldDraw loads flash pictures just when it holds none, so without this the pictures of the
  // old list would go on being shown.
  m_imp->FreeImage();
  m_imp->m_twinkleFiles = files;
}
QyGePoint3d QyDbKvImageMark::position() const {
  assertReadEnabled();
  return m_imp->m_position;
}
void QyDbKvImageMark::setPosition(const QyGePoint3d& position) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_position = position;
}
double QyDbKvImageMark::wdith() const {
  assertReadEnabled();
  return m_imp->m_width;
}
void QyDbKvImageMark::setWidth(double width) {
  AssertWrite(ChangeKind::kGraphics);
  // Zero and negative widths become 1e-5, which keeps later divisions by the width defined. That
  // value is still below the 1e-4 worldDraw asks for before it fits a picture to the mark.
  m_imp->m_width = width < 1e-5 ? 1e-5 : width;
}
double QyDbKvImageMark::height() const {
  assertReadEnabled();
  return m_imp->m_height;
}
void QyDbKvImageMark::setHeight(double height) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_height = height < 1e-5 ? 1e-5 : height;
}
bool QyDbKvImageMark::isCDCDraw() const {
  assertReadEnabled();
  return m_imp->m_cdcDraw;
}
void QyDbKvImageMark::setCDCDraw(bool on) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_cdcDraw = on;
}
bool QyDbKvImageMark::isDrawFlag() const {
  assertReadEnabled();
  return m_imp->m_drawFlag;
}
void QyDbKvImageMark::setDrawFlag(bool on) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_drawFlag = on;
}
double QyDbKvImageMark::scale() const {
  assertReadEnabled();
  return m_imp->m_scale;
}
void QyDbKvImageMark::setScale(double scale) {
  AssertWrite(ChangeKind::kGraphics);
  // The value also picks the mode. Below 0.001 the picture is fitted to the mark's size; otherwise
  // it is painted at its pixel size times the scale, whatever the zoom. Painting takes a scale
  // above 10000 as 1.
  m_imp->m_scale = scale;
}
CString QyDbKvImageMark::text() const {
  assertReadEnabled();
  return m_imp->m_text;
}
void QyDbKvImageMark::setText(const CString& text) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_text = text;
}
double QyDbKvImageMark::textHeight() const {
  assertReadEnabled();
  return m_imp->m_textHeight;
}
void QyDbKvImageMark::setTextHeight(double height) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_textHeight = height;
}

int32_t QyDbKvImageMark::getTwinke() const { return m_imp->m_twinkleIndex; }
double QyDbKvImageMark::angel() const {
  assertReadEnabled();
  return m_imp->m_angle;
}
void QyDbKvImageMark::setAngel(double angle) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_angle = angle;
}
QyGePoint3d QyDbKvImageMark::textOffsetPosition() const {
  assertReadEnabled();
  return m_imp->m_textOffset;
}
void QyDbKvImageMark::setTextOffsetPosition(const QyGePoint3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_textOffset = offset;
}
int32_t QyDbKvImageMark::Transparent() const {
  assertReadEnabled();
  return m_imp->m_transparency;
}
void QyDbKvImageMark::setTransparent(int32_t percent) {
  // The units keep their pictures: the records they paint take the new opacity at once, so the
  // change shows without drawing the mark again.
  AssertWrite(ChangeKind::kProperty);
  // The percentage is an opacity: 100 paints the picture solid and 0 leaves it invisible.
  m_imp->m_transparency = percent;
  const KvEntityDisplayDataControl* control = KvEntityDisplayDataControl::Of(this);
  // With nothing on the screen there is no record to change; the next worldDraw copies the stored
  // value into a new one.
  if (control == nullptr || !control->IsStillShown()) return;
  for (SpaceData::stuGraphUnit* unit = SpaceData::getStart(control->GetDisplayData());
       unit != nullptr; unit = unit->next) {
    if (SpaceData::KindOf(unit->flags) != SpaceData::kKindOwnerDraw) continue;
    const auto* prop = static_cast<const SpaceData::stuHostDrawPropery*>(unit->data);
    // The paint function identifies the record's type. Other owner-drawn units may carry a
    // different record, and casting that to KvImageMarkDrawData would write into foreign memory.
    if (prop != nullptr && prop->paint == &QyDbKvImageMark::DrawRecord && prop->record != nullptr)
      static_cast<KvImageMarkDrawData*>(prop->record)->transparency = percent;
  }
}

void QyDbKvImageMark::SetImageData(const std::vector<CString>& pieces) {
  AssertWrite(ChangeKind::kGraphics);
  // As long as there are pieces, worldDraw shows them and does not look at the image file.
  m_imp->m_imageData = pieces;
}
const std::vector<CString>& QyDbKvImageMark::GetImageData() const {
  assertReadEnabled();
  return m_imp->m_imageData;
}
bool QyDbKvImageMark::ReadImageData(const CString& path) {
  AssertWrite(ChangeKind::kGraphics);
  // Cleared before the checks, so after a failed read no old picture is left and worldDraw falls
  // back to the image file.
  m_imp->m_imageData.clear();
  if (!EmbeddableExtension(path)) return false;
  std::vector<CString> pieces;
  if (!FileToPieces(path, kPieceDigits, pieces)) return false;
  m_imp->m_imageData = std::move(pieces);
  return true;
}

void QyDbKvImageMark::ClearImageData() {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_imageData.clear();
}

bool QyDbKvImageMark::ReadTwinkeImageData(const CString& paths) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->FreeImage();
  m_imp->m_twinkleData.clear();
  for (const CString& path : SplitList(paths)) {
    // Files that cannot be embedded are passed over without an error, so an index into
    // m_twinkleData can differ from the position in the list. With "a.jpg,b.gif,c.png" and two
    // readable files, c.png has index 1. The result is true when at least one file was read.
    if (!EmbeddableExtension(path)) continue;
    std::vector<CString> pieces;
    if (FileToPieces(path, kPieceDigits, pieces)) m_imp->m_twinkleData.push_back(std::move(pieces));
  }
  return !m_imp->m_twinkleData.empty();
}

bool QyDbKvImageMark::ClearTwinkeImageData() {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_twinkleData.clear();
  return true;
}

// Makes one flash picture the still picture. A negative index means the one flashing now, and an
// index past the end falls back to 0: with three pictures, 5 selects the first. Embedded pictures
// are used before the file list; without either nothing changes.
void QyDbKvImageMark::setTwinkeImageToImage(int32_t index) {
  AssertWrite(ChangeKind::kGraphics);
  QyDbKvImageMarkImp& d = *m_imp;
  if (index < 0) index = d.m_twinkleIndex;
  if (!d.m_twinkleData.empty()) {
    if (index < 0 || static_cast<size_t>(index) >= d.m_twinkleData.size()) index = 0;
    // A copy, so a later change to the flash pictures leaves the still picture as it is.
    d.m_imageData = d.m_twinkleData[static_cast<size_t>(index)];
  } else if (!d.m_twinkleFiles.IsEmpty()) {
    const std::vector<CString> names = SplitList(d.m_twinkleFiles);
    if (names.empty()) return;
    if (index < 0 || static_cast<size_t>(index) >= names.size()) index = 0;
    d.m_imageFile = names[static_cast<size_t>(index)];
  }
}

void QyDbKvImageMark::FreeImage() {
  assertReadEnabled();
  m_imp->FreeImage();
}

void QyDbKvImageMark::erased(const QyDbObject* object, bool erasing) {
  QyDbEntity::erased(object, erasing);
  // The notice can concern another object. It also comes when an erase is undone; freeing is
  // harmless then, because the next flashing draw loads the pictures again.
  if (object == this) m_imp->FreeImage();
}

// Called by worldDraw while no flash pictures are held. The file list is used when there is one;
// otherwise each embedded picture is written to a temporary file and the names form a list of the
// same shape, so both sources share one loading loop.
void QyDbKvImageMark::LoadTwinklePictures() {
  QyDbKvImageMarkImp& d = *m_imp;
  CString list = d.m_twinkleFiles;
  if (list.IsEmpty()) {
    for (const std::vector<CString>& pieces : d.m_twinkleData) {
      const CString file = WritePieces(pieces);
      if (file.IsEmpty()) continue;
      d.m_tempFiles.push_back(file);
      // Format writes into list while it reads its arguments, so the old value is passed as a
      // copy. "a" followed by "b" gives "a,b".
      if (list.IsEmpty())
        list = file;
      else
        list.Format(_T("%s,%s"), CString(list).GetString(), file.GetString());
    }
  }
  // A picture that does not load is left out, so m_twinkleIndex counts loaded pictures and not
  // names in the list.
  for (const CString& name : SplitList(list))
    if (std::unique_ptr<Gdiplus::Image> picture = LoadPicture(name))
      d.m_twinklePictures.emplace_back(std::move(picture));
  // Nothing loaded: every flashing tick would try again, so the files written for this try go
  // at once instead of piling up until the pictures are freed.
  if (d.m_twinklePictures.empty()) d.FreeImage();
}

bool QyDbKvImageMark::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  auto* draw = QyGiWorldDrawImp::cast(worldDraw);
  QyGiWorldGeometryImp* geometry = draw != nullptr ? draw->GetGeometry() : nullptr;
  if (geometry == nullptr) return true;
  QyDbKvImageMarkImp& d = *m_imp;
  // Stands until a picture is loaded. If the label is drawn instead, HalfSizes works with a square
  // picture and does not use the size of an earlier one.
  d.m_pictureWidth = d.m_pictureHeight = 1;
  const QyGiRegenType kind = draw->regenType();
  // Both kinds show the flash pictures, but 7 alone moves on to the next one further down.
  const bool flashing = kind == 7 || kind == 9;
  // Held by a unique_ptr until OwnerDraw takes it, so when no picture loads, dropping the record
  // also deletes its temporary file.
  auto record = std::make_unique<KvImageMarkDrawData>();
  bool painted = false;
  UINT width = 0, height = 0;
  if (flashing) {
    if (d.m_twinklePictures.empty()) LoadTwinklePictures();
    if (!d.m_twinklePictures.empty()) {
      // The record gets its own share of the pictures, so FreeImage on the entity cannot pull them
      // away from a unit still being painted.
      record->twinklePictures = d.m_twinklePictures;
      // The first picture's size stands for the whole series, both for the fitted box here and for
      // the grips.
      width = d.m_twinklePictures.front()->GetWidth();
      height = d.m_twinklePictures.front()->GetHeight();
      painted = true;
    }
  } else {
    std::unique_ptr<Gdiplus::Image> picture;
    if (d.m_imageData.empty()) {
      picture = LoadPicture(d.m_imageFile);
    } else {
      const CString file = WritePieces(d.m_imageData);
      if (!file.IsEmpty()) {
        // Noted before loading, so that the file is removed even when the picture cannot be read.
        record->tempFiles.push_back(file);
        picture = LoadPicture(file);
      }
    }
    if (picture != nullptr) {
      width = picture->GetWidth();
      height = picture->GetHeight();
      record->picture = std::move(picture);
      painted = true;
    }
  }

  if (!painted) {
    // The label: the text, else the file name, else a word that says there is none.
    record.reset();
    CString label = d.m_imageFile;
    // A flashing draw leaves this word out, so a mark without file name and text then draws
    // nothing.
    if (label.IsEmpty() && !flashing) label = _T("EmptyFileName");
    if (!d.m_text.IsEmpty()) label = d.m_text;
    if (!label.IsEmpty()) {
      const QyGePoint3d at(d.m_position.x + d.m_textOffset.x, d.m_position.y + d.m_textOffset.y,
                           d.m_position.z);
      // The label takes the mark's height as its text height, or 2.0 when the mark is lower than
      // 0.01.
      geometry->text(at, QyGeVector3d::kZAxis, 0.0, d.m_height < 0.01 ? 2.0 : d.m_height, 1.0, 0.0,
                     label.GetString(), QyDb::kTextCenter, QyDb::kTextVertMid);
    }
    return true;
  }

  d.m_pictureWidth = static_cast<int32_t>(width);
  d.m_pictureHeight = static_cast<int32_t>(height);
  record->scale = d.m_scale;
  const QyGePoint3d& p = d.m_position;
  QyGePoint2d low(p.x - d.m_width / 2, p.y - d.m_height / 2);
  QyGePoint2d high(p.x + d.m_width / 2, p.y + d.m_height / 2);
  // In the fitting mode the mark's height rules and the width follows the picture's proportions. A
  // picture of 400 by 200 pixels on a mark 10 high gets a box 20 wide, whatever m_width says.
  if (d.m_scale < 0.001 && std::fabs(d.m_width) > 1e-4 && std::fabs(d.m_height) > 1e-4) {
    const double v = height == 0 ? d.m_width : double(width) * d.m_height / double(height);
    low = QyGePoint2d(p.x - v / 2, p.y - d.m_height / 2);
    high = QyGePoint2d(p.x + v / 2, p.y + d.m_height / 2);
    // A net to pick the fitted picture by anywhere on it.
    for (int k = 0; k <= 15; ++k) {
      // Sixteen lines each way at fifteen equal steps, so the first and last lie on the edges.
      // They are turned with the mark's angle to cover the picture as it is painted.
      const double x = p.x - v / 2 + k * v / 15;
      const double y = p.y - d.m_height / 2 + k * d.m_height / 15;
      geometry->SelectLine(Flat(Turned(QyGePoint3d(x, low.y, p.z), p, d.m_angle)),
                           Flat(Turned(QyGePoint3d(x, high.y, p.z), p, d.m_angle)));
      geometry->SelectLine(Flat(Turned(QyGePoint3d(low.x, y, p.z), p, d.m_angle)),
                           Flat(Turned(QyGePoint3d(high.x, y, p.z), p, d.m_angle)));
    }
  }
  // Steps through the series and starts over: with three pictures 0, 1, 2, 0. The check against
  // the current size is also needed after a reload that brought fewer pictures than before. The
  // index is not written by dwgOutFields.
  if (flashing && kind == 7 && !d.m_twinklePictures.empty()) {
    ++d.m_twinkleIndex;
    if (d.m_twinkleIndex >= static_cast<int32_t>(d.m_twinklePictures.size()) ||
        d.m_twinkleIndex < 0)
      d.m_twinkleIndex = 0;
  }
  record->twinkleIndex = d.m_twinkleIndex;
  // DrawRecord sees just the record, so any new property that affects painting has to be copied
  // here as well.
  record->text = d.m_text;
  record->textHeight = d.m_textHeight;
  record->angle = d.m_angle;
  record->height = d.m_height;
  record->width = d.m_width;
  record->textOffset = d.m_textOffset;
  record->transparency = d.m_transparency;
  // An index of 256 or more has no table entry. It gives 0, which ends up as white below.
  const unsigned short index = draw->subEntityTraits().color();
  uint32_t rgb = index < 256 ? KvColorTable::Entry(index) : 0;
  // The table gives 0xRRGGBB; the record keeps a Windows colour value.
  uint32_t color = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
  // Black from the table is turned to white too. A table value of 0xFF8000 has become 0x0080FF by
  // this point.
  if (color == 0) color = 0xFFFFFF;
  record->color = color;
  // release() passes ownership to the display, which gives the record back through FreeRecord. The
  // record must not be touched after this call.
  geometry->OwnerDraw(low, high, record.release(), &QyDbKvImageMark::DrawRecord,
                      &QyDbKvImageMark::FreeRecord, d.m_cdcDraw, d.m_drawFlag);
  return true;
}

// Paints one record with its centre at the device point x, y. The result is 0 when there was
// nothing to paint and -1 after painting.
int QyDbKvImageMark::DrawRecord(CDC* dc, int x, int y, int deviceWidth, int deviceHeight, int, int,
                                int paintKind, Gdiplus::TextureBrush* brush, bool first,
                                bool second, double, void* data) {
  auto* record = static_cast<KvImageMarkDrawData*>(data);
  if (record == nullptr || dc == nullptr) return 0;
  Gdiplus::Image* picture = record->picture.get();
  // A record made for flashing has no still picture. For any other paint kind its picture
  // therefore stays null and the function returns 0 below.
  if (paintKind == 3 && record->twinkleIndex >= 0 &&
      static_cast<size_t>(record->twinkleIndex) < record->twinklePictures.size())
    picture = record->twinklePictures[static_cast<size_t>(record->twinkleIndex)].get();
  double scale = record->scale;
  if (scale > 10000) scale = 1;
  const bool fit = scale < 0.001;
  if (fit) scale = 1;
  if (picture == nullptr || picture->GetWidth() == 0 || picture->GetHeight() == 0) return 0;

  Gdiplus::Graphics graphics(dc);
  const Gdiplus::GraphicsState state = graphics.Save();
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
  graphics.SetPageUnit(Gdiplus::UnitPixel);
  const double pw = picture->GetWidth(), ph = picture->GetHeight();
  // With a scale of .5, a picture of 400 by 200 pixels takes 200 by 100 pixels on the device.
  double w = pw * scale, h = ph * scale;
  if (fit && deviceHeight != 0) {
    // The device height decides and the width keeps the picture's proportions: 50 pixels high
    // makes the 400 by 200 picture 100 wide.
    h = deviceHeight;
    w = h * pw / ph;
  } else if (fit) {
    w = deviceWidth;
    h = 0;
  }
  if (std::fabs(record->angle) > 1e-10) {
    // GDI+ puts each new transform in front of those already set, so for a point the last call
    // applies first: the centre moves to the origin, the turn is made, and the centre moves back.
    // The angle is negated because a positive GDI+ rotation runs clockwise on the screen, while
    // the mark's angle runs counter-clockwise.
    graphics.TranslateTransform(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y));
    graphics.RotateTransform(static_cast<Gdiplus::REAL>(-record->angle * 180.0 / std::numbers::pi));
    graphics.TranslateTransform(static_cast<Gdiplus::REAL>(-x), static_cast<Gdiplus::REAL>(-y));
  }
  const Gdiplus::RectF rect(static_cast<Gdiplus::REAL>(x - w / 2),
                            static_cast<Gdiplus::REAL>(y - h / 2), static_cast<Gdiplus::REAL>(w),
                            static_cast<Gdiplus::REAL>(h));
  // Paint kind 2 draws this frame, and it gets the picture as well just when `second` is set.
  // Other kinds draw both if `first` is set and there is a brush.
  if ((paintKind == 2 || first) && brush != nullptr) {
    Gdiplus::Pen pen(brush, 3);
    graphics.DrawRectangle(&pen, rect);
  }
  if ((paintKind != 2 && first) || second) {
    if (record->transparency == 100) {
      graphics.DrawImage(picture, rect);
    } else {
      // An identity matrix leaves the colours alone. Its element [3][3] scales the alpha, so a
      // value of 40 paints at 0.4 of the picture's own opacity.
      Gdiplus::ColorMatrix matrix{};
      for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1;
      matrix.m[3][3] = static_cast<Gdiplus::REAL>(record->transparency / 100.0);
      Gdiplus::ImageAttributes attributes;
      attributes.SetColorMatrix(&matrix);
      graphics.DrawImage(picture, rect, 0, 0, static_cast<Gdiplus::REAL>(pw),
                         static_cast<Gdiplus::REAL>(ph), Gdiplus::UnitPixel, &attributes);
    }
  }
  // The label is never turned.
  graphics.ResetTransform();
  if (!record->text.IsEmpty()) {
    double fontHeight = record->textHeight;
    // When fitted, the text height is in drawing units and is turned into pixels by the ratio of
    // device width to mark width: height 2 on a mark 10 wide shown at 300 pixels gives 60.
    // Otherwise the height is taken as pixels directly.
    if (fit && record->width != 0) fontHeight *= deviceWidth / record->width;
    Gdiplus::Font font(L"宋体", static_cast<Gdiplus::REAL>(fontHeight), Gdiplus::FontStyleRegular,
                       Gdiplus::UnitPixel);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoClip);
    // A Windows colour value has red in its lowest byte, then green, then blue.
    const uint32_t c = record->color;
    Gdiplus::SolidBrush ink(Gdiplus::Color(static_cast<BYTE>(c & 0xFF),
                                           static_cast<BYTE>((c >> 8) & 0xFF),
                                           static_cast<BYTE>((c >> 16) & 0xFF)));
    // Device y grows downward: the label stands below the centre.
    const Gdiplus::PointF at(
        static_cast<Gdiplus::REAL>(x + record->textOffset.x),
        static_cast<Gdiplus::REAL>(y + h / 3 + fontHeight / 2 + record->textOffset.y));
    // The text is centred on the point horizontally and hangs down from it. With h = 99, a font
    // height of 12 and no offset, its top lies 33 + 6 = 39 pixels below the centre.
    graphics.DrawString(CStringW(record->text).GetString(), -1, &font, at, &format, &ink);
  }
  graphics.Restore(state);
  return -1;
}

bool QyDbKvImageMark::FreeRecord(void* record) {
  // Takes back what worldDraw released; the record's destructor removes its temporary files.
  delete static_cast<KvImageMarkDrawData*>(record);
  return true;
}

// Gives half the width in c and half the height in b of the picture's box before it is turned.
// Without a positive scale the mark's height rules: a picture of 400 by 200 pixels on a height of
// 10 gives c = 10 and b = 5. These values also stand when a scaled picture has no active view to
// measure with.
void QyDbKvImageMark::HalfSizes(double& c, double& b) const {
  const QyDbKvImageMarkImp& d = *m_imp;
  b = d.m_height / 2;
  const double ph = d.m_pictureHeight > 0 ? d.m_pictureHeight : 1;
  c = d.m_pictureWidth * d.m_height / ph / 2;
  if (d.m_scale <= 0) return;
  // A scaled picture is painted at a size in pixels whatever the zoom, so its box is that size
  // in the drawing units one pixel of the active view covers.
  KvDocBase* document = Kv::ActiveDoc();
  void* display = document != nullptr ? document->DisplayHandle() : nullptr;
  const KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  if (view == nullptr) return;
  const double k = view->VlongToDlong(1.0);
  // For the 400 by 200 picture at scale .5, with one pixel covering .1 drawing units, c is 400 *
  // .5 * .1 / 2 = 10 and b is 5.
  c = d.m_pictureWidth * d.m_scale * k / 2;
  b = d.m_pictureHeight * d.m_scale * k / 2;
}

// Lists the corners from the lower left by way of the upper left, upper right and lower right, as
// they lie before the turn. The grip methods rely on this order: 0 and 2 are opposite corners.
void QyDbKvImageMark::Corners(QyGePoint3d (&corners)[4]) const {
  const QyGePoint3d& p = m_imp->m_position;
  double c = 0, b = 0;
  HalfSizes(c, b);
  corners[0] = Turned(QyGePoint3d(p.x - c, p.y - b, 0), p, m_imp->m_angle);
  corners[1] = Turned(QyGePoint3d(p.x - c, p.y + b, 0), p, m_imp->m_angle);
  corners[2] = Turned(QyGePoint3d(p.x + c, p.y + b, 0), p, m_imp->m_angle);
  corners[3] = Turned(QyGePoint3d(p.x + c, p.y - b, 0), p, m_imp->m_angle);
}

ErrorStatus QyDbKvImageMark::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                           QyArray<int>&) const {
  assertReadEnabled();
  QyGePoint3d corners[4];
  Corners(corners);
  // The order of the two appends sets the grip indices that moveGripPointsAt receives: 0 is the
  // lower left corner, 1 the upper right.
  points.append(corners[0]);
  points.append(corners[2]);
  return Qycore::eOk;
}

ErrorStatus QyDbKvImageMark::moveGripPointsAt(const QyArray<int>& indices,
                                              const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  if (indices.isEmpty()) return Qycore::eOk;
  QyDbKvImageMarkImp& d = *m_imp;
  // The first index alone decides: grip 0 moves the whole mark, grip 1 turns it about its position
  // and leaves its size unchanged.
  if (indices[0] == 0) {
    d.m_position += offset;
  } else if (indices[0] == 1) {
    QyGePoint3d corners[4];
    Corners(corners);
    const QyGeVector3d from = corners[2] - d.m_position;
    const QyGeVector3d to = corners[2] + offset - d.m_position;
    // The arc tangent of cross and dot product is the signed angle from the old direction to the
    // new one. From (1, 1) to (-1, 1) the cross product is 2 and the dot product 0, which adds pi
    // / 2.
    d.m_angle += std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
  }
  return Qycore::eOk;
}

ErrorStatus QyDbKvImageMark::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  const QyDbKvImageMarkImp& d = *m_imp;
  const QyGePoint3d& p = d.m_position;
  extents = QyDbExtents(QyGePoint3d(p.x - d.m_width / 2, p.y - d.m_height / 2, 0),
                        QyGePoint3d(p.x + d.m_width / 2, p.y + d.m_height / 2, 0));
  return Qycore::eOk;
}

ErrorStatus QyDbKvImageMark::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  QyDbKvImageMarkImp& d = *m_imp;
  d.m_position.transformBy(transform);
  // One factor for all lengths: at 2, a width of 10 becomes 20 and a scale of .5 becomes 1. A
  // scale of 0 stays 0, so a fitted picture remains fitted.
  const double factor = transform.scale();
  d.m_width *= factor;
  d.m_height *= factor;
  d.m_textHeight *= factor;
  d.m_scale *= factor;
  // The new angle is read off the transformed direction, which covers turns and mirrorings alike;
  // a shift does not affect a vector, and its length drops out in atan2. A quarter turn takes (1,
  // 0) to (0, 1), hence pi / 2.
  QyGeVector3d direction(std::cos(d.m_angle), std::sin(d.m_angle), 0);
  direction.transformBy(transform);
  d.m_angle = std::atan2(direction.y, direction.x);
  return Qycore::eOk;
}

ErrorStatus QyDbKvImageMark::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  const QyDbKvImageMarkImp& d = *m_imp;
  const QyGePoint3d& p = d.m_position;
  const double x0 = p.x - d.m_width / 2, x1 = p.x + d.m_width / 2;
  const double y0 = p.y - d.m_height / 2, y1 = p.y + d.m_height / 2;
  const QyGePoint3d corners[4] = {QyGePoint3d(x0, y0, p.z), QyGePoint3d(x0, y1, p.z),
                                  QyGePoint3d(x1, y1, p.z), QyGePoint3d(x1, y0, p.z)};
  for (int i = 0; i < 4; ++i) {
    // The remainder joins the last corner back to the first: i = 3 ends at corner 0. The new lines
    // are handed to the caller through entitySet.
    auto* line = new QyDbLine(corners[i], corners[(i + 1) % 4]);
    line->setColorIndex(7);
    entitySet.append(line);
  }
  return Qycore::eOk;
}

ErrorStatus QyDbKvImageMark::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const QyDb::FilerType type = filer->filerType();
  // For this filer type the base class's fields are left out. dwgInFields makes the same test, and
  // the two must agree or the fields that follow would be read out of step.
  if (type != QyDb::kCustomEntityFiler) {
    const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
    if (status != Qycore::eOk) return status;
  }
  const QyDbKvImageMarkImp& d = *m_imp;
  // The version comes first because the reader decides by it which of the later fields to expect.
  WriteCount(filer, kVersion);
  filer->writeString(d.m_imageFile.GetString());
  filer->writePoint3d(d.m_position);
  Kv::WriteFilerFamilyReal(filer, d.m_width);
  Kv::WriteFilerFamilyReal(filer, d.m_height);
  Kv::WriteFilerFamilyFlag(filer, d.m_cdcDraw);
  Kv::WriteFilerFamilyFlag(filer, d.m_drawFlag);
  Kv::WriteFilerFamilyReal(filer, d.m_scale);
  filer->writeString(d.m_twinkleFiles.GetString());
  filer->writeString(d.m_text.GetString());
  Kv::WriteFilerFamilyReal(filer, d.m_textHeight);
  Kv::WriteFilerFamilyReal(filer, d.m_angle);
  WriteCount(filer, static_cast<int32_t>(d.m_imageData.size()));
  for (const CString& piece : d.m_imageData) filer->writeString(piece.GetString());
  WriteCount(filer, static_cast<int32_t>(d.m_twinkleData.size()));
  for (const std::vector<CString>& pieces : d.m_twinkleData) {
    // Each picture states its own number of pieces, matching what ReadPieces expects.
    WriteCount(filer, static_cast<int32_t>(pieces.size()));
    for (const CString& piece : pieces) filer->writeString(piece.GetString());
  }
  filer->writePoint3d(d.m_textOffset);
  WriteCount(filer, d.m_transparency);
  if constexpr (kv::kServerFamily) WriteCount(filer, d.m_attachment);
  if (type == QyDb::kDrawControlFiler || type == QyDb::kCopyFiler ||
      type == QyDb::kDeepCloneFiler) {
    // The pixel size goes to these three filer types alone, so a copy has the right grip box
    // before it is first drawn. The reader must test for the same three.
    filer->writeInt(d.m_pictureWidth);
    filer->writeInt(d.m_pictureHeight);
  }
  return Qycore::eOk;
}

ErrorStatus QyDbKvImageMark::dwgInFields(QyDbDwgFiler* filer) {
  AssertWrite(ChangeKind::kGraphics);
  const QyDb::FilerType type = filer->filerType();
  if (type != QyDb::kCustomEntityFiler) {
    const ErrorStatus status = QyDbEntity::dwgInFields(filer);
    if (status != Qycore::eOk) return status;
  }
  QyDbKvImageMarkImp& d = *m_imp;
  // On the server a filer that has nothing to give counts as version 2.
  const int32_t version = ReadCount(filer, 2);
  Kv::ReadFilerText(filer, d.m_imageFile, false);
  filer->readPoint3d(&d.m_position);
  Kv::ReadFilerFamilyReal(filer, d.m_width);
  Kv::ReadFilerFamilyReal(filer, d.m_height);
  Kv::ReadFilerFamilyFlag(filer, d.m_cdcDraw);
  Kv::ReadFilerFamilyFlag(filer, d.m_drawFlag);
  Kv::ReadFilerFamilyReal(filer, d.m_scale);
  Kv::ReadFilerText(filer, d.m_twinkleFiles, false);
  Kv::ReadFilerText(filer, d.m_text, false);
  Kv::ReadFilerFamilyReal(filer, d.m_textHeight);
  // Emptied before the version is looked at, since an old record does not carry these lists and
  // must not keep those of the previous state. FreeImage likewise drops flash pictures loaded from
  // the old list.
  d.m_imageData.clear();
  d.m_twinkleData.clear();
  d.FreeImage();
  // Later versions add fields at the end: the angle and pieces from 2, the label's offset from 3,
  // the opacity from 4, and on the server the attachment from 5. A version 3 record thus leaves
  // the opacity at the value the object already has.
  if (version > 1) {
    Kv::ReadFilerFamilyReal(filer, d.m_angle);
    // Every count is checked against what the filer still holds before anything is made for
    // it, and the pieces of all pictures together against one limit.
    int budget = kMostPieces;
    // Read into a local first, so a refused picture leaves m_imageData empty and not half filled.
    std::vector<CString> image;
    if (!ReadPieces(filer, image, budget)) return Qycore::eInvalidInput;
    d.m_imageData = std::move(image);
    const int count = ReadCount(filer, 0);
    if (!KvFiled::CountFits(filer, count, kMostTwinkles)) return Qycore::eInvalidInput;
    for (int i = 0; i < count; ++i) {
      if (KvFiled::RunDry(filer)) return Qycore::eInvalidInput;
      std::vector<CString> pieces;
      if (!ReadPieces(filer, pieces, budget)) return Qycore::eInvalidInput;
      d.m_twinkleData.push_back(std::move(pieces));
    }
  }
  if (version > 2) filer->readPoint3d(&d.m_textOffset);
  // The default of 100, which applies on the server, paints the picture solid.
  if (version > 3) d.m_transparency = ReadCount(filer, 100);
  if (kv::kServerFamily && version > 4) d.m_attachment = ReadCount(filer, 5);
  if (type == QyDb::kDrawControlFiler || type == QyDb::kCopyFiler ||
      type == QyDb::kDeepCloneFiler) {
    int width = 1, height = 1;
    filer->readInt(&width);
    filer->readInt(&height);
    // Accepts 1 to 65535 for each side and refuses the record otherwise. The two members are set
    // after the check, so a refused size leaves them as they were.
    if (width < 1 || height < 1 || width > kMostPictureSide || height > kMostPictureSide)
      return Qycore::eInvalidInput;
    d.m_pictureWidth = width;
    d.m_pictureHeight = height;
  }
  return Qycore::eOk;
}
