#pragma once
// The process's one batch of drawings turned into PDF files, one after another in a drawing
// window of its own: the export's sizes and switches, and the files still waiting for a window.
// Scripts and plug-ins start a batch by the command's argument list; the window that takes the
// files runs one step per tick of its timer.
#include <cstdint>
#include <vector>

#include "platform/win/CString.h"

struct resbuf;
class COcxDlg;

class CKvPdfBatch {
 public:
  // The one object of the process, made on first use; Free deletes it at exit.
  static CKvPdfBatch& Instance();
  static void Free();

  // The page sizes an export gets: with fit set and a drawing larger than one unit both ways,
  // the width follows the drawing's aspect, or the height when that width would be 10 or less.
  struct Sizes {
    int height;
    int width;
  };
  static Sizes FitSizes(int height, int width, bool fit, bool haveBound, double xExtent,
                        double yExtent);

  // Takes the command's arguments: height, width, text, black and white, export flag and fit,
  // then the files (string nodes; others skipped). A leading node of another type or no file
  // leaves the batch as it was and answers false.
  bool TakeArguments(const resbuf* arguments);

  // One step in the window that runs the batch: the file at `index` is read and exported beside
  // itself as "<file>.pdf" and `index` moves on; once all are done the closing message is shown.
  // True while the step is to run again. `title` becomes the window's title for the step, or
  // stays empty when the title keeps.
  bool Step(COcxDlg* control, const std::vector<CString>& files, std::int32_t& index,
            std::int32_t& succeeded, CString& title) const;

  int height = 2610;
  int width = 3912;
  CString text;
  int blackWhite = 0;
  int exportFlag = 0;
  int fit = 0;
  std::vector<CString> files;

 private:
  bool ExportOne(COcxDlg* control, const CString& file) const;
};
