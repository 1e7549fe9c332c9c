// The slider tells its parent each time it draws itself again, and the colour button takes the
// colour a person picks in the chooser before its parent hears the click.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/CColorDialog.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMFCColorButton.h"
#include "platform/ui/CSliderCtrl.h"

namespace {

constexpr UINT kTemplate = 4810;
enum : UINT { kSlider = 20, kColour };

class Host : public CDialog {
 public:
  Host() : CDialog(kTemplate) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    slider.Create(WS_VISIBLE, RECT{0, 0, 101, 20}, this, kSlider);
    colour.Create(_T(""), WS_VISIBLE, RECT{0, 30, 40, 50}, this, kColour);
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NM_CUSTOMDRAW)
      drawnAt.push_back(slider.GetPos());
    if (message == WM_COMMAND && LOWORD(wParam) == kColour)
      clickedWith.push_back(colour.GetColor());
    return CDialog::WindowProc(message, wParam, lParam);
  }
  CSliderCtrl slider;
  CMFCColorButton colour;
  std::vector<int> drawnAt;
  std::vector<COLORREF> clickedWith;
};

TEST(ColorSliderControls, TheSliderSaysWhenItIsDrawnAndTheButtonTakesThePickedColour) {
  UiRegisterDialogTemplate(nullptr, kTemplate, _T("Host"));
  Host host;
  UiDialogScript script;
  script
      .Then([](CDialog& d) {
        auto& h = static_cast<Host&>(d);
        h.slider.SetRange(0, 100);
        h.slider.SetPos(250, TRUE);  // kept in the range
        h.slider.SetPos(40, FALSE);  // not drawn: no notice
        h.slider.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
        h.slider.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(50, 5));
        h.colour.SetColor(RGB(1, 2, 3));
        h.colour.SendMessage(BM_CLICK, 0, 0);
        h.colour.SendMessage(BM_CLICK, 0, 0);
        // The button shows its colour inside its frame.
        h.colour.RedrawWindow();
        const UiImage shown = h.colour.WindowPicture()->ToImage();
        EXPECT_EQ(shown.At(20, 10) & 0xFFFFFFu, 0xFFFFFFu);
        EXPECT_EQ(shown.At(0, 0) & 0xFFFFFFu, 0x808080u);
      })
      .Then([](CDialog& c) {
        static_cast<CColorDialog&>(c).UiSetColor(RGB(255, 255, 255));
        c.EndDialog(IDOK);
      })
      .Then([](CDialog& c) {
        static_cast<CColorDialog&>(c).UiSetColor(RGB(0, 0, 255));
        c.EndDialog(IDCANCEL);
      })
      .End(IDOK);
  EXPECT_EQ(host.DoModal(), IDOK);
  EXPECT_EQ(host.drawnAt, (std::vector<int>{100, 41, 50}));
  // A cancelled chooser leaves the colour as it was.
  EXPECT_EQ(host.clickedWith, (std::vector<COLORREF>{RGB(255, 255, 255), RGB(255, 255, 255)}));
}

}  // namespace
