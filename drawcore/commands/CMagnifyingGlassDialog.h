#pragma once
// The magnifier's floating frame, "放大镜" (or the language's title), holding its window; when
// it is sized, the rectangle that travels with the main view's cursor takes the magnified
// part's new size.
#include "drawcore/commands/CKvViewAidFrame.h"

class CMagnifyingGlassClientDialog;
class KvDocArx;
class TempMagnifyingGlassCommand;

class CMagnifyingGlassDialog : public CKvViewAidFrame {
 public:
  CMagnifyingGlassDialog(KvDocArx* document, double factor, TempMagnifyingGlassCommand* command);
  CMagnifyingGlassClientDialog* View() const;
  // The magnified part in main view pixels for the window's present size.
  void MagnifiedSize(int& width, int& height) const;

 protected:
  void OnClientSized() override;

 private:
  TempMagnifyingGlassCommand* m_command;
};
