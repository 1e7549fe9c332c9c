#pragma once
// The registration of the review mark classes, parents before children.
namespace CKvReviewcomments {

// Registers every mark class that the class dictionary does not hold yet and makes each
// class's descriptor the dictionary's one; harmless when repeated.
void RegisterReviewMarkClasses();

}  // namespace CKvReviewcomments
