#pragma once
// A print window of a drawing turned into a printer job: the entities inside the window are
// collected once, a document is started on the printer's device context under the printing
// status dialog, and the same page is drawn once for every copy.
#include "drawcore/output/stuPrintJob.h"

class CKvPrintPageHeader;
class KvDocArx;

// Prints the job's window of the document. `jobName` (not empty) replaces the generated name;
// `lineWidthFlag` non-zero draws line weights; the header, when given, is printed on every page.
// A document that cannot start fails with "启动打印机失败..." (and, with `showMessage`, the
// message box "无法启动打印作业"); one the application or user aborted, a failed page, a
// cancel in the status dialog and a document the printer refuses at its end fail too, with the
// printer's reason for the last and an empty error text for the others. True when every page was
// printed and the printer took the document.
bool PrintDrawingJob(KvDocArx* document, stuPrintJob& job, bool showMessage, const wchar_t* jobName,
                     int lineWidthFlag, CKvPrintPageHeader* header);

// The abort procedure of a job's device context: pumps the waiting messages (the status dialog's
// Cancel among them); false once the job is cancelled or the quit message came.
BOOL PrintAbortProc(HDC dc, int code);
