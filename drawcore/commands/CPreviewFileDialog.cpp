/*
 * Adds a preview pane to the common file dialog. Notifications drive the state: the end of
 * initialisation measures the pane, a selection loads a bitmap and a folder change drops it. The
 * last two invalidate the window, and WM_PAINT then draws whatever bitmap is held. Until
 * m_initialised is set, selections, folder changes and painting are passed over.
 */
#include "drawcore/commands/CPreviewFileDialog.h"

#include <algorithm>

#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawServices.h"
#include "platform/ui/CDC.h"
#include "platform/ui/SystemParameters.h"

CPreviewFileDialog::CPreviewFileDialog(bool open, LPCTSTR defaultExtension, DWORD flags,
                                       LPCTSTR filter, CWnd* parent, bool vistaStyle)
    : CFileDialog(open ? TRUE : FALSE, defaultExtension, nullptr, flags, filter, parent, 0,
                  vistaStyle ? TRUE : FALSE) {
  // The template name is looked up in hInstance, so both must be set along with the flag before
  // the dialog is shown.
  m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE;
  m_ofn.hInstance = CKvDrawLocalResource::ControlResources();
  m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_PREVIEWFILE_DIALOG);
}

CPreviewFileDialog::~CPreviewFileDialog() = default;

// Works in whole pixels, limiting the longer side first and then correcting for the other. A 400 x
// 300 preview in 200 x 100 starts as 200 x 150, is too high, and ends as 133 x 100. A 100 x 200
// preview in 50 x 150 starts as 75 x 150 and ends as 50 x 100.
CSize CPreviewFileDialog::FitPreview(int width, int height, int areaWidth, int areaHeight) {
  // A stored preview of no area would divide by zero below: there is nothing to draw.
  if (width <= 0 || height <= 0) return CSize(0, 0);
  const int aw = std::max(areaWidth, 0), ah = std::max(areaHeight, 0);
  int w = 0, h = 0;
  if (height > width) {
    h = std::min(height, ah);
    w = h * width / height;
    // Uses the width before it is cut to the area, so it must precede the next line; w is above aw
    // here and therefore not zero.
    if (w > aw) h = h * aw / w;
    w = std::min(aw, w);
  } else {
    w = std::min(width, aw);
    h = w * height / width;
    if (h > ah) {
      w = w * ah / h;
      h = ah;
    }
  }
  return CSize(w, h);
}

void CPreviewFileDialog::TakeFrame() {
  CWnd* frame = GetDlgItem(IDC_PREVIEW_FRAME);
  if (frame == nullptr) return;
  RECT r;
  frame->GetWindowRect(&r);
  // GetWindowRect answers in screen coordinates, while painting needs client ones.
  ScreenToClient(&r);
  m_previewRect = r;
  if (!m_clip) m_clip = std::make_unique<CRgn>();
  m_clip->CreateRectRgn(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
}

void CPreviewFileDialog::OnInitDone() {
  TakeFrame();
  m_initialised = true;
  // With a template this object can be a child page inside the system's dialog; then it is the
  // parent that has to be centred.
  if (CWnd* dialog = (GetStyle() & WS_CHILD) ? GetParent() : this) dialog->CenterWindow();
}

void CPreviewFileDialog::OnFileNameChange() {
  if (!m_initialised) return;
  if (!m_skipNextSelection) {
    m_preview = KvDrawServices::FilePreviews().GetPreviewBmp(GetPathName());
    Invalidate();
  }
  // Cleared by whichever selection comes next, so one folder change suppresses one preview and the
  // following selection loads normally.
  m_skipNextSelection = false;
}

void CPreviewFileDialog::OnFolderChange() {
  if (!m_initialised) return;
  m_preview.reset();
  m_skipNextSelection = true;
  Invalidate();
}

void CPreviewFileDialog::OnPaint() {
  CPaintDC dc(this);
  if (!m_initialised) return;
  dc.Draw3dRect(&m_previewRect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  const RECT inner{m_previewRect.left + 1, m_previewRect.top + 1, m_previewRect.right - 1,
                   m_previewRect.bottom - 1};
  const int aw = inner.right - inner.left, ah = inner.bottom - inner.top;
  if (aw <= 0 || ah <= 0) return;
  dc.FillSolidRect(&inner, RGB(255, 255, 255));
  if (!m_preview) return;
  const CSize size = FitPreview(m_preview->Width(), m_preview->Height(), aw, ah);
  // Whole-number division can bring a very thin preview to nothing: 1 x 1000 in 100 x 100 gives a
  // width of 0.
  if (size.cx <= 0 || size.cy <= 0) return;
  CDC source;
  source.CreateCompatibleDC(&dc);
  source.SelectObject(m_preview.get());
  // Centred in the area: a width of 133 in 200 starts 33 pixels in.
  dc.StretchBlt(inner.left + (aw - size.cx) / 2, inner.top + (ah - size.cy) / 2, size.cx, size.cy,
                &source, 0, 0, m_preview->Width(), m_preview->Height(), SRCCOPY);
}

void CPreviewFileDialog::OnSize() {
  // The region exists once TakeFrame has found the frame, so sizes that arrive earlier are
  // ignored.
  if (!m_clip) return;
  TakeFrame();
  Invalidate();
}

BOOL CPreviewFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr) return CFileDialog::OnNotify(wParam, lParam, result);
  switch (header->code) {
    case CDN_INITDONE:
      OnInitDone();
      break;
    case CDN_SELCHANGE:
      OnFileNameChange();
      break;
    case CDN_FOLDERCHANGE:
      OnFolderChange();
      break;
    default:
      return CFileDialog::OnNotify(wParam, lParam, result);
  }
  if (result != nullptr) *result = 0;
  return TRUE;
}

LRESULT CPreviewFileDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      OnPaint();
      return CFileDialog::WindowProc(message, wParam, lParam);
    }
    case WM_SIZE: {
      // The base class handles the size first, so that the frame is measured afterwards.
      const LRESULT result = CFileDialog::WindowProc(message, wParam, lParam);
      OnSize();
      return result;
    }
    default:
      return CFileDialog::WindowProc(message, wParam, lParam);
  }
}
