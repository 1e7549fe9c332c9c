#pragma once
// The open-file dialog with a drawing preview: the control's child template beside the system's
// controls, whose hidden frame marks the preview area. Each selection shows the preview stored
// in the file (none: a white area), fitted into the area without enlarging it; the selection
// that follows a folder change shows none.
#include <memory>

#include "platform/ui/CFileDialog.h"
#include "platform/ui/CRgn.h"

class CBitmap;

class CPreviewFileDialog : public CFileDialog {
 public:
  CPreviewFileDialog(bool open, LPCTSTR defaultExtension, DWORD flags, LPCTSTR filter,
                     CWnd* parent = nullptr, bool vistaStyle = true);
  ~CPreviewFileDialog() override;

  // The size a W x H preview is drawn at in an area of Aw x Ah pixels: fitted keeping its
  // proportions, never enlarged. A preview without area is not drawn: (0, 0).
  static CSize FitPreview(int width, int height, int areaWidth, int areaHeight);

  const RECT& PreviewRect() const { return m_previewRect; }
  bool HasPreview() const { return m_preview != nullptr; }

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnInitDone();
  void OnFileNameChange();
  void OnFolderChange();
  void OnPaint();
  void OnSize();
  // Takes the preview rectangle and region from the frame.
  void TakeFrame();

  std::unique_ptr<CBitmap> m_preview;
  RECT m_previewRect{0, 0, 0, 0};
  std::unique_ptr<CRgn> m_clip;
  bool m_initialised = false;
  bool m_skipNextSelection = false;
};
