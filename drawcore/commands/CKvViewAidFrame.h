#pragma once
// The floating frame of a view aid (the aerial view, the magnifier): a popup holding one client
// window that fills it. Both frames share one remembered placement in the user's profile. Its
// close box ends the temporary command that owns the frame, and only that one.
#include <functional>
#include <memory>

#include "drawcore/core/CKvDrawDialog.h"

class CKvViewAidFrame : public CKvDrawDialog {
 public:
  // The profile's section and value of the remembered placement.
  static constexpr wchar_t kPlacementSection[] = L"Settings";
  static constexpr wchar_t kPlacementValue[] = L"Window Position";

  // The client is made from its template as the frame's child once the frame is made; the
  // title is the language text of the key when there is one.
  CKvViewAidFrame(UINT templateId, std::unique_ptr<CDialog> client, UINT clientTemplateId,
                  const char* titleKey);
  ~CKvViewAidFrame() override;

  CDialog* Client() const { return m_client.get(); }
  // What the close box does (the owning command ends itself); nothing when unset.
  void SetOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }
  BOOL OnInitDialog() override;

  void SavePlacement();
  // The saved rectangle; false when none is kept or it is no rectangle.
  static bool SavedPlacement(RECT& rect);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The client was sized with the frame.
  virtual void OnClientSized() {}

 private:
  std::unique_ptr<CDialog> m_client;
  UINT m_clientTemplateId;
  const char* m_titleKey;
  std::function<void()> m_onClose;
};
