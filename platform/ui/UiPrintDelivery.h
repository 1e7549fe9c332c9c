#pragma once
// What a printer's driver does with a finished job (UiPrinterDC.h): the PDF driver and a test's
// printer put "<job name>.pdf" into their folder, the PNG raster printer its pages, a CUPS
// printer hands the PDF to `lp -d NAME -t TITLE -- FILE`, started with an argument vector so
// that the title, which comes from a drawing's name, reaches `lp` as one argument whatever it
// holds. A file is put in place by a rename from the same folder, so a failed write leaves what
// was there before.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiPrinterTable.h"

struct UiPrintJobFiles {
  std::wstring title;
  std::string pdf;                    // the pages as one PDF (all but the PNG raster printer)
  std::vector<std::string> pngPages;  // the pages as PNG files (the PNG raster printer)
  int pages = 0;
};

// The job name as a file name: the characters a file name cannot hold ("\\", "/", ":", "*",
// "?", "\"", "<", ">", "|" and control characters) become "_", so that a name never reaches
// another folder; an empty name or one of dots only becomes "Document".
std::wstring UiSafeFileTitle(std::wstring_view title);

// Hands the job to the printer's driver; false with the reason. A job without pages is done
// at once. `written` gets the file put in
// place when there is one.
bool UiDeliverPrintJob(const UiPrinter& printer, const UiPrintJobFiles& files, std::string* written,
                       std::wstring* error);
