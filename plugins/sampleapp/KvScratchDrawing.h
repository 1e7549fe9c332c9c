#pragma once
// A copy of an open drawing to change and write without touching the drawing itself: the
// drawing goes into memory as DXF and is read back into a database of its own with the same
// handles. The open drawing keeps its modified state and its file name.
#include <memory>

#include "platform/win/CString.h"

class QyDbDatabase;

namespace sampleapp {

// The copy; null when the drawing cannot be written to memory or read back.
std::unique_ptr<QyDbDatabase> CopyDrawing(QyDbDatabase* source);

// Writes the drawing by the path's extension: "dxf" as DXF, "pdf" as PDF, any other as DWG
// (which fails with the format's text in the control's error), never over the previous file
// until the new one is whole. True when written.
bool SaveDrawing(QyDbDatabase* database, const CString& path);

}  // namespace sampleapp
