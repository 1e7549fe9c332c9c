#pragma once
// The picture folder's part of the start-up (cadapi/runtime/KvStartSlice.h): the raster image,
// with a regeneration kind of its own, and the image mark; in the desktop family also the image
// base, the QR code, the OLE frame and the wipeout.
#include "cadapi/runtime/KvStartSlice.h"

KvStartSlice KvPictureSlice();
