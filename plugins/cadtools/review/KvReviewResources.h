#pragma once
// The review marks' dialog templates, registered with the module that holds their code.
#include "platform/win/Module.h"

namespace CKvReviewcomments {

HINSTANCE ReviewResources();
// Registers both templates once; later calls change nothing.
void RegisterReviewTemplates();

}  // namespace CKvReviewcomments
