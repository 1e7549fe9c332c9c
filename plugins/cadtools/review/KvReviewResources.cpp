/*
 * Ties the two dialog templates to the module this code is linked into, found from the address of
 * one of its own functions.
 */
#include "plugins/cadtools/review/KvReviewResources.h"

#include "platform/ui/CDialog.h"
#include "plugins/cadtools/review/CKvEidtViewerMark.h"
#include "plugins/cadtools/review/CKvGetMarkTextDialog.h"

namespace CKvReviewcomments {

HINSTANCE ReviewResources() {
  static const HINSTANCE own = reinterpret_cast<HINSTANCE>(
      WinModuleFromAddress(reinterpret_cast<const void*>(&ReviewResources)));
  return own;
}

void RegisterReviewTemplates() {
  // The initializer of a static local runs once, even with several threads calling.
  static const bool registered = [] {
    UiRegisterDialogTemplate(ReviewResources(), CKvEidtViewerMark::Template());
    UiRegisterDialogTemplate(ReviewResources(), CKvGetMarkTextDialog::Template());
    return true;
  }();
  (void)registered;
}

}  // namespace CKvReviewcomments
