/*
 * Ties a frame window and a reactor on the current view record to the life of a temporary command.
 * OpenFrame creates the window and then starts listening, objectClose passes write-closes on to
 * OnViewChanged, and CloseFrame stops listening before the window goes. A close that starts at the
 * frame goes through the document's command manager instead.
 */
#include "drawcore/commands/KvViewAidCommand.h"

#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CKvViewAidFrame.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "kernel/desktop/CTempMessageCommandManager.h"

KvViewAidCommand::KvViewAidCommand() = default;

KvViewAidCommand::~KvViewAidCommand() {
  Listen(false);
  m_frame.reset();
}

KvDocArx* KvViewAidCommand::Document() const { return dynamic_cast<KvDocArx*>(GetDocument()); }

bool KvViewAidCommand::OpenFrame(std::unique_ptr<CKvViewAidFrame> frame) {
  KvDocArx* document = Document();
  if (document == nullptr || !frame) return false;
  CKvDrawLocalResource resources;
  CWnd* view = document->GetViewArx();
  CWnd* owner = view != nullptr && view->GetSafeHwnd() != nullptr ? view->GetParent() : nullptr;
  frame->SetOnClose([this] { EndFromFrame(); });
  if (!frame->Create(frame->GetTemplateId(), owner)) return false;
  frame->ShowWindow(SW_SHOW);
  // The frame is kept only once its window exists, so a failed Create leaves Frame() null and no
  // reactor behind.
  m_frame = std::move(frame);
  Listen(true);
  return true;
}

void KvViewAidCommand::CloseFrame() {
  Listen(false);
  if (m_frame && m_frame->GetSafeHwnd() != nullptr) m_frame->DestroyWindow();
  m_frame.reset();
}

void KvViewAidCommand::Listen(bool on) {
  // A repeated call does nothing, so CloseFrame followed by the destructor takes the reactor off
  // once.
  if (m_listening == on) return;
  KvDocArx* document = Document();
  if (document == nullptr) {
    m_listening = false;
    return;
  }
  QyDbObjectPointer<QyDbAbstractViewTableRecord> record(document->GetAcitveViewportId(),
                                                        QyDb::kForWrite);
  if (record.openStatus() != Qycore::eOk) {
    m_listening = false;
    return;
  }
  if (on)
    record->addReactor(this);
  else
    record->removeReactor(this);
  m_listening = on;
}

void KvViewAidCommand::objectClose(const QyDbObject* object) {
  if (!m_frame || m_frame->GetSafeHwnd() == nullptr) return;
  if (QyDbAbstractViewTableRecord::cast(object) == nullptr || !object->isWriteEnabled()) return;
  OnViewChanged();
}

void KvViewAidCommand::EndFromFrame() {
  CTempMessageCommandManager* manager = Kv::GetDocTempMessageCommandManager(GetDocument());
  // Another command may be current by now, and EndCmd would end that one instead.
  if (manager == nullptr || manager->GetCurrentCmd() != this) return;
  // Set before EndCmd, because the end handler may ask IsClosedByFrame() to tell the user's close
  // from a forced end.
  m_closedByFrame = true;
  manager->EndCmd();
}
