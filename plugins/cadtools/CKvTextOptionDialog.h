#pragma once
// The text page: the current attribute's text style, height, width factor, rotation, oblique
// angle (radians) and colour. A number that is not one gives way to its default at once.
#include "drawcore/ui/KvColorComboBox.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CPropertyPage.h"

namespace cadtools {

class CKvAttdefController;

class CKvTextOptionDialog : public CPropertyPage {
 public:
  enum : UINT {
    IDD = 15025,
    kStyle = 15061,
    kHeight = 15067,
    kWidth = 15068,
    kRotation = 15069,
    kOblique = 15070,
    kColor = 15104,
    // The style and colour lists are made over their frames' places.
    kColorFrame = 15105,
    kStyleFrame = 15106
  };

  explicit CKvTextOptionDialog(CKvAttdefController* controller);

  BOOL OnInitDialog() override;
  // Enter and Esc in the page end the editor as its "确定" and "取消" do.
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual void refresh();

  KvColorComboBox& colorList() { return m_color; }
  CComboBox& styleList() { return m_styles; }

 private:
  void OnNumberChanged(UINT id);
  void SetText(UINT id, const CString& text);
  RECT FramePlace(UINT frameId) const;

  CKvAttdefController* m_controller;
  CComboBox m_styles;
  KvColorComboBox m_color;
  bool m_showing = false;
};

}  // namespace cadtools
