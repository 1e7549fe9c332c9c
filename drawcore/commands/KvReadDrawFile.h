#pragma once
// The one routine every way of putting a drawing into a control's document ends in, and the
// routine that makes a new drawing of one picture file.
#include <cstdint>

#include "platform/win/CString.h"

class KvDocArx;

namespace Kv {

// The answers of the read routine. A drawing whose display generation stopped at the
// time-out is loaded all the same: it answers a status of its own, not the failure's.
enum ReadDrawStatus : int {
  kReadDrawFailed = 0,
  kReadDrawOk = 1,
  kReadDrawDisplayTimedOut = 2,
};

// Reads the file (or, with data and a length, the memory image that the path stands for) into
// the document: a DWF or PDF import, the own format (by the ".kvg" extension in any case, by
// the memory image's own mark, or when forced without one), else DWG or DXF through the DWG
// module. The view then shows the drawing's extents (auto zoom, a PDF) or its saved viewport,
// the drawing's layout and line-weight display take effect, and the reactors hear that a file
// was opened. A failed read answers kReadDrawFailed with the reason in the error object and
// leaves an empty drawing showing the same region of the plane as before. A time-out of 0
// means none.
int ReadDrawFileImp(KvDocArx* document, const CString& path, bool readOnly, bool dwf,
                    int32_t content, const wchar_t* password, unsigned char* data, int32_t length,
                    bool forceKvg, const wchar_t* webFolder, bool partialLoad, uint32_t timeOut,
                    bool pdf, int32_t pdfOption);

// The status of the read whose file-opened event is being fired, for the reactors that hear
// it: kReadDrawFailed outside a read.
int OpenedDrawFileStatus();

// The end of a read through the DXF module: the document shows its current layout, the
// reactors hear of the read, and the view shows the extents; a failed read sets the text
// "读取文件%s失败" with the path and redraws the empty drawing. Answers `read`.
bool FinishDxfRead(KvDocArx* document, bool read, const CString& path);

// The document shows its current layout: the layout's viewport set makes its display, which
// becomes the document's current one (after a read or an emptying replaced the layouts).
void ShowDocumentLayout(KvDocArx* document);

// Starts a new empty drawing and places the BMP, JPG or PNG picture in it as one raster image,
// one drawing unit per pixel with its lower left corner at the origin; the view then shows the
// extents. A definition of the same name is reused only when it names the same file; another
// picture of that name gets a new name. False when the picture cannot be read.
bool OpenImageFileAsDrawing(KvDocArx* document, const CString& path);

}  // namespace Kv
