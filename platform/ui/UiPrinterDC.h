#pragma once
// A printer's device context. Its pixels are the printable area of the paper at the printer's
// resolution, y down from the printable area's top-left corner, as a printer's are; each page is
// drawn into a white picture of that size and, when it ends, placed at the physical offsets on a
// page of a PDF whose page size is the paper's (the PNG raster printer writes the picture as a
// PNG file instead). When the document ends the printer's driver takes the file: the PDF driver
// writes "<job name>.pdf" into the folder its registry values name, a CUPS printer hands it to
// `lp`, a test's printer writes it into its folder. Nothing is written for an aborted document.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/CDC.h"
#include "platform/ui/UiPrinterTable.h"
#include "platform/ui/WinSpool.h"

struct _cairo_surface;

// What a test makes the next jobs of the thread's printers answer: a StartDoc result to give
// instead of starting (0: none), a page number whose StartPage or EndPage fails, and an EndDoc
// that fails with the text as its reason, writing nothing (empty: none).
struct UiPrintFaults {
  int startDocResult = 0;
  int failStartPageAt = 0;
  int failEndPageAt = 0;
  std::wstring refuseAtEnd;
};
class UiPrintFaultScope {
 public:
  explicit UiPrintFaultScope(const UiPrintFaults& faults);
  ~UiPrintFaultScope();
  UiPrintFaultScope(const UiPrintFaultScope&) = delete;
  UiPrintFaultScope& operator=(const UiPrintFaultScope&) = delete;

 private:
  UiPrintFaults m_previous;
};

// Why the thread's last document end failed (`lp`'s words for a refused job, a folder that
// cannot be written); empty after one that succeeded.
std::wstring UiLastPrintError();

class UiPrinterDC : public CDC {
 public:
  // Null for a printer the table does not have or a paper too large to draw.
  static std::unique_ptr<UiPrinterDC> Create(std::wstring_view device, const DEVMODEW* mode);
  ~UiPrinterDC() override;

  // The printer's answers: resolution, printable size in pixels and millimetres, the paper's
  // size and the physical offsets in pixels.
  int GetDeviceCaps(int index) const override;
  HDC GetSafeHdc() const override { return m_handle; }

  // A positive job number, SP_ERROR while a document is open or when its file cannot be made.
  int StartDoc(const DOCINFOW* info) override;
  int StartPage() override;
  int EndPage() override;
  // Ends an open page first; then the driver takes the file. SP_ERROR when that fails
  // (UiLastPrintError tells why).
  int EndDoc() override;
  int AbortDoc() override;
  // Kept for the caller, who calls it between pages; the pages are spooled at once here, so the
  // device context has no wait of its own to call it from.
  int SetAbortProc(ABORTPROC proc) override;
  ABORTPROC AbortProc() const { return m_abortProc; }

  const UiPrinter& Printer() const { return m_printer; }
  const UiPaper& Paper() const { return m_paper; }
  int Orientation() const { return m_orientation; }
  // The pages of the open or last document.
  int PageCount() const { return m_pages; }
  // Where the last document's file was put (the PDF driver and a test's printer), in the file
  // system's form; empty for others.
  const std::string& OutputFile() const { return m_outputFile; }

 private:
  UiPrinterDC() = default;
  bool OpenPages();
  void ClosePages();
  void DropFiles();

  UiPrinter m_printer;
  UiPaper m_paper;
  int m_orientation = 1;
  int m_paperWidth = 0, m_paperHeight = 0;  // pixels
  int m_offsetX = 0, m_offsetY = 0;
  HDC m_handle = nullptr;
  CBitmap m_page;
  ABORTPROC m_abortProc = nullptr;
  bool m_docOpen = false;
  bool m_pageOpen = false;
  int m_pages = 0;
  std::wstring m_title;
  std::string m_spool;  // the job's private folder
  std::string m_pdfPath;
  std::vector<std::string> m_pngPages;
  _cairo_surface* m_pdf = nullptr;
  std::string m_outputFile;
};
