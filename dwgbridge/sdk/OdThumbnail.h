#pragma once
// The preview a drawing file carries: the BMP block of a DXF file's THUMBNAILIMAGE section (a
// device-independent bitmap without its file header).
#include <cstdint>
#include <vector>

#include "dwgbridge/sdk/OdStreamBuf.h"

// The BMP block of the stream's drawing; false when it has none or the section does not hold
// as many bytes as it says. WMF previews are not kept in DXF files.
bool odReadDxfThumbnail(OdStreamBuf* stream, std::vector<uint8_t>& bmp);
