#pragma once
// The library of ready-made review comments, grouped by category, that the comment dialog
// offers and lets the reviewer extend. It is kept as one JSON object in "marktext/mark.json"
// of the user's folder, each member a category holding an array of its texts; a user who has
// none yet reads the one the installation brings. Written as UTF-8; read as UTF-8, or as code
// page 936 when the file is not UTF-8.
#include <map>
#include <set>
#include <string>

#include "platform/win/CString.h"

namespace CKvReviewcomments {

// Texts in the order of their UTF-16 code units, whatever the width of wchar_t.
struct MarkTextLess {
  bool operator()(const CString& a, const CString& b) const;
};

using MarkTextSet = std::set<CString, MarkTextLess>;
using MarkTextLibrary = std::map<CString, MarkTextSet, MarkTextLess>;

// The user's file, and the installed one read while the user has none.
CString MarkTextUserFile();
CString MarkTextInstalledFile();

// The bytes of the first of the files that opens, line breaks dropped; empty when none opens.
std::string ReadMarkTextFile();
std::string ReadMarkTextFile(const CString& userFile, const CString& installedFile);

// The library the text holds: empty for anything but one JSON object; members whose value is
// no array are left out, and array elements that are no strings.
MarkTextLibrary ParseMarkTextLibrary(const std::string& text);
MarkTextLibrary LoadMarkTextLibrary();

// The library as the file holds it: four spaces of indentation, categories and texts in order.
std::string FormatMarkTextLibrary(const MarkTextLibrary& library);
// Replaces the user's file (its folder made when missing) by the library; a failure leaves the
// old file as it was. False when nothing was written.
bool SaveMarkTextLibrary(const MarkTextLibrary& library);
bool SaveMarkTextLibrary(const MarkTextLibrary& library, const CString& userFile);

}  // namespace CKvReviewcomments
