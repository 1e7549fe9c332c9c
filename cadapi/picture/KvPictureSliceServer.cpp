#include "cadapi/picture/KvPictureSliceFamily.h"

// The server has the raster image and the image mark only.
std::span<const KvClassRow> KvPictureSliceFamily::First() { return {}; }

std::span<const KvClassRow> KvPictureSliceFamily::Classes() { return {}; }

void KvPictureSliceFamily::ClassesRegistered() {}
