#pragma once
// Bitmaps written to picture files: an uncompressed BMP written field by field, or PNG and JPEG
// through the encoders of the graphics-plus library, chosen by the file name's extension. All
// three read the bitmap's rows where the bitmap holds them, without a copy of the picture.
// Failures leave their text in the error object (Kv::ErrObj) where one is named.
#include "platform/ui/Gdiplus.h"
#include "platform/win/CString.h"

class CBitmap;

// The index of the first encoder whose MIME type is the text exactly (case counts), its class
// id copied out; -1 when there is none.
int GetEncoderClsid(const WCHAR* mimeType, Gdiplus::CLSID* clsid);

// PNG for the extension "png", BMP for "bmp" (both in any case), JPEG for every other one and
// for none. False for an empty path (no text) or a failed write; the file that was there is
// kept then.
bool SaveBitmapByExtension(const CString& path, CBitmap& bitmap);

// The bitmap as an uncompressed BMP file: the 14-byte file header, the 40-byte info header and
// the rows bottom-up at the bitmap's own depth and row stride. False with "文件路径为空" for an
// empty path and with "创建文件:%s失败" when the file cannot be made.
bool WriteBitmapToBmpFile(const CString& path, CBitmap& bitmap);

// The extension of a path: the text after its last '.', empty when there is none.
CString KvPictureExtension(const CString& path);
