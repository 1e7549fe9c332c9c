#pragma once
// A drawing file read into a hidden control of its own and drawn into any device context the
// caller gives: a view around a centre at a scale and twist, or a window between two corners.
// Plug-ins read drawings they do not show through it; the static face's DwgToJpg writes one.
// User-interface thread only.
#include "platform/ui/GdiTypes.h"
#include "platform/win/CString.h"

class CDC;
class CKvDrawToDCImp;
class COcxDlg;
class CStatusBarInformationReactor;
class QyGePoint2d;
class QyGePoint3d;

class CKvDrawToDC {
 public:
  CKvDrawToDC();
  // Frees the hidden control.
  virtual ~CKvDrawToDC();
  CKvDrawToDC(const CKvDrawToDC&) = delete;
  CKvDrawToDC& operator=(const CKvDrawToDC&) = delete;

  // Reads the local path or web address into a new hidden control (dropping the one of an
  // earlier call) with the read content mode; the reactor (may be null) hears its status while
  // it reads. The hidden control's document becomes the active one whether or not the file
  // could be read. True when it was read.
  bool OpenDwgFile(const CString& path, CStatusBarInformationReactor* reactor, int readMode);
  // The hidden control; null before a file was opened.
  COcxDlg* GetOcxHandle() const;
  // The centre, in drawing units, of the view Draw shows.
  void SetCenterPoint(const QyGePoint3d& centre);
  // The planar extents of the drawing's model space into x and y of the points (z untouched).
  // False when nothing was read or nothing visible gives extents (then x and y are 0).
  bool GetBound(QyGePoint3d& minimum, QyGePoint3d& maximum) const;
  // Draws width x height pixels (0 counts as 10) around the centre, twisted by the angle
  // (radians), at scale drawing units per pixel (0 counts as 1). This sets the hidden drawing's
  // current view. False for a null DC or when no file was read.
  bool Draw(CDC* dc, int width, int height, double angle, double scale);
  // Draws the window between the corners (in either order) into width x height pixels (0 counts
  // as 10) without changing the hidden drawing's view. False for a null DC or when no file was
  // read.
  bool Draw2(CDC* dc, int width, int height, const QyGePoint2d& first, const QyGePoint2d& second);

 private:
  CKvDrawToDCImp* m_imp;
};
