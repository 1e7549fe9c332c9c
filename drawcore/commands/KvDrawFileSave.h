#pragma once
// The writing of a control's drawing by the extension of the target: DWF and PDF through the
// DWG module's exports, JPEG and BMP pictures of the view through the output's picture writers,
// the own format through its module, DXF and DWG through the DWG module. DWG and own-format
// files carry a small preview picture of the view.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/win/CString.h"
#include "platform/win/CStringArray.h"

class CBitmap;
class KvDocArx;
class QyDbDatabase;

class KvDrawFileSave {
 public:
  // The default page of a PDF export and the least size taken as given.
  static constexpr double kDefaultPageHeight = 2100.0;
  static constexpr double kDefaultPageWidth = 2970.0;
  static constexpr double kLeastPageSize = 10.0;
  // The version a DWG or DXF save passes for "the writer's default" and the one for 0.
  static constexpr int kDefaultDwgVersion = 409;
  static constexpr int kVersionForZero = 23;
  // The width every preview is drawn at, and the most it may be high.
  static constexpr int kPreviewSize = 200;

  // Writes the document's drawing by the extension of the path (compared in any case), or in
  // the own format whatever the extension with `forceKvg`: 1 on success, 0 on failure (the
  // reason in the error object). With both `outData` and `outLength` the drawing goes into a
  // buffer the writer allocates. A file is never left half-written under the path's name.
  static int SaveByExtension(KvDocArx* document, const CString& path, const wchar_t* password,
                             int version, unsigned char** outData, int32_t* outLength, int option,
                             bool forceKvg);
  // A new preview picture of the document's view, owned by the caller: the visible view fitted
  // into 200 x 200 pixels with its aspect kept. Null without a document or view, for a view
  // without width or height, or when the picture cannot be drawn.
  static CBitmap* GetPreviewBitmap(KvDocArx* document);
  // Keeps the preview of the document's view in the database, which stores it as a packed
  // picture; nothing when the view gives none.
  static void StorePreview(KvDocArx* document, QyDbDatabase* database);
  // The pixel size of a preview of a view `width` x `height` in drawing units: 200 on the longer
  // side, at least one pixel on the other.
  static void PreviewSize(double width, double height, int& pixelWidth, int& pixelHeight);

  // Exports the drawing as PDF: a page size below 10 takes the default; with `blackWhite` the
  // colours are black and white for the export only. 0 without a database or on failure, else 1.
  static int ExportPdf(QyDbDatabase* database, const CString& path, double pageHeight,
                       double pageWidth, const wchar_t* text, int flag, int blackWhite,
                       const CStringArray* texts, const std::vector<std::pair<int, int>>* pairs);
  // Exports the drawing as DWF: 0 without a database or on failure, else 1.
  static int ExportDwf(QyDbDatabase* database, const CString& path);
  // The text after the last "." of the file name, lower-cased; empty without one.
  static CString Extension(const CString& path);
};
