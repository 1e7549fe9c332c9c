#pragma once
// The drawing a control shows behind its own as a tinted underlay: read into a hidden control of
// its own (in a hidden host dialog beside the main control), its by-colour colours recoloured
// from one colour so that the underlay reads apart from the drawing in front, and drawn from the
// main view's window into the main view's picture before the main drawing.
#include <cstdint>
#include <memory>

#include "cadapi/runtime/QyCmColor.h"
#include "platform/ui/GdiTypes.h"
#include "platform/win/CString.h"

class CDC;
class CDrawBackgroundDialog;
class COcxDlg;
class QyDbDatabase;

class CKvDwgBackGround {
 public:
  // The main control, not owned.
  explicit CKvDwgBackGround(COcxDlg* control);
  // Takes the host dialog and its background control down.
  ~CKvDwgBackGround();
  CKvDwgBackGround(const CKvDwgBackGround&) = delete;
  CKvDwgBackGround& operator=(const CKvDwgBackGround&) = delete;

  // Reads the local drawing file into the background control (the host dialog is made on the
  // first open and kept by later ones), recolours it from the colour (0x00BBGGRR), zooms the
  // main view to its extents when asked and draws the main view again (its picture only with
  // `redraw`). 1 when read. A web address is read only from the copy the caller fetched of it
  // (`fetched`; this object fetches nothing). A failed read, an empty path, an address without
  // a fetched copy or a name of a type no drawing is read from removes the background entirely
  // and redraws the main view: 0.
  int OpenFile(const CString& path, COLORREF colour, int fixedColour, int zoomExtents, int redraw,
               const CString* fetched = nullptr);
  // Makes the hidden host dialog on the main control's place; false without a main window or
  // when no background control could be made in it.
  bool CreateBackgroundDialog();
  // Whether the host dialog holds a background control with a window.
  bool IsLive() const;
  // The background control of a live background; else null.
  COcxDlg* BackgroundControl() const;
  // Draws the background drawing into the DC of the main view's picture, in the main view's
  // window and colour, without its coordinate icon and scale bar. False when it is not live,
  // the main view shows a layout or either view cannot be had.
  bool Draw(CDC* dc);
  // The main view changed size: the host dialog follows the main control's window and the
  // background view takes the main view's size.
  void FollowMainWindow();

  // Whether the file names a type a background drawing is read from (dwg, dxf, dwf, kvg and
  // the pictures bmp, jpg and png that are read as drawings); by its name only, without the
  // query of an address.
  static bool IsDrawingType(const CString& path);
  // One channel shifted by the matching byte of the tint: (channel + tint + 1) mod 256, and a
  // result of 0 (which would vanish on a black view) becomes 10.
  static uint8_t TintChannel(uint8_t channel, uint8_t tint);
  // The colour an underlay entity or layer gets: by-colour and by-index colours become
  // by-colour, either the tint itself (fixed) or each channel tinted; other colours stay.
  static QyCmColor Recolour(const QyCmColor& color, COLORREF tint, bool fixedColour);
  // Recolours every layer and every entity of the current space of the drawing, in table and
  // space order; the entities with their sub-entities.
  static void RecolourDatabase(QyDbDatabase* database, COLORREF tint, bool fixedColour);

 private:
  // Stops the background control's timers and takes the dialog with its control down.
  void Remove();
  // The main view's buffers go and, when asked, its picture is drawn again.
  void RefreshMainView(bool redraw);
  void PlaceOnMainWindow();

  COcxDlg* m_control;
  std::unique_ptr<CDrawBackgroundDialog> m_dialog;
};
