#pragma once
// The DWF and PDF export drivers: each loads the kit's export module by name, fills the kit's
// export parameters from a kit database that the export road built, chooses the layouts and
// their pages, runs the exporter and turns its answer into a bool and an error text.
#include <cstdint>
#include <utility>
#include <vector>

#include "dwgbridge/sdk/OdDbDatabase.h"
#include "platform/win/CString.h"

// The PDF export options the road builds from the caller's arguments; the switches A to I
// keep their numbers, the driver turns them into the export flags.
struct KvPdfExportOption {
  CString outputPath;
  CString text1;  // author
  CString text2;  // keywords
  CString text3;  // creator
  CString text4;  // title
  CString text5;  // producer
  CString text6;  // subject
  int32_t switchA = 0;
  int32_t switchB = 0;
  int32_t switchC = 1;
  int32_t switchD = 1;
  int32_t switchE = 1;
  int32_t switchF = 0;
  int32_t switchG = 0;
  int32_t switchH = 1;
  double firstSize = 210.0;   // the default page's height
  double secondSize = 297.0;  // the default page's width
  int32_t layouts = 0;
  int32_t switchI = 1;
};

class ExportDwf {
 public:
  ExportDwf() = default;
  ExportDwf(const ExportDwf&) = delete;
  ExportDwf& operator=(const ExportDwf&) = delete;
  virtual ~ExportDwf() = default;

  // False for a null database or an empty path, when the kit warned during the export, and
  // for any error (an error of the kit goes to the debugger output).
  bool Export(OdDbDatabase* database, LPCTSTR path);

  CString m_strError;
};

// Prepares the active layout for the DWF export when the host has a plot-settings validator:
// lineweights are not printed and the drawing's extents are plotted. False without a
// validator.
bool PrepareDwfPlotSettings(OdDbDatabase* database);

class ExportPdf {
 public:
  ExportPdf() = default;
  ExportPdf(const ExportPdf&) = delete;
  ExportPdf& operator=(const ExportPdf&) = delete;
  virtual ~ExportPdf() = default;

  // Writes the PDF. False with the exporter's number and text in the error text when the
  // exporter refuses; errors of the kit (no module, a file that cannot be made) are raised.
  bool Export(OdDbDatabase* database, KvPdfExportOption option,
              const std::vector<CString>* layoutNames,
              const std::vector<std::pair<int, int>>* pageSizes);

  CString m_strError;
};
