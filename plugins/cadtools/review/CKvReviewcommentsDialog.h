#pragma once
// The review tool bar pane "审图标注": the buttons of the review mark commands and the one that
// shows or hides the annotations.
#include "cadshell/public/IKvCADDockingToolbar.h"

namespace CKvReviewcomments {

class CKvReviewcommentsDialog : public IKvCADDockingToolbar {
 public:
  CKvReviewcommentsDialog();
  CString paneName() const override;
};

}  // namespace CKvReviewcomments
