// Lists printed for diagnostics: on the command line of the active document (desktop), to the
// debugger output (server).
#include <gtest/gtest.h>

#include "cadapi/global/KvInitArx.h"
#include "cadapi/global/KvResbufPrint.h"
#ifdef KV_SERVER_FAMILY
#include "platform/win/Debug.h"
#else
#include "cadapi/editor/KvDocArx.h"
#include "kernel/core/KvKernel.h"
#endif

namespace {

TEST(KvResbufPrint, PrintsEveryNodeAsItIs) {
  Kv::InitArx(0, nullptr);
  Kv::PrintResbufChain(nullptr);
  resbuf* list = Kv::qyutBuildList(1, _T("50%s%d"), 70, 3, 5016, 0);
  const CString expected(_T("\n(1 . \"50%s%d\")\n(70 . 3)\n(5016 . List Begin)"));
#ifdef KV_SERVER_FAMILY
  WinDebugCapture capture;
  Kv::PrintResbufChain(list);
  EXPECT_EQ(CString(capture.Text().c_str()), expected);
#else
  Kv::PrintResbufChain(list);  // no document: nothing happens
  auto* doc = new KvDocArx();
  Kv::SetActiveDoc(doc);
  Kv::PrintResbufChain(list);
  EXPECT_EQ(doc->GetCmdFace()->GetOutput(), expected);
  Kv::SetActiveDoc(nullptr);
  delete doc;
#endif
  Kv::qyutRelRb(list);
}

}  // namespace
