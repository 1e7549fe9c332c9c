#pragma once
// The single-line or multi-line text nearest the centre of a window, texts inside block
// references included.
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class KvResbuf;

namespace sampleapp {

// The text whose extents centre is nearest the window's centre, within a third of its diagonal;
// the first met wins among equal distances. Texts of the drawing come before texts of exploded
// references. Empty when none.
CString SearchWindowText(QyGePoint3d first, QyGePoint3d second);

// Items: two corners. Out: the text found.
bool SearchTextFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
