/*
 * Owns the aerial view's window and passes the main view's changes on to it. Create must succeed
 * first: until then, once the window handle is gone, or while the document is in fast exit,
 * Usable() turns the other calls into no-ops.
 */
#include "drawcore/commands/KvDrawDsViewer.h"

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/CDsViewerClientDialog.h"
#include "drawcore/commands/KvCommandDialogTemplates.h"
#include "drawcore/core/CKvDrawLocalResource.h"

KvDrawDsViewer::KvDrawDsViewer(KvDocArx* document) : m_document(document) {}

KvDrawDsViewer::~KvDrawDsViewer() {
  // Tests the handle and not Usable(), so the window is destroyed during a fast exit too, before
  // its object is freed.
  if (m_window && m_window->GetSafeHwnd() != nullptr) m_window->DestroyWindow();
}

bool KvDrawDsViewer::Create(const RECT& rect, CWnd* parent) {
  if (Usable()) return true;
  if (parent == nullptr || parent->GetSafeHwnd() == nullptr) return false;
  CKvDrawLocalResource resources;
  auto window = std::make_unique<CDsViewerClientDialog>(m_document);
  // On failure the local pointer frees the dialog and m_window is unchanged, so Create can be
  // tried again.
  if (!window->Create(IDD_DSVIEWER_CLIENT_DIALOG, parent)) return false;
  window->MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  window->ShowWindow(SW_SHOW);
  m_window = std::move(window);
  return true;
}

bool KvDrawDsViewer::Usable() const {
  return m_window && m_window->GetSafeHwnd() != nullptr && m_document != nullptr &&
         !m_document->IsFastExit();
}

void KvDrawDsViewer::UpdateViewRect() {
  if (Usable()) m_window->UpdateViewRect();
}

void KvDrawDsViewer::Refresh() {
  if (!Usable() || m_window->IsUpdatingDisplay()) return;
  m_window->CalcDrawingArea();
  m_window->CalcMapping();
}

void KvDrawDsViewer::OnViewUpdated(bool updated) {
  if (updated && Usable() && !m_window->IsUpdatingDisplay()) m_window->Invalidate();
}

void KvDrawDsViewer::Show(bool show) {
  if (!Usable()) return;
  // Hiding keeps the handle, so Usable() still holds and later calls reach the hidden window.
  m_window->ShowWindow(show ? SW_SHOW : SW_HIDE);
  if (show) m_window->UpdateViewRect();
}

void KvDrawDsViewer::Move(const RECT& rect) {
  if (Usable())
    m_window->MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}
