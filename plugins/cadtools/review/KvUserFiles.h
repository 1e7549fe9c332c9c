#pragma once
// The files the review marks write into the user's folder: paths in the file system's own bytes
// (UTF-8, whatever the locale), and a write that replaces a file only once the new one is whole.
#include <filesystem>
#include <string>

#include "platform/win/CString.h"

namespace CKvReviewcomments {

std::filesystem::path NativePath(const CString& path);
CString WidePath(const std::filesystem::path& path);

// Writes the bytes beside the file and then puts them in its place, the folders made as
// needed; false, the old file as it was, when that fails.
bool ReplaceFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace CKvReviewcomments
