#pragma once
// The frames of a batch print shown in the drawing as marks, and read back from them: the frame
// viewing replaces every mark by one per frame, each grown by two screen pixels along its
// diagonal at both ends so that it shows outside the frame's own lines; the next run takes the
// frames from the marks as they are then.
#include <cstdint>

#include "cadshell/batch/BatchPrintFrame.h"

class COcxDlg;

namespace KvBatchPrintMarks {

// The layer the marks are put on (made with colour 24 when missing).
inline constexpr const wchar_t* kLayer = L"KvCADBatchPrintMark";

// Erases every mark in the drawing of the active document.
void EraseMarks();
// Erases every mark of the active document's drawing that carries the frame number.
void EraseMarksNumbered(std::int32_t number);
// Erases the marks, then adds one per frame to the current space of the active document; the
// pixel size is the control's (null: the current control).
void MakeMarks(const BatchPrintFrameList& frames, COcxDlg* control);
// The list becomes the frames of the marks, in selection order, with their corners as stored.
void ReadMarks(BatchPrintFrameList& frames);

}  // namespace KvBatchPrintMarks
