/*
 * Completes the write-block dialog with parts made at run time: two pick buttons created on
 * initialisation and a picture drawn at each WM_PAINT. The buttons take their places from the
 * labels beside them, and both are destroyed before the dialog's own window.
 */
#include "plugins/cadtools/CKvWriteBlockDialog.h"

#include "platform/ui/UiResources.h"
#include "platform/ui/WinMessage.h"
#include "plugins/cadtools/CadToolsResources.h"

namespace {

// The pick buttons sit before their labels, inside their groups.
std::unique_ptr<QyUiPickButton> MakePickButton(CWnd* dialog, UINT id, const CWnd* label) {
  RECT place{20, 90, 42, 112};
  if (label != nullptr) {
    label->GetWindowRect(&place);
    dialog->ScreenToClient(&place);
    // The button is a square 8 units taller than the label and centred on it. A label with left
    // 100, top 50 and bottom 62 gives side 20, so the button spans 76 to 96 across and 46 to 66
    // down. The order counts: left uses the new right, and bottom the new top.
    const LONG side = place.bottom - place.top + 8;
    place.right = place.left - 4;
    place.left = place.right - side;
    place.top -= 4;
    place.bottom = place.top + side;
  }
  auto button = std::make_unique<QyUiPickButton>();
  if (button->Create(_T(""), WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, dialog, id) == FALSE)
    return nullptr;
  button->AutoLoad();
  return button;
}

}  // namespace

CKvWriteBlockDialog::CKvWriteBlockDialog(CWnd* parent) : CDialog(IDD, parent) {
  cadtools::RegisterCadToolsTemplates();
}

BOOL CKvWriteBlockDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pickPoint = MakePickButton(this, kPickPoint, GetDlgItem(kPickPointLabel));
  m_pickObjects = MakePickButton(this, kPickObjects, GetDlgItem(kSelectLabel));
  return TRUE;
}

BOOL CKvWriteBlockDialog::DestroyWindow() {
  if (m_pickPoint) m_pickPoint->DestroyWindow();
  if (m_pickObjects) m_pickObjects->DestroyWindow();
  // With the pointers empty, a second call skips the buttons, and the accessors return null from
  // here on.
  m_pickPoint.reset();
  m_pickObjects.reset();
  return CDialog::DestroyWindow();
}

LRESULT CKvWriteBlockDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return CDialog::WindowProc(message, wParam, lParam);
  PaintNoTargetPicture();
  return CDialog::WindowProc(message, wParam, lParam);
}

void CKvWriteBlockDialog::PaintNoTargetPicture() {
  CPaintDC dc(this);
  // The frame control only marks the place; the picture is drawn on the dialog's surface in its
  // own size.
  const CWnd* frame = GetDlgItem(kPicture);
  UiImage picture;
  if (frame == nullptr ||
      !UiFindBitmapResource(cadtools::CadToolsResources(), cadtools::kNoTargetBitmap, &picture))
    return;
  RECT place;
  frame->GetWindowRect(&place);
  ScreenToClient(&place);
  CImageList images;
  if (!images.Create(picture.width, picture.height, ILC_COLOR32 | ILC_MASK, 1, 0)) return;
  if (images.Add(picture, RGB(255, 255, 255)) < 0) return;
  (void)images.Draw(&dc, 0, POINT{place.left, place.top}, ILD_TRANSPARENT);
}
