#pragma once
// The class library's drawing of control parts in the current visual style: here the one flat
// style of the plain look, kept behind the instance the controls ask for.
#include "platform/ui/AtlTypes.h"

class CDC;

class CMFCVisualManager {
 public:
  enum AFX_BUTTON_STATE { ButtonsIsRegular, ButtonsIsPressed, ButtonsIsHighlighted };

  virtual ~CMFCVisualManager() = default;
  static CMFCVisualManager* GetInstance();

  // A one-pixel border: raised while regular or highlighted, sunk while pressed.
  virtual void OnDrawButtonBorder(CDC* dc, CRect rect, AFX_BUTTON_STATE state);
};
