#include "cadapi/editor/KvDocArx.h"

#ifndef KV_SERVER_FAMILY
#include "cadapi/editor/CCmdRun.h"
#include "platform/kernel/KvMessageCycle.h"

namespace {
// What no cycle takes goes nowhere yet: the view has no tools of its own here.
LRESULT ViewProcedure(HWND, UINT, WPARAM, LPARAM) { return 0; }
}  // namespace

KvDocArx::KvDocArx()
    : KvDocBase(nullptr), m_view(CreateWindowRecord(ViewProcedure)), m_run(new CCmdRun(this)) {
  Kv::RegisterDocWindows(this, m_view, &m_face);
}

KvDocArx::~KvDocArx() {
  Kv::UnregisterDocWindows(this);
  delete m_run;
  DestroyWindow(m_view);
}

KvCommandRunLock::KvCommandRunLock(KvDocArx* document)
    : m_document(document), m_previous(document->IsRunningCommand()) {
  m_document->SetRunningCommand(true);
}

KvCommandRunLock::~KvCommandRunLock() { m_document->SetRunningCommand(m_previous); }

KvCommandRunNameLock::KvCommandRunNameLock(KvDocArx* document, const CString& name)
    : m_document(document), m_previous(document->GetRunningCommandName()) {
  m_document->SetRunningCommandName(name);
}

KvCommandRunNameLock::~KvCommandRunNameLock() { m_document->SetRunningCommandName(m_previous); }
#endif
