#pragma once
// The PDF export module ("TD_PdfExport"): draws the layouts of a drawing into a PDF through
// cairo, one page per layout at the page size given for it, with the document texts. The
// curves of every entity of the layout's block (block references followed into their blocks,
// but never into a block on their own path, and a page's entities counted up to a bound), its
// single-line texts, its solids filled, its hatches as their stored boundary loops (no fill, no
// pattern) and its dimensions through the blocks that hold their graphics are drawn in their
// colours on the white page (white ones, such as index 7, in black, as they print); points that are
// not finite are left out.
#include <cstdint>
#include <vector>

#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdRxModule.h"
#include "dwgbridge/sdk/OdStreamBuf.h"

// A page: paper width and height in millimetres and its margins.
struct OdGsPageParams {
  OdGsPageParams() = default;
  OdGsPageParams(double width, double height) : paperWidth(width), paperHeight(height) {}
  double paperWidth = 210.0;
  double paperHeight = 297.0;
  double leftMargin = 0.0, rightMargin = 0.0, topMargin = 0.0, bottomMargin = 0.0;
};

class PDFExportParams {
 public:
  // The export flags that change the drawing: the content of each layout is scaled to fill
  // its page (without it, a paper layout is drawn at one unit to the millimetre from its
  // origin, and the model space is scaled all the same). The other bits are kept.
  enum ExportFlags : uint32_t { kZoomToExtentsMode = 4 };

  OdDbDatabase* database = nullptr;
  // The PDF version times ten; 15 and above write PDF 1.5, lower ones 1.4.
  int version = 17;
  OdStreamBufPtr output;
  uint32_t flags = 0;
  OdString title, author, subject, keywords, creator, producer;
  // The layouts by name, in page order, and one page for each.
  std::vector<OdString> layouts;
  std::vector<OdGsPageParams> pageParams;
  // A page draws at most this many entities (each placement of a block's entity counts), so
  // that a drawing whose references multiply (grids of references to grids) still ends.
  long maxEntityDraws = 1000000;
};

class OdPdfExport : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdPdfExport)
 public:
  enum ExportResult : uint32_t {
    kOk = 0,
    kBadParameters = 0x10001,      // no database or no output stream
    kLayoutNotFound = 0x10003,     // a layout name the drawing has no layout of
    kSurfaceFailed = 0x10004,      // the PDF could not be written
    kInvalidPageParams = 0x10008,  // no page for a layout, or a page of no size
  };
  // Writes the PDF into the output stream. The producer text is the writer's own.
  uint32_t exportPdf(PDFExportParams& params);
  // The text of a result of exportPdf.
  OdString exportPdfErrorCode(uint32_t result) const;
};
using OdPdfExportPtr = OdSmartPtr<OdPdfExport>;

class OdPdfExportModule : public OdRxModule {
  ODRX_DECLARE_MEMBERS(OdPdfExportModule)
 public:
  OdPdfExportPtr create() { return OdPdfExport::createObject(); }
};
using OdPdfExportModulePtr = OdSmartPtr<OdPdfExportModule>;
