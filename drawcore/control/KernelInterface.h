#pragma once
// The kernel's callback object of the drawing control: through it the kernel asks the control
// to release a control window, clear a selection, translate texts, ask the reactors whether a TArch
// drawing may be converted, report the conversion's progress to a window and paint the overlays
// of a view. It holds no data.
#include "kernel/core/IKernel.h"

class KernelInterface : public IKernel {
 public:
  void GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue) override;
  // Only web addresses are fetched; an empty local path gets the fetched temporary file, a given
  // one is filled only when no file has that name yet.
  bool DownloadWebFile(const CString& address, CString& localPath) override;
  int FreeOcxWindow(KvDocBase* document) override;
  HCURSOR GetCursor(KvDocBase* document) override;
  HCURSOR SetCursor(KvDocBase* document, HCURSOR cursor) override;
  // The control's built-in cursor of the kind becomes current; a kind without a cursor (or no
  // cursors loaded) changes nothing and answers null, since a null cursor means the default.
  HCURSOR SetCursorById(KvDocBase* document, int id) override;
  CString GetLanguageString(const char* key, const CString& defaultText) override;
  CString GetLanguage() override;
  bool AskWhetherToConvertTz() override;
  int PostConvertTzEvent(HWND window, int stage, int result) override;
  // Empties the selection of the control (null: the active document's), unhighlighting it and
  // telling the editor's reactors; nothing without a control.
  void ClearSelection(void* control) override;
  // The overlays over a control's view: the coordinate icon and the scale bar, each when the
  // control's view shows it, with the view's own icon switches. False, with nothing drawn, when
  // it does not or the display is no control's.
  bool PaintUcsIcon(KvDisplay* display, CDC* dc) override;
  bool PaintScaleBar(KvDisplay* display, CDC* dc) override;
  // Behind a control's model-space view: its background picture on the view's colour, else what
  // its reactors paint for the view's window. False in paper space and for no control's view.
  bool PaintBackground(KvDocBase* document, CDC* dc) override;
  // The running clones of the animation of the control document that shows the display, in
  // model space.
  void PaintAnimation(KvDisplay* display, CDC* dc) override;
  // While flashing is to go on always, the image marks that flash in the document are drawn
  // into the DC the kernel gives (`data`; the view's when null).
  void UpdateTwinkle(KvDocBase* document, void* data) override;
};

// The message a window gets for each progress event of a TArch job: wParam the stage, lParam
// the result.
constexpr UINT kConvertTzEventMessage = 34083;
