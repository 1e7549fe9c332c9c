#pragma once
// The host's callback interface, handed to the kernel once at start-up.
#include "platform/win/WinTypes.h"
#ifndef KV_SERVER_FAMILY
#include "platform/win/CString.h"
#endif

class CDC;
class KvDocBase;
class KvDisplay;

// A cursor of the host's window system.
using HCURSOR = HANDLE;

class IKernel {
 public:
  virtual ~IKernel() = default;
  // Stores the colour of the view background into the three bytes.
  virtual void GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue) = 0;
#ifndef KV_SERVER_FAMILY
  // What a host without controls answers: it paints, downloads, shows and translates nothing.

  // Paints what the view of the display shows into the rectangle (x1, y1)-(x2, y2) of the
  // device context; the two print values reach the kernel's print drawing unchanged.
  virtual void PrintDrawView(KvDisplay* /*display*/, CDC* /*dc*/, double /*x1*/, double /*y1*/,
                             double /*x2*/, double /*y2*/, double /*first*/, double /*second*/) {}
  // Downloads the web file into the local path (an empty one gets a temporary name); false
  // when nothing was downloaded.
  virtual bool DownloadWebFile(const CString& /*address*/, CString& /*localPath*/) { return false; }
  // Releases the drawing control that owns the document, and the document with it; 1 when
  // one was released. A host without controls releases nothing: 0.
  virtual int FreeOcxWindow(KvDocBase* /*document*/) { return 0; }
  // The document's current cursor; null when the host has none.
  virtual HCURSOR GetCursor(KvDocBase* /*document*/) { return nullptr; }
  // Makes the cursor current (null: the document's default one); the cursor shown before.
  virtual HCURSOR SetCursor(KvDocBase* /*document*/, HCURSOR /*cursor*/) { return nullptr; }
  // Makes the cursor of the resource id current; the cursor shown before.
  virtual HCURSOR SetCursorById(KvDocBase* /*document*/, int /*id*/) { return nullptr; }
  // Clears the selection of the control (null: the active document's control).
  virtual void ClearSelection(void* /*control*/) {}
  // The text of the key in the host's language; the default text when it has none.
  virtual CString GetLanguageString(const char* /*key*/, const CString& defaultText) {
    return defaultText;
  }
  // The host's language code; empty when it has none.
  virtual CString GetLanguage() { return CString(); }
  // A slot that does nothing, kept for the order of the ones after it.
  virtual void Reserved() {}
  // Hands entity-flashing data to the document's flashing manager.
  virtual void UpdateTwinkle(KvDocBase* /*document*/, void* /*data*/) {}
  // Whether a drawing with TArch objects may go to the conversion service. A host that asks
  // nobody sends nothing: false.
  virtual bool AskWhetherToConvertTz() { return false; }
  // Hands a progress event of a TArch job (stage, result) to the window; any thread may call
  // it. 1 when handled; a host without windows drops it: 0.
  virtual int PostConvertTzEvent(HWND /*window*/, int /*stage*/, int /*result*/) { return 0; }
  // The painters of the coordinate-system icon and of the scale bar over a display's picture,
  // into its device context. A host that paints neither answers false.
  virtual bool PaintUcsIcon(KvDisplay* /*display*/, CDC* /*dc*/) { return false; }
  virtual bool PaintScaleBar(KvDisplay* /*display*/, CDC* /*dc*/) { return false; }
  // Paints what the host shows behind the drawing of the document's view into the picture the
  // view is being drawn in, before the drawing. True when something was painted; a host that
  // shows nothing behind answers false.
  virtual bool PaintBackground(KvDocBase* /*document*/, CDC* /*dc*/) { return false; }
  // Draws what the host animates over a display's picture once it is drawn, into its device
  // context. A host that animates nothing draws nothing.
  virtual void PaintAnimation(KvDisplay* /*display*/, CDC* /*dc*/) {}
#endif
};
