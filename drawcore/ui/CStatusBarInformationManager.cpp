#include "drawcore/ui/CStatusBarInformationManager.h"

#include <cmath>

#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/core/IKvDrawCustomEventBase.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/ui/CStatusBarInformationReactor.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/display/KvDocBase.h"
#include "platform/win/CodePage.h"

namespace {

// One update of any manager at a time: a reactor that reports progress of its own while it is
// told of progress would otherwise be told again from inside.
bool s_updating = false;
// The last tip the managers handed on.
CString& RememberedTip() {
  static CString tip;
  return tip;
}

class UpdateGuard {
 public:
  UpdateGuard() { s_updating = true; }
  ~UpdateGuard() { s_updating = false; }
  UpdateGuard(const UpdateGuard&) = delete;
  UpdateGuard& operator=(const UpdateGuard&) = delete;
};

// A cast of a value outside int's range is undefined: such a value shows as int's end.
int TowardZero(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

}  // namespace

void Kv::SetIsCreateStatustTextEvent(bool on) { KvDrawData::Get().createStatusTextEvent = on; }

bool Kv::IsCreateStatustTextEvent() { return KvDrawData::Get().createStatusTextEvent; }

CStatusBarInformationManager::CStatusBarInformationManager(KvDocBase* document, COcxDlg* control)
    : m_document(document), m_control(control) {}

CStatusBarInformationManager::~CStatusBarInformationManager() { Detach(); }

void CStatusBarInformationManager::Attach() {
  if (m_attached || m_document == nullptr || m_document->GetInformationFace() == nullptr) return;
  m_document->GetInformationFace()->Attach(this);
  m_attached = true;
}

void CStatusBarInformationManager::Detach() {
  if (!m_attached) return;
  m_attached = false;
  if (m_document != nullptr && m_document->GetInformationFace() != nullptr)
    m_document->GetInformationFace()->Detach(this);
}

void CStatusBarInformationManager::Update(CInformationFace* face) {
  if (face == nullptr || s_updating || KvSystemEventManager::IsSystemDestroying()) return;
  if (m_document != nullptr && m_document->IsFastExit()) return;
  if (Begin() == End()) return;
  const UpdateGuard guard;
  if (face->IsShowProgressBar() != 0) {
    const int range = static_cast<int>(face->GetProgressBarRange());
    const int position = static_cast<int>(face->GetProgressBarPos());
    Walk([](CStatusBarInformationReactor* r) { r->ShowProgressBar(1); });
    Walk([range](CStatusBarInformationReactor* r) { r->SetProgressBarRange(range); });
    Walk([position](CStatusBarInformationReactor* r) { r->SetProgressBarPos(position); });
    return;
  }
  Walk([](CStatusBarInformationReactor* r) { r->ShowProgressBar(0); });
  const CString text = StatusText(face, RememberedTip(), this);
  Walk([&text](CStatusBarInformationReactor* r) { r->SetProgressBarText(text.GetString()); });
}

void CStatusBarInformationManager::ShowProgressBar(int show) {
  Walk([show](CStatusBarInformationReactor* r) { r->ShowProgressBar(show); });
}

void CStatusBarInformationManager::FormatCoordText(double x, double y, double z, CString& text) {
  bool written = false;
  WalkUntil([&](CStatusBarInformationReactor* r) {
    CString own;
    if (!r->CreateProgressBarText(x, y, z, own)) return false;
    text = own;
    written = true;
    return true;
  });
  if (written || CustomEventText(x, y, z, text)) return;
  text = FormatNumbers(x, y, z, KvDrawData::Get().coordDisplayPrecision);
}

bool CStatusBarInformationManager::CustomEventText(double x, double y, double z, CString& text) {
  IKvDrawCustomEventBase* listener = KvDrawData::Get().customEventSink;
  if (!KvDrawData::Get().createStatusTextEvent || listener == nullptr) return false;
  KvResbuf point;
  point.AddDouble(x, kRealCode);
  point.AddDouble(y, kRealCode);
  point.AddDouble(z, kRealCode);
  CString reply;
  if (!listener->OnCustomEvent(m_control, kStatusTextEvent, &point, reply) || reply.IsEmpty())
    return false;
  text = reply;
  return true;
}

CString CStatusBarInformationManager::FormatNumbers(double x, double y, double z, int decimals) {
  CString text;
  if (decimals > 0) {
    text.Format(_T("%.*lf,  %.*lf,  %.*lf"), decimals, x, decimals, y, decimals, z);
  } else {
    text.Format(_T("%d,  %d,  %d"), TowardZero(x), TowardZero(y), TowardZero(z));
  }
  return text;
}

CString CStatusBarInformationManager::StatusText(CInformationFace* face, CString& rememberedTip,
                                                 CStatusBarInformationManager* manager) {
  const CString tip(WinMultiByteToWide(face->GetTipInfo()).c_str());
  if (!tip.IsEmpty() && tip != rememberedTip) {
    rememberedTip = tip;
    return tip;
  }
  rememberedTip.Empty();
  face->SetTipInfo("");
  // The face keeps no base point: the coordinates are the cursor's own.
  double x = 0.0, y = 0.0, z = 0.0;
  face->GetCursorCoord(x, y, z);
  CString text;
  if (manager != nullptr) {
    manager->FormatCoordText(x, y, z, text);
  } else {
    text = FormatNumbers(x, y, z, KvDrawData::Get().coordDisplayPrecision);
  }
  return text;
}
