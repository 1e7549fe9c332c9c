#pragma once
// The polar tracking page of the drafting settings: whether polar tracking is on (AUTOSNAP bit
// 8) and the increment angle (POLARANG), chosen from or typed into the list of angles the host
// profile remembers.
#include "platform/ui/CComboBox.h"
#include "platform/ui/CPropertyPage.h"

class KvDocArx;

class CPoloarTaceDialog : public CPropertyPage {
 public:
  explicit CPoloarTaceDialog(KvDocArx* document);

  BOOL OnInitDialog() override;
  // Checks the typed angle and writes POLARANG, AUTOSNAP and the angle list; false (after a
  // message) when the angle is no number or zero.
  bool Apply();

  // The profile's section and key of the angle list, and its default.
  static const wchar_t* const kSection;
  static const wchar_t* const kAngleListKey;
  static const wchar_t* const kDefaultAngles;

  CComboBox m_angles;
  int m_enabled = 0;

 private:
  CString TypedAngle() const;
  KvDocArx* m_document;
};
