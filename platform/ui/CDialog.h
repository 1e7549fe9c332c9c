#pragma once
// Dialogs, headless. A dialog template is a registered record (id, caption, style) standing in
// for the dialog resource. A modal dialog never waits for a person: its modal loop handles the
// messages that have arrived in the thread's queue (input a step made through the injector,
// messages handlers posted), then takes the next step of the dialog script that a test
// installed (each step gets the running dialog and may end it, or do anything a user would);
// with no step left the dialog is cancelled and recorded as unexpected. WM_QUIT cancels the
// dialog and stays for the outer loop. Without a script, under an interactive input source (a
// presenter) the dialog waits for a person's input until it ends; otherwise (a program without
// a display) the caption goes to the debug sink and the dialog is cancelled.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/CWnd.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Module.h"

// Dialog style: no WM_ENTERIDLE while the modal loop waits.
constexpr DWORD DS_NOIDLEMSG = 0x00000100u;
// Modal-loop flags.
constexpr DWORD MLF_NOIDLEMSG = 0x0001;
constexpr DWORD MLF_SHOWONIDLE = 0x0004;
// The window message a dialog gets when it is made.
constexpr UINT WM_INITDIALOG = 0x0110;

// Dialog style: the template names the dialog's font.
constexpr DWORD DS_SETFONT = 0x00000040u;
// The command ids of the standard buttons are those of the message boxes (IDOK, IDCANCEL).

// A control of a template: its class ("STATIC", "BUTTON", "EDIT", "SCROLLBAR"; any other name
// makes a plain window), id, text, style and its rectangle in dialog units. A dialog made from
// the template makes each as a child of that class, in the order given, before WM_INITDIALOG,
// and keeps them until the dialog is destroyed.
struct UiDialogItem {
  CString className;
  UINT id = 0;
  CString text;
  DWORD style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
};

// A template: without a size (cx or cy 0) a dialog is 320 x 200 pixels; with one, the size and
// position are dialog units of the template's font (DS_SETFONT; the device context's default
// font otherwise), placed from the owner's client origin.
struct UiDialogTemplate {
  UINT id = 0;
  CString caption;
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  WORD pointSize = 0;
  WORD weight = 0;
  CString face;
  std::vector<UiDialogItem> items;
};

// Registers a template of a module (null: any module finds it); a second registration of the
// same id replaces the first.
void UiRegisterDialogTemplate(HINSTANCE module, UINT id, const CString& caption, DWORD style = 0);
void UiRegisterDialogTemplate(HINSTANCE module, const UiDialogTemplate& dialogTemplate);
// The template of the id in the module, else one registered for any module; null when none.
const UiDialogTemplate* UiFindDialogTemplate(HINSTANCE module, UINT id);
void UiResetDialogTemplates();
// The size in pixels a dialog made from the template gets (320 x 200 without a size).
SIZE UiDialogTemplateSize(const UiDialogTemplate& dialogTemplate);

// The module whose resources are searched first is MFC's resource handle
// (AfxGetResourceHandle of platform/win).

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);

  // Runs the dialog from its template: -1 without one, else the value it ended with.
  virtual INT_PTR DoModal();
  // Makes the dialog modeless from the template of the id; FALSE without one.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  // The same with an owner that is only a window record.
  BOOL Create(UINT templateId, HWND parent);
  BOOL Create(UINT templateId, std::nullptr_t) {
    return Create(templateId, static_cast<CWnd*>(nullptr));
  }
  // The standard keyboard handling of a dialog for the messages of the dialog and its
  // controls: Enter and Esc key-downs become IDOK and IDCANCEL commands, Tab moves the focus to
  // the next visible control with WS_TABSTOP.
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // WM_COMMAND: IDOK and IDCANCEL call OnOK and OnCancel; true when handled.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  // Ends the modal loop with the result and hides the dialog.
  void EndDialog(int result);
  // Destroys the template's controls, then the dialog.
  BOOL DestroyWindow() override;
  bool IsModalLoopRunning() const { return (m_nFlags & kContinueModal) != 0; }

  UINT GetTemplateId() const { return m_nIDHelp; }
  CWnd* GetParentWnd() const { return m_pParentWnd; }

 protected:
  // The steps MFC's DoModal is made of, for a dialog that runs its own.
  // The parent window for the run: the given parent, else the application's main window
  // (null when neither exists). Also notes where the keyboard is, so that the run gives it back
  // there even when OnInitDialog moves it into the dialog before the run begins.
  HWND PreModal();
  void PostModal() {}
  // Makes the window from the template as a child of the parent, gives it the template's
  // caption and style, and calls OnInitDialog; FALSE when it could not be made.
  BOOL CreateDlgIndirect(const UiDialogTemplate& dialogTemplate, CWnd* parent);
  BOOL CreateDlgIndirect(const UiDialogTemplate& dialogTemplate, HWND parent);
  // Runs the dialog modally from a template the dialog makes itself (the system's own dialogs
  // have no resource): as DoModal does with a registered template.
  INT_PTR DoModalIndirect(const UiDialogTemplate& dialogTemplate);
  // Marks the dialog as running modally; EndDialog clears the mark.
  void SetContinueModal() { m_nFlags |= kContinueModal; }
  // Runs the dialog script while the dialog is marked as running modally; answers its result.
  int RunModalLoop(DWORD flags);
  BOOL ContinueModal() const { return IsModalLoopRunning() ? TRUE : FALSE; }
  void EndModalLoop(int result);

  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;
  int m_nModalResult = -1;
  // The font of a template with DS_SETFONT, set on the dialog.
  CFont m_templateFont;

 private:
  void MakeItems(const UiDialogTemplate& dialogTemplate, const LOGFONT& font);
  std::vector<std::unique_ptr<CWnd>> m_items;
  static constexpr DWORD kContinueModal = 0x0200;
  DWORD m_nFlags = 0;
  HWND m_focusBeforeModal = nullptr;
};

// Who answers the system's own dialogs (file, folder and colour choices) for a person: a
// presenter installs one, and a modal loop that waits for a person (no script, an interactive
// input source) hands it the dialog once at its start. It answers true when it ended the dialog
// (chosen or cancelled), false to leave the dialog to the person in the window. Null removes it.
using UiSystemDialogAnswer = bool (*)(CDialog& dialog);
UiSystemDialogAnswer UiSetSystemDialogAnswer(UiSystemDialogAnswer answer);

// What a test scripts for the modal dialogs it expects.
class UiDialogScript {
 public:
  using Step = std::function<void(CDialog&)>;
  UiDialogScript();
  ~UiDialogScript();
  UiDialogScript(const UiDialogScript&) = delete;
  UiDialogScript& operator=(const UiDialogScript&) = delete;

  // The next step of whichever dialog runs next.
  UiDialogScript& Then(Step step);
  // A step that ends the dialog with the result.
  UiDialogScript& End(int result);

  struct Shown {
    CString caption;  // the caption when the step ran
    UINT templateId = 0;
    bool scripted = true;
  };
  const std::vector<Shown>& Dialogs() const { return m_shown; }
  size_t Unexpected() const;
  size_t Pending() const { return m_steps.size() - m_next; }

  // The installed script, or null.
  static UiDialogScript* Current();
  // Takes the next step for the dialog, recording it; false when none is left.
  bool TakeStep(CDialog& dialog, Step& step);

 private:
  std::vector<Step> m_steps;
  size_t m_next = 0;
  std::vector<Shown> m_shown;
  UiDialogScript* m_previous = nullptr;
};
