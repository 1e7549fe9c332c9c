#pragma once
// The two rulers of a control window: a vertical one along the left edge of the view and a
// horizontal one along its top, marked in drawing units. The manager places them, takes their
// room from the view's rectangle and works out their scale from the current view record.
#include <memory>

#include "geometry/api/QyGePoint2d.h"
#include "platform/ui/GdiTypes.h"

class CRulerWnd;
class CWnd;
class KvDocArx;
class KvViewData;
class QyDbAbstractViewTableRecord;

// What a ruler draws: the pixels between two ticks, the drawing units between two labelled
// ticks, and where (in view pixels) the first labelled tick stands with its value.
struct KvRulerScale {
  double minorSpacing = 0.0;
  double labelStep = 0.0;
  double firstX = 0.0, firstY = 0.0;
  double firstXPosition = 0.0, firstYPosition = 0.0;
};

class KvRulerManager {
 public:
  static constexpr UINT kVerticalId = 65672;
  static constexpr UINT kHorizontalId = 65673;
  static constexpr int kThickness = 25;

  explicit KvRulerManager(KvDocArx* document);
  ~KvRulerManager();
  KvRulerManager(const KvRulerManager&) = delete;
  KvRulerManager& operator=(const KvRulerManager&) = delete;

  // The process-wide ruler mode: 0 both rulers, 1 only the horizontal one, 2 only the
  // vertical one.
  static int Mode();
  static void SetMode(int mode);

  // Makes both rulers as children of the parent (once), places them along the rectangle's
  // left and top edges and shows those the mode allows when show is set; shown, their room is
  // taken from the rectangle. TRUE.
  BOOL MoveRulers(CWnd* parent, bool show, RECT& rect);
  // The rulers' scale from the view record; nothing unless shown with both windows made.
  void UpdateRulers(QyDbAbstractViewTableRecord* record);
  // UpdateRulers with the document's active view record.
  void Update();

  bool IsShown() const { return m_shown; }
  CRulerWnd* VerticalRuler() const { return m_vertical.get(); }
  CRulerWnd* HorizontalRuler() const { return m_horizontal.get(); }

  // Rounds a length to a tick step: 1, 2, 2.5 or 5 times a power of ten, the nearest of the
  // candidates after scaling into 10 to below 100 (ties to the smaller). False, with the length
  // kept, for a length that is zero, negative or not finite, and for a zero result.
  static bool CalcTickStep(double& length);
  // The rulers' scale for a view showing width by height drawing units about the centre with u
  // drawing units a pixel; the positions come from the view data when one is given. False when
  // there is no step or the labelled ticks would stand closer than 4 pixels.
  static bool CalcRulerScale(double u, const QyGePoint2d& centre, double width, double height,
                             const KvViewData* view, KvRulerScale& scale);
  // The first labelled value at or after an edge, s apart.
  static double FirstLabelValue(double edge, double s);

 private:
  KvDocArx* m_document;
  bool m_shown = false;
  std::unique_ptr<CRulerWnd> m_vertical;
  std::unique_ptr<CRulerWnd> m_horizontal;
};
