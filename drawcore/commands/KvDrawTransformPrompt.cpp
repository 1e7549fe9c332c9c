/*
 * Turns immediate printing off for the scope's lifetime and on again at Stop or destruction;
 * messages not printed by then are cleared, and without a jig implementation nothing happens.
 */
#include "drawcore/commands/KvDrawTransformPrompt.h"

#include "cadapi/editor/QyEdJig.h"

KvDrawTransformPrompt::KvDrawTransformPrompt(QyEdJig& jig) : m_jig(jig.imp()) {
  if (m_jig == nullptr) return;
  m_jig->ClearWaitPrompt();
  m_jig->SetPrintNow(false);
}

KvDrawTransformPrompt::~KvDrawTransformPrompt() {
  if (m_jig == nullptr) return;
  m_jig->SetPrintNow(true);
  m_jig->ClearWaitPrompt();
}

void KvDrawTransformPrompt::Stop() {
  if (m_jig != nullptr) m_jig->SetPrintNow(true);
}

void KvDrawTransformPrompt::Print() {
  if (m_jig != nullptr) m_jig->PrintWaitPrompt();
}
