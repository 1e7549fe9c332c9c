/*
 * Draws each page into one reused bitmap and spools it to a private temporary folder, as a page of
 * one PDF or as a PNG file, until EndDoc passes the files to UiDeliverPrintJob. Create settles
 * paper, orientation and resolution once, and the page size, the device answers and the PDF scale
 * all derive from them. The order is StartDoc, then StartPage and EndPage for each page, then
 * EndDoc or AbortDoc; m_docOpen and m_pageOpen turn calls out of order into SP_ERROR. The injected
 * faults and the last error belong to the calling thread.
 */
#include "platform/ui/UiPrinterDC.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/ui/UiPrintDelivery.h"
#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"

namespace {

thread_local UiPrintFaults t_faults;
thread_local std::wstring t_lastError;
int g_lastJob = 0;

// An inch is 254 tenths of a millimetre, so A4's width of 2100 at 600 dpi gives 4960, rounded
// down. The product is taken in 64 bits to keep it from overflowing.
int Pixels(int tenthsOfMillimetre, int dpi) {
  return static_cast<int>(static_cast<long long>(tenthsOfMillimetre) * dpi / 254);
}

void Trace(const std::wstring& text) { OutputDebugStringW((L"printing: " + text).c_str()); }

}  // namespace

// Keeps the faults it replaces, so scopes can nest; each must end on the thread that made it, the
// inner one first.
UiPrintFaultScope::UiPrintFaultScope(const UiPrintFaults& faults) : m_previous(t_faults) {
  t_faults = faults;
}
UiPrintFaultScope::~UiPrintFaultScope() { t_faults = m_previous; }

std::wstring UiLastPrintError() { return t_lastError; }

std::unique_ptr<UiPrinterDC> UiPrinterDC::Create(std::wstring_view device, const DEVMODEW* mode) {
  UiPrinter printer;
  if (!UiFindPrinter(device, &printer) || printer.papers.empty() || printer.dpiX <= 0 ||
      printer.dpiY <= 0)
    return nullptr;
  std::unique_ptr<UiPrinterDC> dc(new UiPrinterDC());
  const UiPaper* paper = UiFindPaper(printer.papers, printer.defaultPaper);
  if (paper == nullptr) paper = &printer.papers.front();
  // A copy, because the mode's own width and length may replace its sides while the table entry
  // stays as it is.
  UiPaper chosen = *paper;
  int orientation = DMORIENT_PORTRAIT;
  if (mode != nullptr) {
    if ((mode->dmFields & DM_PAPERSIZE) != 0)
      if (const UiPaper* wanted = UiFindPaper(printer.papers, mode->dmPaperSize)) chosen = *wanted;
    // A size given in tenths of a millimetre wins over the paper's number.
    if ((mode->dmFields & DM_PAPERWIDTH) != 0 && mode->dmPaperWidth > 0)
      chosen.width = mode->dmPaperWidth;
    if ((mode->dmFields & DM_PAPERLENGTH) != 0 && mode->dmPaperLength > 0)
      chosen.height = mode->dmPaperLength;
    if ((mode->dmFields & DM_ORIENTATION) != 0 && mode->dmOrientation == DMORIENT_LANDSCAPE)
      orientation = DMORIENT_LANDSCAPE;
  }
  // A page too large to hold at the printer's resolution (A1 and A0 at 600 dpi) is drawn at
  // half of it, and again, until it fits; the device context answers the resolution it draws at.
  constexpr long long kMostPixels = 200LL * 1000 * 1000;
  // A0 at 600 dpi is 19866 x 28086, about 558 million pixels; one halving gives 9933 x 14043,
  // about 139 million, which fits. The offsets are halved too, so they stay the same distance on
  // paper.
  while (static_cast<long long>(Pixels(chosen.width, printer.dpiX)) *
                 Pixels(chosen.height, printer.dpiY) >
             kMostPixels &&
         printer.dpiX > 75 && printer.dpiY > 75) {
    printer.dpiX /= 2;
    printer.dpiY /= 2;
    printer.offsetX /= 2;
    printer.offsetY /= 2;
  }
  dc->m_printer = std::move(printer);
  dc->m_paper = chosen;
  dc->m_orientation = orientation;
  // `printer` has been moved from by now, so its numbers are read from the member.
  const UiPrinter& p = dc->m_printer;
  int width = Pixels(chosen.width, p.dpiX), height = Pixels(chosen.height, p.dpiY);
  int offsetX = p.offsetX, offsetY = p.offsetY;
  // The sides stay in portrait terms until here. A4 at 600 dpi becomes 7015 x 4960.
  if (orientation == DMORIENT_LANDSCAPE) {
    width = Pixels(chosen.height, p.dpiX);
    height = Pixels(chosen.width, p.dpiY);
    std::swap(offsetX, offsetY);
  }
  // At least one printable pixel must remain each way, and 32767 is the longest side a cairo image
  // can have.
  if (offsetX < 0 || offsetY < 0 || width - 2 * offsetX <= 0 || height - 2 * offsetY <= 0 ||
      width > 32767 || height > 32767)
    return nullptr;
  dc->m_paperWidth = width;
  dc->m_paperHeight = height;
  dc->m_offsetX = offsetX;
  dc->m_offsetY = offsetY;
  dc->CreateCompatibleDC(nullptr);
  dc->m_handle = dc->MakeHandle();
  return dc;
}

UiPrinterDC::~UiPrinterDC() {
  // A document still open is dropped, which also removes its spool folder.
  if (m_docOpen) AbortDoc();
  ForgetHandle(m_handle);
  DeleteDC();
}

int UiPrinterDC::GetDeviceCaps(int index) const {
  const int printableWidth = m_paperWidth - 2 * m_offsetX;
  const int printableHeight = m_paperHeight - 2 * m_offsetY;
  const int dpiX = m_printer.dpiX, dpiY = m_printer.dpiY;
  switch (index) {
    case TECHNOLOGY:
      return DT_RASPRINTER;
    case HORZRES:
      return printableWidth;
    case VERTRES:
      return printableHeight;
    case HORZSIZE:
      // 4960 printable pixels at 600 dpi are 209.97 mm, answered as 210.
      return static_cast<int>(std::lround(printableWidth * 25.4 / dpiX));
    case VERTSIZE:
      return static_cast<int>(std::lround(printableHeight * 25.4 / dpiY));
    case LOGPIXELSX:
      return dpiX;
    case LOGPIXELSY:
      return dpiY;
    case PHYSICALWIDTH:
      return m_paperWidth;
    case PHYSICALHEIGHT:
      return m_paperHeight;
    case PHYSICALOFFSETX:
      return m_offsetX;
    case PHYSICALOFFSETY:
      return m_offsetY;
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    default:
      return 0;
  }
}

int UiPrinterDC::SetAbortProc(ABORTPROC proc) {
  m_abortProc = proc;
  return 1;
}

// May return false with the folder already made; StartDoc then calls DropFiles to remove it.
bool UiPrinterDC::OpenPages() {
  const std::string temp = WinTempFolder();
  if (temp.empty()) return false;
  std::string pattern = temp + "kvprint-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return false;
  m_spool = pattern;
  if (m_printer.kind == UiPrinterKind::PngRaster) return true;
  m_pdfPath = m_spool + "/job.pdf";
  // PDF sizes are in points of 1/72 inch: 4960 pixels at 600 dpi are 595.2.
  const double widthPoints = m_paperWidth * 72.0 / m_printer.dpiX;
  const double heightPoints = m_paperHeight * 72.0 / m_printer.dpiY;
  m_pdf = cairo_pdf_surface_create(m_pdfPath.c_str(), widthPoints, heightPoints);
  // cairo reports failure through the status of a surface it still returns, which has to be
  // destroyed like a good one.
  if (cairo_surface_status(m_pdf) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(m_pdf);
    m_pdf = nullptr;
    return false;
  }
  const std::string title = WinWideToMultiByte(m_title, CP_UTF8);
  cairo_pdf_surface_set_metadata(m_pdf, CAIRO_PDF_METADATA_TITLE, title.c_str());
  return true;
}

void UiPrinterDC::ClosePages() {
  if (m_pdf != nullptr) {
    // Finishing writes the end of the PDF, so the file is complete only after this. The null test
    // lets EndDoc close the pages and DropFiles call this again.
    cairo_surface_finish(m_pdf);
    cairo_surface_destroy(m_pdf);
    m_pdf = nullptr;
  }
}

void UiPrinterDC::DropFiles() {
  ClosePages();
  if (!m_spool.empty()) {
    std::error_code ignored;
    // The error_code form does not throw on a failed removal, which matters because the destructor
    // comes through here.
    std::filesystem::remove_all(m_spool, ignored);
  }
  m_spool.clear();
  m_pdfPath.clear();
  m_pngPages.clear();
}

int UiPrinterDC::StartDoc(const DOCINFOW* info) {
  if (m_docOpen) return SP_ERROR;
  if (t_faults.startDocResult != 0) return t_faults.startDocResult;
  m_title = info != nullptr && info->lpszDocName != nullptr ? info->lpszDocName : L"";
  if (m_title.empty()) m_title = L"Document";
  m_pages = 0;
  m_outputFile.clear();
  if (!OpenPages()) {
    DropFiles();
    Trace(L"the job's spool file cannot be made");
    return SP_OUTOFDISK;
  }
  m_docOpen = true;
  return ++g_lastJob;
}

int UiPrinterDC::StartPage() {
  if (!m_docOpen || m_pageOpen) return SP_ERROR;
  // m_pages counts ended pages, so the page starting now is m_pages + 1; a fault number of 0
  // therefore never matches.
  if (t_faults.failStartPageAt == m_pages + 1) return SP_ERROR;
  const int width = m_paperWidth - 2 * m_offsetX, height = m_paperHeight - 2 * m_offsetY;
  if (m_page.CairoSurface() == nullptr && !m_page.CreateCompatibleBitmap(this, width, height))
    return SP_OUTOFMEMORY;
  SelectObject(&m_page);
  // The bitmap is kept from page to page, so this also wipes the previous page.
  FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
  ApplyClip(true);
  m_pageOpen = true;
  return 1;
}

int UiPrinterDC::EndPage() {
  if (!m_pageOpen) return SP_ERROR;
  // The page is closed and counted before anything can fail, so a failed EndPage cannot be
  // repeated for the same page.
  m_pageOpen = false;
  ++m_pages;
  if (t_faults.failEndPageAt == m_pages) return SP_ERROR;
  ApplyClip(false);
  cairo_surface_t* picture = m_page.CairoSurface();
  // Pending drawing must reach the pixels before they are read directly below.
  cairo_surface_flush(picture);
  if (m_printer.kind == UiPrinterKind::PngRaster) {
    const std::string file = m_spool + "/page-" + std::to_string(m_pages) + ".png";
    if (!m_page.WritePng(file.c_str())) return SP_OUTOFDISK;
    m_pngPages.push_back(file);
    return 1;
  }
  // The PDF gets a copy: the picture is drawn over for the next page while the PDF may still
  // hold on to what it was given.
  const int width = m_page.Width(), height = m_page.Height();
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(copy);
    return SP_OUTOFMEMORY;
  }
  const int stride = cairo_image_surface_get_stride(picture);
  if (stride == cairo_image_surface_get_stride(copy))
    std::memcpy(cairo_image_surface_get_data(copy), cairo_image_surface_get_data(picture),
                static_cast<size_t>(stride) * height);
  // The pixels were written behind cairo's back, so it has to be told before it uses them.
  cairo_surface_mark_dirty(copy);
  cairo_t* cr = cairo_create(m_pdf);
  // One unit is now one printer pixel, so the offsets can be given in pixels: at 600 dpi an offset
  // of 100 lands 12 points in.
  cairo_scale(cr, 72.0 / m_printer.dpiX, 72.0 / m_printer.dpiY);
  cairo_set_source_surface(cr, copy, m_offsetX, m_offsetY);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(copy);
  return cairo_surface_status(m_pdf) == CAIRO_STATUS_SUCCESS ? 1 : SP_OUTOFDISK;
}

int UiPrinterDC::EndDoc() {
  if (!m_docOpen) return SP_ERROR;
  if (m_pageOpen) EndPage();
  m_docOpen = false;
  // Must come before the delivery, which copies the PDF or hands it to `lp`.
  ClosePages();
  t_lastError.clear();
  UiPrintJobFiles files;
  files.title = m_title;
  files.pdf = m_pdfPath;
  files.pngPages = m_pngPages;
  files.pages = m_pages;
  // The injected reason doubles as the error: when it is not empty the delivery is skipped and the
  // job fails with that text.
  std::wstring error = t_faults.refuseAtEnd;
  const bool delivered =
      error.empty() && UiDeliverPrintJob(m_printer, files, &m_outputFile, &error);
  // Comes after the delivery because `files` only names paths inside the spool folder; the folder
  // goes whether or not the delivery worked.
  DropFiles();
  if (!delivered) {
    t_lastError = error;
    Trace(L"the job \"" + m_title + L"\" to \"" + m_printer.name + L"\" failed: " + error);
    return SP_ERROR;
  }
  return 1;
}

int UiPrinterDC::AbortDoc() {
  if (!m_docOpen) return SP_ERROR;
  m_docOpen = false;
  m_pageOpen = false;
  DropFiles();
  return 1;
}
