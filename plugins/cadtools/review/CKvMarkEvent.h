#pragma once
// Brings the drawing's set of review marks up to date when a drawing file has been opened: the
// entities on the marks' layer join it.
#include "drawcore/core/CKvDrawSystemEventReactor.h"

namespace CKvReviewcomments {

class CKvMarkEvent : public CKvDrawSystemEventReactor {
 public:
  // Every entity of the current space on the layer "KvDimLayer", whatever its class; the
  // readers of the set use only the marks among them.
  void OpenFileComplete(QyApDocument* document) override;
};

// The one reactor, registered with the controls while the plug-in is loaded.
void RegistMarkEvent();

}  // namespace CKvReviewcomments
