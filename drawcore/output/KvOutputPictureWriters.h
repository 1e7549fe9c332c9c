#pragma once
// The output folder's picture writers, which the control installs for the folders below it:
// the current layout written as a picture file through CDwg2BmpOpt, and a window of the
// drawing drawn into a device context through the document's display.
#include "drawcore/core/KvDrawServices.h"

class KvOutputPictureWriters : public KvPictureWriters {
 public:
  static KvOutputPictureWriters& Get();

  // PNG for "png", BMP for "bmp", else JPEG; the size rules are CDwg2BmpOpt's.
  int WriteJpg(KvDocArx* document, const CString& path, int width, int height,
               const COLORREF* background) override;
  // Always a BMP file.
  int WriteBmp(KvDocArx* document, const CString& path, int width, int height,
               const COLORREF* background) override;
  // False for a null document, DC or display, a size or window side of no size.
  bool DrawToDc(KvDocArx* document, CDC* dc, int x, int y, int width, int height,
                const QyGePoint2d& lowerLeft, const QyGePoint2d& upperRight,
                COLORREF background) override;
};
