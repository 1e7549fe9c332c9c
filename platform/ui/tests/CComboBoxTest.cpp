#include "platform/ui/CComboBox.h"

#include <gtest/gtest.h>

namespace {

// Finding an item by the start of its text, as owner-drawn combos do for their selection field:
// case-blind, after the given item with wrap-round, and without moving the selection.
TEST(CComboBoxTest, FindStringSearchesWithoutSelecting) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, nullptr, WS_POPUP, RECT{0, 0, 200, 200},
                              static_cast<CWnd*>(nullptr), 0));
  CComboBox box;
  ASSERT_TRUE(box.Create(CBS_DROPDOWNLIST | WS_VISIBLE, RECT{0, 0, 120, 200}, &parent, 5));
  for (const TCHAR* text : {_T("ByLayer"), _T("Dash"), _T("DashDot"), _T("Center")})
    box.AddString(text);
  box.SetCurSel(3);
  struct Case {
    int after;
    const TCHAR* text;
    int found;
  } const cases[] = {
      {-1, _T("dash"), 1}, {1, _T("DASH"), 2},
      {2, _T("Dash"), 1},  {-1, _T("Centre"), static_cast<int>(CB_ERR)},
      {-1, _T(""), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(box.FindString(c.after, c.text), c.found);
    EXPECT_EQ(box.GetCurSel(), 3);
  }
  // The whole text only: "dash" is the second item, never the third.
  EXPECT_EQ(box.FindStringExact(-1, _T("dash")), 1);
  EXPECT_EQ(box.FindStringExact(1, _T("dash")), 1);
  EXPECT_EQ(box.FindStringExact(-1, _T("DashD")), static_cast<int>(CB_ERR));
  EXPECT_EQ(box.FindStringExact(-1, _T("dashdot")), 2);
  box.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
