#pragma once
// An entity that shows a text as a QR symbol: the text is encoded once, when it is set, and
// the symbol's modules are kept (and filed) with the entity, so a drawing shows the same
// symbol without encoding again. The symbol is drawn as unit squares on a light background
// square, scaled, turned about Z and placed with its middle at the centre.
//
// Desktop family only; it registers like a custom entity class.
#include <cstdint>
#include <vector>

#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class QyDbKvQrCode : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbKvQrCode)
 public:
  static constexpr int kMaxSide = 177;

  QyDbKvQrCode();
  QyDbKvQrCode(const QyDbKvQrCode&) = delete;
  QyDbKvQrCode& operator=(const QyDbKvQrCode&) = delete;
  ~QyDbKvQrCode() override;

  // The same text again changes nothing. Otherwise the text is kept and encoded (as UTF-8 of
  // its application-code-page form); an empty text, or one too long for any symbol, leaves no
  // symbol (and a refused text is not kept). True when a symbol is stored.
  bool setText(const CString& text);
  CString text() const;
  void setCenter(const QyGePoint3d& center);
  QyGePoint3d center() const;
  void setScale(double scale);
  double scale() const;
  // Radians about Z.
  void setRotation(double rotation);
  double rotation() const;
  // Modules per side, 0 without a symbol; whether module (x, y) is dark (row 0 at the top).
  int side() const;
  bool module(int x, int y) const;

  // A point at the centre without a symbol; else the background and the dark modules as
  // solids through their own drawing.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // Format version 1, text, centre, scale, rotation, side, then one integer per module,
  // column by column. A side outside 0 to 177, or more modules than the filer holds, reads as
  // no symbol and fails with 3.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // One grip, the centre; moving it moves the centre.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  // The side times the scale around the centre in x and y (the centre alone without a
  // symbol).
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // The centre follows; the turn of the X direction adds to the rotation and its length
  // scales the scale. The symbol itself is never mirrored.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // The background (colour 7, draw order 1) and one solid per dark module (RGB 1, 1, 1, draw
  // order 2); a point at the centre without a symbol. The caller owns them.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;

  // How many times a text was encoded, for checking that a repeated text is not.
  static int EncodeCount();

 private:
  QyGeMatrix3d Placement() const;
  // The background square and the dark modules as solids in place; the caller owns them.
  void MakeSolids(std::vector<QyDbEntity*>& solids) const;

  int m_side = 0;
  std::vector<uint8_t> m_matrix;  // kMaxSide * kMaxSide, column x, row y at x * kMaxSide + y
  CString m_text;
  QyGePoint3d m_center{0, 0, 0};
  double m_scale = 10.0;
  double m_rotation = 0.0;
};
