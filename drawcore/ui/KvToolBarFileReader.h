#pragma once
// Reads a tool bar definition file into its record: the first row's bar settings and one item
// per kept row (buttons, separators and combo boxes), each with its icon in the manager's image
// list. The path passes through the language's file localisation first. Nothing is read in
// server mode.
#include <memory>

#include "drawcore/ui/KvBarRowRules.h"
#include "drawcore/ui/ToolBarInfo.h"
#include "platform/win/CString.h"

class CImageList;

class KvToolBarFileReader {
 public:
  // `webFolder`: the address folder of a file downloaded from the web, else empty. Null when
  // the file is refused.
  static std::unique_ptr<ToolBarInfo> Read(const CString& path, CImageList* images,
                                           const CString& webFolder, const KvBarRowRules& rules);
  // The same for a local file, with the rules of the running system.
  static std::unique_ptr<ToolBarInfo> Read(const CString& path, CImageList* images);
};
