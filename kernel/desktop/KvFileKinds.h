#pragma once
// What the desktop kernel tells of a file by its content: whether it is a DWF file, and the pixel
// size of a picture file.
#include "platform/win/CString.h"

namespace KvT {

// Whether the file begins as a DWF file does ("(DWF V"); false for a file that cannot be read.
bool IsDwfFile(const CString& path);
// The pixel size of a PNG, JPEG or BMP file: true with both sizes; false (sizes untouched) for a
// file that cannot be read or decoded.
bool GetImageSize(const CString& path, int& width, int& height);

}  // namespace KvT
