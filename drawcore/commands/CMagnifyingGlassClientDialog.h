#pragma once
// The magnifier's window: the part of the main view around the cursor, enlarged by the factor
// the window took when it was made.
#include "geometry/api/QyGePoint2d.h"
#include "platform/ui/CDialog.h"

class KvDocArx;
class KvViewData;

class CMagnifyingGlassClientDialog : public CDialog {
 public:
  CMagnifyingGlassClientDialog(KvDocArx* document, double factor);
  double Factor() const { return m_factor; }
  KvDocArx* Document() const { return m_document; }

  // The factor the magnifiers take: below 1 is 1, above 12 is 12; false for a value that is
  // no number, which is not taken.
  static bool ClampFactor(double& factor);
  // The drawing corners (lower left, upper right in the view's frame) of what a window of width
  // by height pixels shows around the cursor's drawing point at the factor: width / factor by
  // height / factor pixels of the main view.
  static void MagnifiedCorners(const KvViewData& view, const QyGePoint2d& cursor, int width,
                               int height, double factor, QyGePoint2d& corner1,
                               QyGePoint2d& corner2);
  // Draws the picture; false (the old picture stays) without a document, display or cursor.
  bool Paint(CDC* dc);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  KvDocArx* m_document;
  double m_factor;
};
