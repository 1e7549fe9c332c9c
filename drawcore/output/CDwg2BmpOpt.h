#pragma once
// A drawing rendered into an off-screen bitmap of a requested pixel size and written to a
// picture file: the extents of the document's current layout, or one window of the drawing.
// The render makes a display of its own, sizes and zooms its view, builds the layout's display
// data in it, draws its graph units into a bitmap on the background and hands the bitmap to the
// BMP writer or to the writer by extension. Failure texts go to the error object (Kv::ErrObj).
#include <cstdint>

#include "platform/ui/GdiTypes.h"
#include "platform/win/CString.h"

class CBitmap;
class CDC;
class KvDocArx;
class QyDbDatabase;

class CDwg2BmpOpt {
 public:
  // The most pixels a render may have, and the most on a side; a larger one fails with
  // "位图尺寸%d x %d太大" instead of asking for memory it cannot have.
  static constexpr int64_t kMostPixels = int64_t{4000} * 8000;
  static constexpr int kMostSide = 32767;

  // byExtension false: a BMP file; true: PNG, BMP or JPEG by the path's extension.
  CDwg2BmpOpt(QyDbDatabase* database, const CString& path, bool byExtension);
  virtual ~CDwg2BmpOpt();
  CDwg2BmpOpt(const CDwg2BmpOpt&) = delete;
  CDwg2BmpOpt& operator=(const CDwg2BmpOpt&) = delete;

  // The extents of the current layout's visible entities, widened by 1 % of their width and
  // height on each side (at least 0.001), rendered at the size.
  bool DrawExtentsToBitmap(KvDocArx* document, int width, int height, const COLORREF* background);
  // One window rendered and saved. A width of 10 or less is 4000; a height of 0 follows the
  // window's proportions (4000 for a window of no width); one of 1 to 10 or below 0 is 4000.
  bool RenderToBitmap(double minX, double minY, double maxX, double maxY, int width, int height,
                      KvDocArx* document, const COLORREF* background);
  // The writers of the object's path.
  bool SaveBitmapByExtension(CBitmap& bitmap);
  bool WriteBitmapToBmpFile(CBitmap& bitmap, CDC* dc);

  // The pixel size a render of the window takes for the asked one; false (with the error text)
  // when it would exceed the limits above.
  static bool PictureSize(double minX, double minY, double maxX, double maxY, int& width,
                          int& height);

  QyDbDatabase* m_database;
  CString m_path;
  double m_minX = -1000.0;
  double m_minY = -1000.0;
  double m_maxX = 1000.0;
  double m_maxY = 1000.0;
  bool m_byExtension;
};
