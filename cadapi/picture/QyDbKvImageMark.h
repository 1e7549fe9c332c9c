#pragma once
// A marker: a picture shown at a point with a label below it, painted by the system itself
// through graphics-plus on the view's device context. The entity hands the kernel an
// owner-drawn unit with a draw record and two functions, one that paints the record and one
// that frees it. The picture may be embedded (the file's bytes as upper-case hexadecimal text
// in pieces of 256 digits), so that a drawing carries its marks' pictures. A mark can flash by
// showing a list of twinkle pictures in turn on the drawing control's flashing redraws.
//
// Pictures loaded for flashing are shared between the mark and every draw record that paints
// them, so freeing the mark's pictures never pulls one from under a unit still on the screen.
//
// It registers like a custom entity class. The server family has no grip data and keeps
// neither the clearing of the embedded picture nor the twinkle index.
#include <cstdint>
#include <memory>
#include <vector>

#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class CDC;
namespace Gdiplus {
class Image;
class TextureBrush;
}  // namespace Gdiplus

// What one owner-drawn unit of a mark paints; made by the draw, freed by the free function.
class KvImageMarkDrawData {
 public:
  KvImageMarkDrawData() = default;
  KvImageMarkDrawData(const KvImageMarkDrawData&) = delete;
  KvImageMarkDrawData& operator=(const KvImageMarkDrawData&) = delete;
  ~KvImageMarkDrawData();

  // The record's own picture (none in flashing mode).
  std::unique_ptr<Gdiplus::Image> picture;
  // The mark's twinkle pictures, shared with it (flashing mode).
  std::vector<std::shared_ptr<Gdiplus::Image>> twinklePictures;
  CString text;
  double scale = 1.0;
  double textHeight = 1.0;
  uint32_t color = 0xFFFFFF;  // a Windows colour value (0x00BBGGRR)
  double width = 1.0;
  double height = 1.0;
  int32_t twinkleIndex = 0;
  double angle = 0.0;
  QyGePoint3d textOffset{0, 0, 0};
  int32_t transparency = 100;
  // Files written for this record, deleted when it is freed.
  std::vector<CString> tempFiles;
};

// The grip a mark's grip data was made for.
class QyDbKvImageMarkGridPointData : public QyDbGridPointData {
 public:
  explicit QyDbKvImageMarkGridPointData(int index) : m_index(index) {}
  int GripIndex() const { return m_index; }
  bool IsPermanentGrid() const override { return false; }
  // Dragging this grip is not drawn with XOR.
  bool DragWhenXorDraw() const override { return false; }

 private:
  int m_index;
};

class QyDbKvImageMarkImp {
 public:
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);
  QyDbKvImageMarkImp() = default;
  QyDbKvImageMarkImp(const QyDbKvImageMarkImp&) = delete;
  QyDbKvImageMarkImp& operator=(const QyDbKvImageMarkImp&) = delete;
  // Empties the twinkle data and frees the loaded pictures and the temporary files.
  virtual ~QyDbKvImageMarkImp();

  // Lets go of the loaded twinkle pictures and deletes the temporary files.
  void FreeImage();

  CString m_imageFile;
  CString m_twinkleFiles;
  QyGePoint3d m_position{0, 0, 0};
  double m_width = 0.0;
  double m_height = 0.0;
  bool m_cdcDraw = true;
  bool m_drawFlag = false;
  double m_scale = 0.0;
  CString m_text;
  double m_textHeight = 1.0;
  int32_t m_twinkleIndex = 0;
  double m_angle = 0.0;
  std::vector<CString> m_imageData;
  std::vector<std::vector<CString>> m_twinkleData;
  std::vector<std::shared_ptr<Gdiplus::Image>> m_twinklePictures;
  std::vector<CString> m_tempFiles;
  QyGePoint3d m_textOffset{0, 0, 0};
  int32_t m_transparency = 100;
  // Where the label sits; only the server's record files it.
  int32_t m_attachment = 5;
  int32_t m_pictureWidth = 1;
  int32_t m_pictureHeight = 1;
};

class QyDbKvImageMark : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbKvImageMark)
 public:
  // Hex digits in one piece of an embedded picture (128 bytes).
  static constexpr int kPieceDigits = 256;

  QyDbKvImageMark();
  QyDbKvImageMark(const QyDbKvImageMark&) = delete;
  QyDbKvImageMark& operator=(const QyDbKvImageMark&) = delete;
  ~QyDbKvImageMark() override;

  CString imagFile() const;
  void setImageFile(const CString& file);
  CString twinkeImageFile() const;
  // Frees the loaded twinkle pictures first.
  void setTwinkeImageFile(const CString& files);
  QyGePoint3d position() const;
  void setPosition(const QyGePoint3d& position);
  double wdith() const;
  // Values below 1e-5 are stored as 1e-5; so are the height's.
  void setWidth(double width);
  double height() const;
  void setHeight(double height);
  bool isCDCDraw() const;
  void setCDCDraw(bool on);
  bool isDrawFlag() const;
  void setDrawFlag(bool on);
  // Below 0.001 the picture is fitted to the box height.
  double scale() const;
  void setScale(double scale);
  CString text() const;
  void setText(const CString& text);
  double textHeight() const;
  void setTextHeight(double height);
  int32_t getTwinke() const;
  // Radians about the position.
  double angel() const;
  void setAngel(double angle);
  QyGePoint3d textOffsetPosition() const;
  void setTextOffsetPosition(const QyGePoint3d& offset);
  // Picture opacity in percent, 100 opaque.
  int32_t Transparent() const;
  void setTransparent(int32_t percent);

  // The embedded picture: pieces of 256 upper-case hex digits.
  void SetImageData(const std::vector<CString>& pieces);
  const std::vector<CString>& GetImageData() const;
  void ClearImageData();
  // Embeds the file when its extension is empty, jpg, bmp or png (any case); false otherwise
  // or when it cannot be read.
  bool ReadImageData(const CString& path);
  // Embeds every readable file of the comma-separated list with an accepted extension as one
  // more twinkle picture; true when one was embedded.
  bool ReadTwinkeImageData(const CString& paths);
  bool ClearTwinkeImageData();
  // Twinkle picture `index` (negative: the current one) becomes the mark's picture.
  void setTwinkeImageToImage(int32_t index);
  void FreeImage();

  // In a flashing redraw (kinds 7 and 9) the twinkle pictures, one after the other on each
  // tick; otherwise the picture. Without a picture the label alone. Always true.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // Format version 4: file, position, box, flags, scale, twinkle files, text, text height,
  // angle, embedded pieces, twinkle pieces, text offset, transparency, and for copies the
  // picture size. Counts and pieces are checked against what the filer holds before anything
  // is made of them; a count or piece that does not fit fails with 3.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  void erased(const QyDbObject* object, bool erasing) override;
  // The turned lower-left and upper-right corners of the box.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  // Grip 0 moves the mark, grip 1 turns it.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
#ifndef KV_SERVER_FAMILY
  QyDbGridPointData* getGripPointData(int index) override;
#endif
  // The box around the position, not turned.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // Four lines of colour 7 along the unturned box: left, top, right, bottom.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;

  // Paints a record on a device context at the centre (x, y) in device units: returns -1 after
  // painting, 0 without a picture. Paint kind 3 paints the record's current twinkle picture;
  // kind 2 frames it with a pen of the brush.
  static int DrawRecord(CDC* dc, int x, int y, int deviceWidth, int deviceHeight, int, int,
                        int paintKind, Gdiplus::TextureBrush* brush, bool first, bool second,
                        double, void* record);
  // Frees a record with its picture and the files written for it. True.
  static bool FreeRecord(void* record);

  QyDbKvImageMarkImp* imageMarkImp() const { return m_imp; }

 private:
  // The half sizes of the box the grips use: the picture's proportions at the box height, or,
  // with a scale and an active document showing a view, the scaled picture's pixels in that
  // view's drawing units.
  void HalfSizes(double& c, double& b) const;
  // The four corners of the box, turned by the angle about the position.
  void Corners(QyGePoint3d (&corners)[4]) const;
  // Loads the twinkle pictures from their files or the embedded data.
  void LoadTwinklePictures();

  QyDbKvImageMarkImp* m_imp;
};
