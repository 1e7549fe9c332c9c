#pragma once
// One per control document: hears the document's information face and hands its progress and
// status text on to the reactors a host registered, and makes the coordinate text that every
// observer of the document shows.
#include "kernel/core/CInformationObserver.h"
#include "kernel/core/CReactorControl.h"
#include "platform/win/CString.h"

class COcxDlg;
class CStatusBarInformationReactor;
class KvDocBase;

namespace Kv {
// Whether the coordinate text asks the host's custom event first (off by default).
void SetIsCreateStatustTextEvent(bool on);
bool IsCreateStatustTextEvent();
}  // namespace Kv

class CStatusBarInformationManager : public CInformationObserver,
                                     public CReactorControl<CStatusBarInformationReactor> {
 public:
  // The name of the custom event that asks the host for the coordinate text.
  static constexpr const wchar_t* kStatusTextEvent = L"Kv_SendStatustText";
  // The result type of the reals the event carries.
  static constexpr int kRealCode = 1040;

  // The control is the window the custom event is fired for (may be null).
  CStatusBarInformationManager(KvDocBase* document, COcxDlg* control);
  ~CStatusBarInformationManager() override;
  CStatusBarInformationManager(const CStatusBarInformationManager&) = delete;
  CStatusBarInformationManager& operator=(const CStatusBarInformationManager&) = delete;

  // Attaches to the document's face, or leaves it (before the document goes).
  void Attach();
  void Detach();

  void Update(CInformationFace* face) override;
  // The status text of a point: the first reactor that writes one, else the host's custom
  // event when it is on and answers a text, else the numbers at the control's precision.
  void FormatCoordText(double x, double y, double z, CString& text);
  void ShowProgressBar(int show);

  // The numbers alone: with decimals above 0 each at that many places, else each cut toward
  // zero to an integer; a comma and two spaces between them.
  static CString FormatNumbers(double x, double y, double z, int decimals);
  // The text an observer shows for the face when it shows no progress: a new tip once, else
  // the cursor's coordinates (through the manager, or the plain numbers without one). The
  // remembered tip is the observer's own.
  static CString StatusText(CInformationFace* face, CString& rememberedTip,
                            CStatusBarInformationManager* manager);

  KvDocBase* Document() const { return m_document; }

 private:
  bool CustomEventText(double x, double y, double z, CString& text);

  KvDocBase* m_document;
  COcxDlg* m_control;
  bool m_attached = false;
};
