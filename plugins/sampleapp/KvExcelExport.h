#pragma once
// The embedded documents of the drawing's OLE frames (typically spreadsheets) written to
// ".xls" files: the frame's compound-document bytes go into the file as they are.
#include <vector>

#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"
#include "platform/win/Time.h"

class KvResbuf;

namespace sampleapp {

// Writes every frame of the working drawing, in selection order, whose rectangle holds the
// point (all of them without one), into the folder (the temporary folder without one). A file
// is named after the folder and the local time (year, month, day, minute, second) with "-N"
// for the first N from 1 whose name is free, and is created only where no file is. The names
// of the files written are appended; true when there is one. `now` fixes the time, else it is
// read for each frame.
bool ExportFrames(const QyGePoint3d* point, const CString* folder, std::vector<CString>& names,
                  const SYSTEMTIME* now = nullptr);

// No items: every frame to the temporary folder; appends every name.
bool GetExcelFunction(const KvResbuf* input, KvResbuf* output);
// Items: a point (the origin when missing). Appends the name of the first frame around it.
bool SearchExcelFunction(const KvResbuf* input, KvResbuf* output);
// Items: the folder, which must be an existing one. Appends every name.
bool SearchAllExcelFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
