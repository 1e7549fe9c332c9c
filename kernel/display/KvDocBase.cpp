/*
 * Ties the lifetime of a view, a display table and an information object to one document, and
 * links view and document both ways.
 */
#include "kernel/display/KvDocBase.h"

#include "kernel/core/CInformationFace.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvViewBase.h"

KV_IMPLEMENT_DYNAMIC(KvDocBase, KvObj)

KvDocBase::KvDocBase(KvViewBase* view)
    : m_view(view),
      m_table(new KvDispalyTable(view)),
      m_browner(0),
      m_cursorRectWidth(Kv::DefaultCursorRectWidth()),
      m_cursorCrossLong(Kv::CursorCrossLong()),
      m_information(new CInformationFace()) {
  if (m_view != nullptr) m_view->SetDoc(this);
}

KvDocBase::~KvDocBase() {
  FirstRelease();
  // The table was built with the view, so it goes while the view still exists.
  delete m_table;
  if (m_view != nullptr) {
    // The view must not reach a document that is going away.
    m_view->SetDoc(nullptr);
    delete m_view;
  }
  delete m_information;
  // The comparison keeps another document active when this one goes.
  if (Kv::ActiveDoc() == this) Kv::SetActiveDoc(nullptr);
}

void* KvDocBase::DisplayHandle() const {
  return m_table != nullptr ? m_table->DisplayHandle() : nullptr;
}

void KvDocBase::UpKvDrawViewMatrix() {}
void KvDocBase::UpKvDrawLogicMatrix() {}
void KvDocBase::onWindowSize(double, double) {}
