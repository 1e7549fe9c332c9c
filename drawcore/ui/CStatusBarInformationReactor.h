#pragma once
// What a host hears of a document's progress and status text: it derives from this and
// registers the object with KvDraw::RegisterStatusBarInformationReactor. Every body does
// nothing, so a host overrides only what it shows.
#include "platform/win/CString.h"

class CStatusBarInformationReactor {
 public:
  CStatusBarInformationReactor() = default;
  CStatusBarInformationReactor(const CStatusBarInformationReactor&) = default;
  CStatusBarInformationReactor& operator=(const CStatusBarInformationReactor&) = default;
  virtual ~CStatusBarInformationReactor();

  virtual void ShowProgressBar(int show);
  virtual void SetProgressBarRange(int range);
  virtual void SetProgressBarPos(int pos);
  virtual void SetProgressBarText(const wchar_t* text);
  // The host's own text for the point; true when it wrote one, which then stands for every
  // observer of the document.
  virtual bool CreateProgressBarText(double x, double y, double z, CString& text);
};
