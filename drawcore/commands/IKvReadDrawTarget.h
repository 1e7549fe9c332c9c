#pragma once
// What the drawing read routine asks of the control that owns the document it reads into: the
// control window lies above the commands, so its document answers through this face. A
// document of no control is read into all the same; the control's own steps are then left out.
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class IKvReadDrawTarget {
 public:
  virtual ~IKvReadDrawTarget() = default;
  // Set while the routine works after a successful read; the control's timers wait for it.
  virtual void SetReadingFile(bool reading) = 0;
  virtual bool IsReadingFile() const = 0;
  // Set by the host: a read drawing stays in model space whatever layout it names.
  virtual bool IsKeepModelSpace() const = 0;
  // Set while the drawing just read has its TArch objects converted; every read clears it.
  virtual void SetConvertingTzEntity(bool converting) = 0;
  virtual bool IsConvertingTzEntity() const = 0;
  // The name of the drawing whose TArch objects are being converted.
  virtual CString& PendingTzFile() = 0;
  // The control's window; none before it exists.
  virtual HWND GetOcxWnd() const = 0;
  // The view's background colour, without a repaint.
  virtual void SetReadViewColor(uint32_t colour) = 0;
  // The layout tab bar follows the drawing's layouts.
  virtual void UpdateLayoutTabs() = 0;
  // The settings' default command runs in the control 100 ms later.
  virtual void StartDefCommandTimer() = 0;
  // Shows the control's window when it is hidden, unless the host marked the control hidden.
  virtual void ShowWhenHidden() = 0;
  // The view's line-weight switch and scale as the drawing stores them.
  virtual void SetLineWeightDisplay(bool show, double scale) = 0;
  // The rulers and the aerial view follow the new drawing.
  virtual void UpdateRulers() = 0;
  virtual void RefreshAerialView() = 0;
};
