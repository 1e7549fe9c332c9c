#pragma once
// The picture a control shows behind its drawing: a file drawn see-through at an opacity, in
// its own size at an offset or fitted into the view with its proportions kept.
#include <memory>

#include "platform/ui/CDC.h"
#include "platform/ui/Gdiplus.h"
#include "platform/win/CString.h"

class COcxDlg;

class CKvImageBackGround {
 public:
  explicit CKvImageBackGround(COcxDlg* control) : m_control(control) {}
  CKvImageBackGround(const CKvImageBackGround&) = delete;
  CKvImageBackGround& operator=(const CKvImageBackGround&) = delete;

  // Reads the picture at a local path (an address is fetched by the caller into a temporary
  // file first; an address handed here is refused). The opacity is clamped to 0..100 and kept
  // with the position mode even when the read fails. A ".tif" or any type the picture reader
  // does not decode is refused before the file is read; an empty path keeps the old picture.
  // Whether a picture is held.
  bool SetImageFile(const CPoint& offset, const CString& path, int opacity, int positionMode);
  // Paints the picture into the DC for a target of width x height pixels; false without a
  // picture or for a target with no pixels.
  bool Draw(CDC* dc, int width, int height) const;
  void DeleteImage() { m_image.reset(); }

  bool HasImage() const { return m_image != nullptr; }
  int Opacity() const { return m_opacity; }
  int PositionMode() const { return m_positionMode; }
  const CPoint& Offset() const { return m_offset; }
  // The rectangle the picture fills in a target of width x height pixels.
  CRect TargetRect(int width, int height) const;
  // Whether the path names a picture type the reader decodes (bmp, jpg, jpeg, png).
  static bool IsPictureType(const CString& path);

 private:
  COcxDlg* m_control;
  CPoint m_offset{0, 0};
  int m_positionMode = 1;
  int m_opacity = 50;
  std::unique_ptr<Gdiplus::Bitmap> m_image;
};
