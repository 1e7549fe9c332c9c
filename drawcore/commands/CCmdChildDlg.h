#pragma once
// The command line window of a control: a history box, and under it the current prompt with the
// input box after it, sized to the prompt. It shows what the document's command face holds,
// tells the face each change of the typed text, and hands the input box's keys to the
// document's message manager. Made with a parent (the control window) it also owns the
// splitter bar above it, by which the user drags its height; the desk command window makes one
// without a parent and without a splitter.
#include <memory>

#include "drawcore/commands/CCmdEdit.h"
#include "drawcore/commands/CCmdEditDisplay.h"
#include "drawcore/commands/ICmdChildDlgHost.h"
#include "kernel/desktop/CCmdFace.h"
#include "platform/ui/CDialog.h"

class CCmdWindowSplitterWnd;

class CCmdChildDlg : public CDialog, public ICmdFaceObserver {
 public:
  static constexpr UINT kTemplateId = 4014;
  static constexpr int kHistoryId = 1000;
  static constexpr int kPromptId = 1001;
  static constexpr int kInputId = 1002;
  static constexpr int kScrollBarId = 1003;
  static constexpr UINT_PTR kPopupTimer = 33;
  // The pop-up menu's items: copy, cut and paste.
  static constexpr UINT kPopupCopy = 8577;
  static constexpr UINT kPopupCut = 8578;
  static constexpr UINT kPopupPaste = 8579;
  // The answer of the kernel's question whether the command line edits text itself.
  static constexpr UINT kEditQuery = 0x7102;

  // Registers the dialog's template for this library, once.
  static void RegisterTemplate();

  CCmdChildDlg(KvDocArx* document, CWnd* parent);
  ~CCmdChildDlg() override;

  // Makes the dialog from its template as a child of the parent, and the splitter window when
  // there is a splitter. TRUE when made.
  BOOL Create(CWnd* parent) { return Create(kTemplateId, parent); }
  BOOL Create(UINT templateId, CWnd* parent) override;
  // The command area: the splitter takes its top strip, the dialog the rest.
  void MoveChildWindows(const RECT& rect);
  // Starts hearing the face (the window's document's) and stops.
  void Attach(CCmdFace* face);
  void Detach();
  CCmdFace* Face() const { return m_face; }

  void SetShown(int shown) { m_shown = shown; }
  int IsShown() const { return m_shown; }

  // The face changed: show its typed text, history and prompt.
  void Update(CCmdFace* face);
  void OnCmdFacePrint(const CString&) override { Update(m_face); }
  void OnCmdFaceTextChanged(const CString&) override { Update(m_face); }
  BOOL IsValidWindow() override;
  BOOL SendKeyboardMsg(const MSG& msg) override;

  // A right click in a box: the menu follows 10 ms later at the screen point.
  void RequestPopup(CBoldCaretEdit* box, POINT screen);
  CBoldCaretEdit* PendingPopupBox() const { return m_popupBox; }

  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  KvDocArx* Document() const { return m_document; }
  ICmdChildDlgHost* Host() const;
  CCmdEditDisplay& History() { return m_history; }
  CCmdEditDisplay& Prompt() { return m_prompt; }
  CCmdEdit& Input() { return m_input; }
  CWnd& ScrollBar() { return m_scrollBar; }
  CCmdWindowSplitterWnd* Splitter() const { return m_splitter.get(); }
  const CFont& Font() const { return m_font; }

 protected:
  BOOL OnInitDialog() override;
  // The hidden Cancel button and Enter do nothing: the command line never closes.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void CreateBoxes();
  void OnSize();
  void OnPaint();
  void OnTimer(UINT_PTR id);
  void OnInputChanged();
  // Brings the history box to the face's output up to its prompt, appending what is new.
  void ShowHistory(const CString& output);
  void PlacePrompt(const CString& prompt);

  CCmdEditDisplay m_history;
  CCmdEditDisplay m_prompt;
  CCmdEdit m_input;
  CWnd m_scrollBar;
  CWnd m_cancelButton;
  CString m_historyText;
  CString m_inputText;
  CFont m_font;
  KvDocArx* m_document;
  CCmdFace* m_face = nullptr;
  CBoldCaretEdit* m_popupBox = nullptr;
  POINT m_popupPoint{0, 0};
  int m_shown = 0;
  // How much of the face's output the history box shows.
  int m_historyShown = 0;
  std::unique_ptr<CCmdWindowSplitterWnd> m_splitter;
};
