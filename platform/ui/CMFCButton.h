#pragma once
// A push button with a picture, headless: it keeps the pictures it is given for its plain, hot
// and disabled looks, and whether it owns them and maps their greys to the screen's colours.
// Clicks behave as those of a plain button.
#include "platform/ui/CButton.h"

class CBitmap;

class CMFCButton : public CButton {
  DECLARE_DYNCREATE(CMFCButton)

 public:
  CMFCButton() = default;
  ~CMFCButton() override;

  // The pictures of the plain, hot and disabled looks (null: none); with autoDestroy the
  // button deletes them when it goes or gets others.
  void SetImage(CBitmap* image, bool autoDestroy = true, CBitmap* hot = nullptr,
                BOOL map3dColors = TRUE, CBitmap* disabled = nullptr);
  CBitmap* GetImage() const { return m_image; }
  CBitmap* GetHotImage() const { return m_hot; }
  CBitmap* GetDisabledImage() const { return m_disabled; }
  bool IsAutoDestroyImage() const { return m_autoDestroy; }
  BOOL IsMap3dColors() const { return m_map3dColors; }

 private:
  void ReleaseImages();
  CBitmap* m_image = nullptr;
  CBitmap* m_hot = nullptr;
  CBitmap* m_disabled = nullptr;
  bool m_autoDestroy = false;
  BOOL m_map3dColors = FALSE;
};
