#pragma once
// The page of a PDF file that is imported as a new drawing: the file is examined first, and a
// file without pages or one that cannot be examined is refused with the import's failure text.
#include "platform/win/CString.h"

class CWnd;

namespace KvPdfImport {

// The page the user chose in the page dialog; false when the file is refused or the dialog is
// cancelled.
bool AskPage(const CString& file, CWnd* owner, int& page);

}  // namespace KvPdfImport
