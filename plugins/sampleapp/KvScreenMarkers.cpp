#include "plugins/sampleapp/KvScreenMarkers.h"

#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/sampleapp/CDrawFixRectContainer.h"
#include "plugins/sampleapp/CDrawFlagContainer.h"

namespace {

COcxDlg* ControlOf(QyApDocument* document) {
  return document != nullptr ? KvDraw::GetOcxHandleFormDatabase(document->database()) : nullptr;
}

// A document is announced before its control takes its database: a mark made then has no
// control, and is made again for the control once there is one, keeping what it held. A mark
// of another control belongs to a document gone unannounced whose address came back: it is
// dropped.
template <class Mark, class Carry>
Mark* Bound(Mark*& kept, QyApDocument* document, Carry carry) {
  COcxDlg* control = ControlOf(document);
  if (kept != nullptr && (control == nullptr || kept->GetOcxHandle() == control)) return kept;
  auto* fresh = new Mark(control);
  if (kept != nullptr) {
    if (kept->GetOcxHandle() == nullptr) carry(*kept, *fresh);
    // The mark leaves its display's list as it goes, also when its control is gone.
    delete kept;
  }
  kept = fresh;
  return kept;
}

// Made when the module is loaded, so that every document made after is heard of.
CDrawFixRectContainer g_fixRects;
CDrawFlagContainer g_flags;

}  // namespace

CDrawFixRect* CDrawFixRectContainer::createData(QyApDocument* document) {
  return new CDrawFixRect(ControlOf(document));
}

CDrawFixRect* CDrawFixRectContainer::ForDocument(QyApDocument* document) {
  return Bound(docData(document), document, [](const CDrawFixRect& old, CDrawFixRect& fresh) {
    fresh.m_centre = old.m_centre;
    fresh.m_width = old.m_width;
    fresh.m_height = old.m_height;
    fresh.m_visible = old.m_visible;
  });
}

CDrawFlag* CDrawFlagContainer::createData(QyApDocument* document) {
  return new CDrawFlag(ControlOf(document));
}

void CDrawFlagContainer::deleteData(CDrawFlag* flags) {
  if (flags == nullptr) return;
  if (flags->m_registered) KvDraw::UnRegistDynamicDrawObject(flags, 0);
  delete flags;
}

CDrawFlag* CDrawFlagContainer::ForDocument(QyApDocument* document) {
  return Bound(docData(document), document,
               [](const CDrawFlag& old, CDrawFlag& fresh) { fresh.m_flags = old.m_flags; });
}

namespace sampleapp {

CDrawFixRectContainer& FixRects() { return g_fixRects; }
CDrawFlagContainer& Flags() { return g_flags; }

bool DrawFixRectFunction(const KvResbuf* input, KvResbuf*) {
  if (KvDraw::GetCurOcxHandle() == nullptr || input == nullptr) return false;
  double corners[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i)
    if (!input->AtDouble(i, corners[i])) return false;
  QyApDocument* document = Kv::qyDocManager()->curDocument();
  if (document == nullptr) return false;
  CDrawFixRect* rectangle = g_fixRects.ForDocument(document);
  rectangle->SetCorners(corners[0], corners[1], corners[2], corners[3]);
  if (!rectangle->m_registered) {
    KvDraw::RegistDynamicDrawObject(rectangle, 0);
    rectangle->m_registered = true;
  }
  rectangle->UpDisplay();
  return true;
}

bool AddFlagFunction(const KvResbuf* input, KvResbuf* output) {
  QyGePoint3d position;
  if (input == nullptr || !input->AtPoint(0, position)) return false;
  QyApDocument* document = Kv::qyDocManager()->curDocument();
  if (document == nullptr) return false;
  CDrawFlag* flags = g_flags.ForDocument(document);
  if (!flags->m_registered) {
    flags->m_registered = true;
    KvDraw::RegistDynamicDrawObject(flags, 0);
  }
  const int32_t number = CDrawFlag::NextNumber();
  flags->m_flags[number] = CDrawFlag::Flag{position, true};
  flags->UpDisplay();
  if (output != nullptr) output->AddLong(number);
  return true;
}

bool ShowFlagFunction(const KvResbuf* input, KvResbuf*) {
  int32_t number = 0;
  if (input == nullptr || !input->AtLong(0, number)) return false;
  const bool show = input->AtLong(1) != 0;
  QyApDocument* document = Kv::qyDocManager()->curDocument();
  if (document == nullptr) return false;
  CDrawFlag* flags = g_flags.ForDocument(document);
  auto found = flags->m_flags.find(number);
  if (found == flags->m_flags.end()) return false;
  found->second.visible = show;
  flags->UpDisplay();
  return true;
}

}  // namespace sampleapp
