#pragma once
// The one reactor the wheel zoom leaves on the view records it zoomed: any later open of such
// a record for write (a pan, another zoom, a previous-view step) makes the wheel zoom of the
// record's document forget the cursor it last zoomed at, so that its next step takes the
// drawing point under the cursor afresh.
#include "cadapi/runtime/QyDbObject.h"

class IntelliRealTimeZoomObjectReactor : public QyDbObjectReactor {
 public:
  // There for the whole process: records keep it without owning it.
  static IntelliRealTimeZoomObjectReactor& Get();
  void openedForModify(const QyDbObject* object) override;

 private:
  IntelliRealTimeZoomObjectReactor() = default;
};
