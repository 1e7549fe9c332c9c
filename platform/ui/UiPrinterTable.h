#pragma once
// The printers this machine offers: by default a PNG raster printer and the PDF printer driver,
// plus the CUPS destinations when `lpstat` is on the path (names from `lpstat -e`, the default
// from `lpstat -d`, run with an argument vector, never a shell). A test replaces the whole table
// for a while (UiPrinterTableScope). Each printer has papers from one standard table, a
// resolution and physical offsets (the unprintable edge on each side, in device pixels).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A paper: its name as the driver gives it, its number, its size in tenths of a millimetre.
struct UiPaper {
  std::wstring name;
  short id = 0;
  int width = 0;
  int height = 0;
};

// A4, A3, A2, A1, A0, Letter and Legal.
const std::vector<UiPaper>& UiStandardPapers();
// The paper of a number among the papers; null when none has it.
const UiPaper* UiFindPaper(const std::vector<UiPaper>& papers, short id);

enum class UiPrinterKind {
  PngRaster,  // each page a PNG file in the driver's "Folder"
  PdfDriver,  // "<job name>.pdf" in the driver's "Folder", as its registry values say
  Cups,       // a PDF handed to `lp`
  PdfFolder,  // "<job name>.pdf" in the printer's own folder (a test's printer)
};

struct UiPrinter {
  std::wstring name;
  std::wstring driver;
  std::wstring port;
  UiPrinterKind kind = UiPrinterKind::PdfFolder;
  std::vector<UiPaper> papers = UiStandardPapers();
  short defaultPaper = 9;  // A4
  int dpiX = 600;
  int dpiY = 600;
  // The unprintable edge on each side, in device pixels.
  int offsetX = 0;
  int offsetY = 0;
  // PdfFolder: where its files go (file-system form).
  std::string folder;
};

// The names of the two printers of the table's own.
inline constexpr std::wstring_view kUiPngPrinterName = L"PNG Printer";
inline constexpr std::wstring_view kUiPdfPrinterName = L"Foxit PDF Printer";
// The registry key (under HKEY_LOCAL_MACHINE) of a printer's driver values.
std::wstring UiPrinterDriverDataKey(std::wstring_view printerName);

// The table now, in order.
std::vector<UiPrinter> UiPrinters();
// The printer of the name (letter case not regarded); false when there is none.
bool UiFindPrinter(std::wstring_view name, UiPrinter* printer);
// The default printer's name; empty without printers.
std::wstring UiDefaultPrinterName();

// While it lives, the table is these printers and the default the named one (the first when
// the name is empty).
class UiPrinterTableScope {
 public:
  UiPrinterTableScope(std::vector<UiPrinter> printers, std::wstring defaultName = L"");
  ~UiPrinterTableScope();
  UiPrinterTableScope(const UiPrinterTableScope&) = delete;
  UiPrinterTableScope& operator=(const UiPrinterTableScope&) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> m_saved;
};
