/*
 * Prepares the shared printer settings and then calls the installed dialog runner, which
 * SetDialogRunner must have set beforehand; without one, Run only writes a debug message.
 */
#include "cadshell/batch/KvBatchPrintCommand.h"

#include "cadshell/batch/CKvPrintData.h"
#include "drawcore/control/KvDraw.h"
#include "platform/win/Debug.h"

namespace {
KvBatchPrintCommand::DialogRunner g_runner = nullptr;
}  // namespace

void KvBatchPrintCommand::SetDialogRunner(DialogRunner runner) { g_runner = runner; }

void KvBatchPrintCommand::Run(CWnd* owner) {
  KvCADBatch::CKvPrintData& data = KvCADBatch::CKvPrintData::Instance();
  data.LoadMargins();
  // A held printer is kept; the default is loaded only when there is no device mode.
  if (data.m_hDevMode == nullptr) data.LoadDefaultPrinter();
  if (data.m_hDevMode == nullptr || data.m_hDevNames == nullptr) {
    KvDraw::KvMessageBox(L"当前电脑没有相关打印设备!", 0, nullptr);
    return;
  }
  if (g_runner != nullptr)
    g_runner(owner);
  else
    OutputDebugStringW(L"KvC_BitchPrint: the batch print dialog is not in this build");
}
