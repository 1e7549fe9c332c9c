#pragma once
// The process's one batch of drawings turned into PDF files, one after another in a drawing
// window of its own: the export's sizes and switches, and the files still waiting for a window.
#include <vector>

#include "platform/win/CString.h"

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

  int height = 2610;
  int width = 3912;
  CString text;
  int blackWhite = 0;
  int exportFlag = 0;
  int fit = 0;
  std::vector<CString> files;
};
