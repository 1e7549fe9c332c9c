#pragma once
// The attach dialog of the image insertion: the picture's name among the images the drawing
// already defines, a preview, and the insertion point, scale and rotation either typed here or
// left to be picked on screen. The three on-screen choices are kept in the profile.
#include <map>

#include "drawcore/core/CKvDrawDialog.h"
#include "platform/ui/CComboBox.h"

class KvInsertImageDialog : public CKvDrawDialog {
 public:
  static constexpr UINT kTemplateId = 4149;
  // Control ids.
  static constexpr UINT kName = 1009;
  static constexpr UINT kHeight = 1011;
  static constexpr UINT kBrowse = 1012;
  static constexpr UINT kPointOnScreen = 4048;
  static constexpr UINT kX = 4049;
  static constexpr UINT kY = 4050;
  static constexpr UINT kZ = 4051;
  static constexpr UINT kScaleOnScreen = 4052;
  static constexpr UINT kScale = 4053;
  static constexpr UINT kAngleOnScreen = 4054;
  static constexpr UINT kAngle = 4055;
  static constexpr UINT kPreview = 4056;
  static constexpr UINT kWidth = 4057;

  KvInsertImageDialog(const CString& path, int width, int height, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCheckOnScreen();
  void OnSelchangeName();
  void OnBrowse();
  void OnPaint();

  // The values the dialog closed with (texts as typed).
  const CString& ChosenPath() const { return m_chosenPath; }
  bool m_pointOnScreen = true;
  bool m_scaleOnScreen = true;
  bool m_angleOnScreen = false;
  CString m_x = _T("0"), m_y = _T("0"), m_z = _T("0");
  CString m_scale = _T("1");
  CString m_angle = _T("0");
  CString m_width, m_height;

 private:
  // Controls to values, and back.
  void ReadControls();
  void WriteControls();
  // One list of the boxes and fields with their members, read from the window when `save`,
  // written to it otherwise.
  void ExchangeControls(bool save);
  // The chosen picture's size into the width and height, or the failure's message box.
  void MeasureChosen();
  void AddName(const CString& name, const CString& path);
  void ApplyLanguage();

  CString m_path;
  CString m_chosenPath;
  CString m_currentName;
  std::map<CString, CString> m_paths;
  CComboBox m_names;
};
