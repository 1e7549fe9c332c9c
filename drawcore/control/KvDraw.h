#pragma once
// The exported static class through which the host program and the plug-ins reach the drawing
// control. Every member is static; an instance carries no data.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <set>
#include <vector>

#include "drawcore/commands/KvInternalCursorType.h"
#include "drawcore/control/KvDrawHost.h"
#include "drawcore/output/stuBatchPrintData.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/ui/AtlTypes.h"
#include "platform/ui/CDC.h"
#include "platform/ui/GdiTypes.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/CString.h"
#include "platform/win/CStringArray.h"

struct EXCEPTION_POINTERS;
struct resbuf;
class CStatusBarInformationReactor;
class CBitmap;
class CDC;
class CKvPrintPageHeader;
class CKvConvertPdfParam;
class CKvDrawDynamicDrawObject;
class CKvDrawFilterWinMsgObject;
class CKvDrawSystemEventReactor;
class COcxDlg;
class IKvObjectProperty;
class KvDockbarBaseDialog;
struct CRuntimeClass;
class KvDrawBackGroundReactor;
class CWnd;
class KvDocArx;
class KvResbuf;
class IKvObjectProperty;
class QyDbBlockTableRecord;
class QyDbKvImageMark;
class QyDbCurve;
class QyDbExtents;
class QyDbHatch;
class QyDbLinetypeTableRecord;
class QyDbDatabase;
class QyDbObjectId;
class QyDbEntity;
class QyDbMText;
class QyRxClass;
namespace QyDb {
enum SaveType : int32_t;
}  // namespace QyDb

class KvDraw {
 public:
  // The kernel's run status, by the kernel's numbers (1: started); 2 also makes the command
  // line hand every key to the message manager first.
  enum RunStatus : int32_t { kRunStatusStart = 1 };
  // The kinds of the control's built-in cursors.
  using InternalCursorType = KvInternalCursorType;
  // What a control's view draws at the cursor: the built-in cross, or nothing so that the
  // view's icon cursor shows alone.
  enum DrawCursorType : int { kDrawCursorCross = 1, kDrawCursorIcon = 3 };

  // Language: the control's language table (KvDrawLanguage) and the CAD API's texts. The key is
  // taken in lower case; an empty file name is "kvdrawlanguage.json" in the library's folder.
  // Whatever the load gives, the CAD API then refreshes its texts from the table.
  static bool LoadLanguage(const CString& languageKey, const CString& fileName);
  static CString GetLanguageString(const char* key, const wchar_t* defaultText,
                                   const wchar_t* englishText = nullptr);
  static CString GetLanuageKey();

  // Text files as bytes, without conversion. A read gives the content up to its first zero
  // byte, empty when the file cannot be read; a narrow path is UTF-8, as the file system names
  // it. A write replaces the file only once every byte is written, so a failed write keeps the
  // old content; false when the file cannot be written or is read-only.
  static std::string ReadTextFile(const CString& path);
  static std::string ReadTextFile(const char* path);
  static bool WriteTextFile(const CString& path, const std::string& bytes);

  // The host application's profile, under the control's section ("KvDraw" unless
  // InitProfileSection changed it) when the section is null. Doubles are kept as "%f" texts;
  // a BOOL entry reads 1 only where 1 is stored. Without an application object reads give
  // their defaults and writes keep nothing.
  static void InitProfileSection(const CString& section);
  static double GetProfileDouble(const CString& entry, double defaultValue,
                                 const wchar_t* section = nullptr);
  static void SetProfileDouble(const CString& entry, double value,
                               const wchar_t* section = nullptr);
  static int GetProfileIntW(const CString& entry, int defaultValue,
                            const wchar_t* section = nullptr);
  static void SetProfileInt(const CString& entry, int value, const wchar_t* section = nullptr);
  static CString GetProfileStringW(const CString& entry, const CString& defaultValue,
                                   const wchar_t* section = nullptr);
  static void SetProfileString(const CString& entry, const CString& value,
                               const wchar_t* section = nullptr);
  static int GetProfileBOOL(const CString& entry, int defaultValue,
                            const wchar_t* section = nullptr);
  static void SetProfileBOOL(const CString& entry, int value, const wchar_t* section = nullptr);

  // Paths. The user's folder: "USERPROFILE", else "HOME"; empty when neither is set or the
  // value is 1024 characters or longer.
  static CString GetUserPath();
  static CString GetCurrentPath();
  static int SplitPath(const CString& path, CString& drive, CString& folder, CString& name,
                       CString& extension);
  static CString AnalyzeFileName(const CString& path, int withExtension);
  static bool isAbsolutePath(const CString& path);

  // The kernel's log: while it is on, a line "category:text", or the text alone without a
  // category. Wide texts are written in the ANSI code page.
  static void WriteLogNew(const std::string& text, const char* category = nullptr);
  static void WriteLogNew(const char* text, const char* category = nullptr);
  static void WriteLogNew(const CString& text, const char* category = nullptr);
  static void WriteLogNew(const wchar_t* text, const char* category = nullptr);
  static void SetLogPathNew(const CString& folder, const CString& fileName);
  static void InitLogNew();
  static void EnableLogNew(bool on);

  // Commands. Registers the command in the group with flags 1, whatever the fourth argument;
  // true when the command stack took it.
  static bool AddCommand(const wchar_t* group, const wchar_t* globalName, const wchar_t* localName,
                         int unused, void (*callback)());
  // Hands the text with the flags and the result list to the document manager for the
  // control's document (null: the current control); false without a control or when refused.
  static bool SendStringToExecute(COcxDlg* control, const wchar_t* text, bool activate,
                                  bool wrapUpInactiveDoc, bool echo, resbuf* arguments, bool direct,
                                  bool timed);
  // Ends every command of every live control's document.
  static void StopAllCommand();
  // 1 when a live control's document runs a command; the first such control, in the order they
  // were made, gives the name when one is asked for.
  static int IsRuningCommand(CString* name);
  static void SetRunStatus(RunStatus status);
  static RunStatus GetRunStatus();
  // The message-cycle guards stand aside while set.
  static void DisableExitProcess(bool disable);
  // The drawing system's own event reactors: one entry each however often registered; a
  // reactor not registered is ignored. The caller keeps them and removes them before they go.
  static void RegistSystemEventReactor(CKvDrawSystemEventReactor* reactor);
  static void UnRegistSystemEventReactor(CKvDrawSystemEventReactor* reactor);
  // The window-message filter objects of the control's document, asked in registration order
  // before the control's own handlers; registering again keeps one entry. Not owned: the caller
  // unregisters an object before it goes. Nothing without a control or an object.
  static void RegisterFilterWinMsg(COcxDlg* control, CKvDrawFilterWinMsgObject* object);
  static void UnRegisterFilterWinMsg(COcxDlg* control, CKvDrawFilterWinMsgObject* object);
  // Filter functions of the view messages of the active control's document, asked in address
  // order; 0 when there is no active document or it has no control, else 1.
  static int qyedRegisterFilterWinMsg(int (*function)(MSG* msg));
  static int qyedRemoveFilterWinMsg(int (*function)(MSG* msg));
  // The host's custom-event listener's answer to the event; false without a listener.
  static bool FireCustomEventToKvDrawX(COcxDlg* control, const CString& name, KvResbuf* arguments,
                                       CString& reply);

  // Undo. Switches the recording of new drawings and answers the switch before.
  static bool EnableUndo(bool enable);
  // The undo of the control's drawing (null: the current control): forgets every step, opens a
  // mark, undoes back to the newest open mark. Nothing without a control.
  static void ClearUndoData(COcxDlg* control);
  static void UndoMark(COcxDlg* control);
  static void UndoBack(COcxDlg* control);
  // Whether the control's document has undo or redo data; false for a null control.
  static bool HasUndo(COcxDlg* control);
  static bool HasRedo(COcxDlg* control);
  // The clipboard hot keys; answers the switch before.
  static bool EnableClipboard(bool enable);

  virtual ~KvDraw();

  // Starts the drawing system once per process: the CAD API services only the control serves
  // (the active document, its model-space views and the undo's command-line echo) are installed
  // and required from then on, then the start-up runs (KvDrawStart). True, also on a second
  // call, which starts nothing again.
  static bool InitKvDraw();
  // Shuts the drawing system down; nothing when it is not started.
  static void UnInitKvDraw();
  // The kernel's exception filter's answer, unchanged: the filter of a host's structured
  // exception handler.
  static int32_t CallHandleExceptionFun(EXCEPTION_POINTERS* exception);
  // The start-up's module-list step: the modules the list file of the library folder names.
  static void LoadModuleListFile();
  // Loads a plug-in module: a name or path through the module loader, a web address (http,
  // https or ftp, in any case) through the web module loader with the version text.
  static bool LoadWebModule(const CString& nameOrAddress, const CString& version);
  // Switches the tool bar kit to the paint theme and records it in the kit's settings; 0.
  static int SetTheme(int theme);

  // The message handling of the command-line edit windows (the shared record's
  // commandMessageModify): 0 or 1; any other value stores 0.
  static void SetCommandMessgaeModify(int modify);

  // Control windows. A control is made after the drawing system has started, in the parent at
  // the rectangle; null when it cannot be made (before the start-up the creation message is
  // shown; without a rectangle none is made). The control is listed as live. The tool bar files
  // are not read while the control has no tool bars.
  static void* DoInner2(const RECT* rect, CWnd* parent, const wchar_t* toolbarFiles);
  // Releases a live control: when its document is the active one, the first other live
  // control becomes current (none when there is none); a control whose document is in a fast
  // exit is kept. 1 when it was released or kept; 0 for a null control and for one that is not
  // live, which is left untouched.
  static int FreeKvDrawMem(COcxDlg* control);

  // Control access. The current control is the one whose document is the kernel's active
  // document. A null control means the current one where said.
  static COcxDlg* GetCurOcxHandle();
  // Makes the control current and answers the one current before; null changes nothing.
  static COcxDlg* SetCurOcxHandle(COcxDlg* control);
  // Appends every live control, in the order they were made.
  static void getAllKvDraw(std::vector<COcxDlg*>& controls);
  // The control whose document works on the database; null for none.
  static COcxDlg* GetOcxHandleFormDatabase(QyDbDatabase* database);
  static CWnd* GetKvDrawWnd(COcxDlg* control);
  static CWnd* GetKvDrawView(COcxDlg* control);
  static KvDocArx* GetDoc(COcxDlg* control);
  static QyDbDatabase* GetDatabase(COcxDlg* control);

  // Drawing coordinates and view pixels of a control's display: a drawing point goes to the
  // graph unit it lies in (each coordinate truncated toward zero), then to its pixel; a pixel
  // goes back to a drawing point with z 0. A length in pixels is truncated. Without a control
  // or a display the answers are 0.
  static CPoint DocToViewCoord(COcxDlg* control, const QyGePoint3d& point);
  static QyGePoint3d ViewToDocCoord(COcxDlg* control, const CPoint& pixel);
  static long DocLongToViewCoord(COcxDlg* control, double length);
  static double ViewLongToDocCoord(COcxDlg* control, long pixels);

  // Display refresh. Repaints the view from its display data.
  static void UpdateDisplay(COcxDlg* control);
  // Repaints the control's window with all its children; null: every live control.
  static void ReDraw(COcxDlg* control);
  // The user coordinate system of the control's database: a translation, or a matrix.
  static void SetUcs(COcxDlg* control, double x, double y, double z);
  static void SetUcsMatrix(COcxDlg* control, const QyGeMatrix3d& matrix);
  // Whether the control's document shows model space; true without any document.
  static bool IsModelSpace(COcxDlg* control);
  // Drops every display buffer of the control; nothing while the system goes down or the
  // control's document is in a fast exit.
  static void ClearDisplayBuffer(COcxDlg* control);
  static void ClearTempObjectDisplayBuffer(COcxDlg* control);
  // Whether the control's document is in a fast exit; without a control, whether the process
  // exits suddenly or the system is being destroyed.
  static int SuddenExit(COcxDlg* control);

  // Graphics drawn over a control's view after the drawing. A host's dynamic draw object is
  // drawn from registration to unregistration and stays the host's; nothing for null, and no
  // registration or repaint once its control is released. With `update` non-zero the view
  // repaints (unregistering: not while the document closes in a hurry).
  static void RegistDynamicDrawObject(CKvDrawDynamicDrawObject* object, int update);
  static void UnRegistDynamicDrawObject(CKvDrawDynamicDrawObject* object, int update);
  // Temporary lines of a control, kept until cleared or until the view changes: a line between
  // two drawing points (z not used), and a circle figure in z 0 (a radius at 45 degrees, an
  // arrowhead at the centre, a chord and twenty segments round the circle). False, and nothing
  // added, without a control or a display, for a point that is not finite, or for a radius
  // that is not a positive finite length.
  static bool DrawVectorLine(COcxDlg* control, const QyGePoint3d& start, const QyGePoint3d& end,
                             COLORREF colour, int update);
  static bool DrawVectorCircle(COcxDlg* control, const QyGePoint3d& centre, double radius,
                               COLORREF colour, int update);
  // Empties the control's temporary lines (null: the active control); nothing, and no repaint,
  // when it never drew one.
  static void ClearVectorLine(COcxDlg* control, int update);

  // Layouts and viewports of a control's drawing (null: the current control). A new layout
  // gets a paper record with one viewport, off; an existing name answers its layout. The null
  // id, or false, on failure; the tabs are rebuilt after a change.
  static QyDbObjectId CreateLayout(COcxDlg* control, const CString& name);
  // Model space cannot be deleted; deleting the current layout makes model space current.
  static bool DeleteLayout(COcxDlg* control, const CString& name);
  // A viewport from the paper corners showing the model window, into the record (open for
  // write, left open) or, without one, into the active document's current space, which must be
  // paper. The null id for a side without extent (1e-8).
  static QyDbObjectId CreateViewport1(const QyGePoint3d& paper1, const QyGePoint3d& paper2,
                                      const QyGePoint3d& model1, const QyGePoint3d& model2,
                                      QyDbBlockTableRecord* record);
  // A viewport of the width at the centre showing the model rectangle p1..p4, turned so that
  // p4 - p1 runs along the sheet's x axis.
  static QyDbObjectId CreateViewport2(const QyGePoint3d& centre, double width,
                                      const QyGePoint3d& p1, const QyGePoint3d& p2,
                                      const QyGePoint3d& p3, const QyGePoint3d& p4,
                                      QyDbBlockTableRecord* record);

  // Opens the drawing into the control on the threaded road while the opening dialog (owned
  // by the parent) shows; the read option is the fast read's content flags (0: the default).
  // An empty name gives an empty, modified drawing at once. True once the load is started.
  static bool AsynRead(CWnd* parent, COcxDlg* control, const wchar_t* fileName, int readOption);
  // Waits until the control's running read has stopped; for every live control.
  static void StopRead(COcxDlg* control);
  static void StopAllRead();
  // A periodic call on the control's view (kind as the view takes it); a period below 10 ms
  // runs every second. The timer's id, 0 when no call was started.
  static long StartTimeCall(COcxDlg* control, const std::function<void()>& callback, int kind,
                            unsigned period);
  static void StopTimCall(COcxDlg* control, long timer);

  // Opening and importing drawings into a control; each answers non-zero when the drawing was
  // read (Kv::ReadDrawStatus: a drawing whose display stopped at the time-out answers a status
  // of its own), 0 with the reason in the error object. A null control reads nothing.
  // ReadDwg chooses by the extension after the last "." in any case (a file without one that
  // begins as a DWF file counts as "dwf"): "dwf" imports the DWF file with every other
  // argument dropped, "bmp", "jpg" and "png" make a new drawing of the picture, everything else
  // goes to the read routine as given. A time-out of 0 means none.
  static int ReadDwg(COcxDlg* control, const CString& path, bool readOnly, int content,
                     const wchar_t* password, unsigned char* data, int32_t length,
                     const wchar_t* webFolder, bool partialLoad, unsigned long timeOut);
  // A file in the own format whatever its extension; a memory image only when it carries the
  // own format's mark (else as DWG).
  static int ReadKvg(COcxDlg* control, const CString& path, const wchar_t* password,
                     unsigned char* data, int32_t length);
  static int ImportDwf(COcxDlg* control, const CString& path);
  static int ImportPdf(COcxDlg* control, const CString& path, int page);
  // The partial-load flag the control's open command hands to ReadDwg.
  static void SetPartialLoad(bool partial);
  // Every read shows the drawing's extents instead of its saved view; off at first.
  static void SetIsAutoZoomAll(bool on);
  static bool IsAutoZoomAll();
  // The document stays in model space whatever layout a read drawing names (null: the current
  // control).
  static void SetDefaultShowModle(COcxDlg* control, bool keepModelSpace);
  static bool IsDefaultShowModle(COcxDlg* control);
  // Reads a DXF file through the DXF module: 1 read (the view shows the extents), 0 failed
  // with "读取文件%s失败" and the path; either way the reactors hear of it. 0 without a control.
  static int MyReadDxfFile(COcxDlg* control, const CString& path);
  // The number of pages of a PDF file; false when it cannot be read.
  static bool getPdfProperties(const CString& path, int& pageCount);
  static void SetAppCodePage(unsigned codePage);
  // The modified flag of the control's drawing (null: the current control); false and nothing
  // without one.
  static bool IsModifyed(COcxDlg* control);
  static void SetIsModifyed(bool modified, COcxDlg* control);
  // Empties the control's drawing and rebuilds its display; nothing without a control.
  static void ClearAllData(COcxDlg* control);
  // Whether an own-format file is protected by a password.
  static bool IsDefinePassword(const CString& path);
  // The file dialog with a drawing preview, starting in the folder (the file name is not used);
  // the chosen path, or empty when the dialog is not confirmed.
  static CString DoPreviewFileDialog(bool open, const wchar_t* defaultExtension,
                                     const wchar_t* fileName, DWORD flags, const wchar_t* filter,
                                     CWnd* parent, const wchar_t* initialFolder, int style);

  // View aids. Rulers: with a control, shows or hides its rulers in the process-wide mode (the
  // kind is not read), nothing when they are so already or the mode's rulers do not exist;
  // without one, the default of controls made later and the mode. Scroll bars likewise, also
  // nothing without the vertical bar's window.
  static void ShowRulerWindow(COcxDlg* control, bool show, int kind);
  static void ShowScrollWindow(COcxDlg* control, int show);
  // The embedded aerial view of a control: made once in the parent at the rectangle, shown or
  // hidden (following the view again when shown), repainted, moved. Nothing without a control,
  // and the last three nothing while its document leaves fast or without its window.
  static void CreateDsView(COcxDlg* control, const RECT& rect, CWnd* parent);
  static void HideDsView(COcxDlg* control, bool hide);
  static void UpdateDisplayDsView(COcxDlg* control);
  static void MoveDsView(COcxDlg* control, const RECT& rect);

  // Display settings. The view's colour: with a control, the colour of its view (also the
  // display's, which answers the colour before; 0 without a display), repainted when asked;
  // without one, the default colour of new views, answering the default before.
  static COLORREF SetViewColor(COcxDlg* control, COLORREF colour, bool repaint);
  static COLORREF GetViewColor(COcxDlg* control);
  // Line weights: with a control, its view's switch and the drawing's LWDISPLAY; with a display
  // the display's too, repainted, answering the display's state before (0 without a display).
  // Without a control, the default of new views, answering the default before.
  static int SetIsShowWeight(COcxDlg* control, int show);
  static int GetIsShowWeight(COcxDlg* control);
  // The coordinate icon and the scale bar. With a control that has a display: the view's
  // switch; a change marks the display's pictures invalid and repaints. Without a display
  // nothing is stored, and the two with a result answer the kernel's default. Without a
  // control: the defaults of new views (SetFixedPosDrawCoord: drawn at the origin unless
  // fixed), the two with a result answering the default before.
  static void SetFixedPosDrawCoord(COcxDlg* control, bool fixed);
  static bool SetDrawCoord(COcxDlg* control, bool draw);
  static bool SetDrawScaleBar(COcxDlg* control, bool draw);
  static void SetReverseDrawCoordText(COcxDlg* control, bool reverse);
  // The background gradient (a colour and the display's value): the control's view's, or the
  // default of new views; repainted when asked.
  static void SetViewGradientColor(COcxDlg* control, COLORREF colour, int value, bool repaint);
  static COLORREF GetViewGradientColor(COcxDlg* control, int& value);
  // Whether the control's view activates itself, or new views do.
  static void SetAutoActive(COcxDlg* control, bool on);
  // High-quality drawing: with a display, the view's switch, a change redrawing it; without a
  // control, the kernel's default. TrueType text in high quality, for every view.
  static void SetHightQualityDraw(COcxDlg* control, bool on);
  static void SetHighQualityTTf(bool on);
  // The largest count of grid lines: the control's document's, or the default of new
  // documents (200 at start).
  static void SetMaxGridNum(COcxDlg* control, long count);
  // Whether entities are drawn in their draw order.
  static void SetEnableDrawOrder(bool enable);
  // The ground of layouts, for every control; the active one repaints when asked.
  static void SetLayoutViewColor(COLORREF colour, bool repaint);
  // The tooltip's show time (below 10 ms: 1000) and hide time (below 10 ms: 5000) of the
  // control's view, and a tip shown there.
  static void SetDynToolTipInitialTime(COcxDlg* control, unsigned ms);
  static void SetDynToolTipPopTime(COcxDlg* control, unsigned ms);
  static void CallShowTip(COcxDlg* control, const CString& text, const CPoint* point);
  // The magnifier's factor for magnifiers opened later, held between 1 and 12; a value that
  // is no number is not taken.
  static void SetMagnifyingClassScale(double factor);
  // The host's reactors of a control's status information, each once, not owned; nothing
  // without a control.
  static void RegisterStatusBarInformationReactor(COcxDlg* control,
                                                  CStatusBarInformationReactor* reactor);
  static void RemoveStatusBarInformationReactor(COcxDlg* control,
                                                CStatusBarInformationReactor* reactor);
  // Shows or hides the control's status bar and progress strip and places its panes again.
  static void ShowStatusBar(COcxDlg* control, bool show);
  // The control's tool bars (names are the bars' upper-cased titles, compared exactly); after a
  // change the bars are laid out again. Without a control each answers 0 or does nothing, but
  // ShowToolBars, which then sets the default of controls made later.
  static int ShowToolBar(COcxDlg* control, const CString& name, int show);
  static int UnLoadToolBar(COcxDlg* control, const CString& name);
  static int ReLoadToolBars(COcxDlg* control, const wchar_t* files, int show);
  // A local path, or an address from a host the settings list (fetched for the call only).
  static int LoadToolBar(COcxDlg* control, const CString& pathOrAddress, int show);
  static void RemoveAllToolBars(COcxDlg* control);
  static void ShowToolBars(COcxDlg* control, int show);
  static void EnableToolBarControl(COcxDlg* control, const CString& caption, bool enable);
  // The captions are comma-separated; null or empty: every control of the bar.
  static int HideToolBarControl(COcxDlg* control, const CString& name, const wchar_t* captions,
                                int hide, bool recompute = true);
  static int SetToolBarControlSeparator(COcxDlg* control, const CString& name,
                                        const wchar_t* captions, int on, bool recompute = true);
  // The control's menu bar. ShowMenuBar without a control sets the default of controls made
  // later; ReLoadMenu reads another menu file (0 for an empty text or a file that gives no
  // menu); EnableMenuBarControl sets the enabled flag of the first item, in id order, of the
  // caption; HideMenuBarControl hides or shows the items of the comma-separated captions at
  // every level, 1 when one matched.
  static void ShowMenuBar(COcxDlg* control, int show);
  static int ReLoadMenu(COcxDlg* control, const CString& pathOrAddress);
  static void EnableMenuBarControl(COcxDlg* control, const CString& caption, int enable);
  static int HideMenuBarControl(COcxDlg* control, const wchar_t* captions, int hide);
  static int CoordDisplayPrecision();
  static void SetCoordDisplayPrecision(int decimals);
  static void EnableViewModifyNotify(bool enable);
  // Draw order of entities, permanent grids and OLE objects: the kernel's switches.
  static void SetEntityDrawOrder(QyDbEntity* entity, long order);
  static long GetEntityDrawOrder(QyDbEntity* entity);
  static bool IsEnablePermanentGrid();
  static void EnablePermanentGrid(bool enable);
  static bool EnableOleShow(bool enable);
  // A layer's brightness in percent (null control: the current one). Get: 100 for an empty or
  // null name, a layer that does not open, or no control. Set: limited to 100, every layer for
  // an empty or null name; false while the system goes, the document leaves fast, without a
  // display or when a layer does not open for write.
  static unsigned char GetDisplayBright(const wchar_t* layer, COcxDlg* control);
  static bool SetDisplayBright(unsigned char percent, const wchar_t* layer, COcxDlg* control,
                               bool repaint);

  // Files. Each saves the control's drawing: to the path, into memory with both buffer and
  // length (the caller owns the buffer), or with an empty path back to the drawing's own file
  // with the numbered backups. SaveDwg picks the format by the extension ("dwf", "pdf", "jpg",
  // "bmp", "kvg", "dxf", else DWG; version 409 is the configured default), SaveKvg writes the
  // own format whatever the extension. Non-zero on success; the reason in the error object.
  static int SaveKvg(COcxDlg* control, const CString& path, const wchar_t* password, int version,
                     int option, unsigned char** outData, int32_t* outLength);
  static int SaveDwg(COcxDlg* control, const CString& path, const wchar_t* password, int version,
                     unsigned char** outData, int32_t* outLength);
  // The drawing as DWF, or as PDF of the page size (below 10: 2100 by 2970), in black and white
  // for the export only with `blackWhite`. 0 without a control.
  static int ExprotDwf(COcxDlg* control, const CString& path);
  static int ExprotPdf(COcxDlg* control, const CString& path, double pageHeight, double pageWidth,
                       const wchar_t* text, int flag, int blackWhite, const CStringArray* texts,
                       const std::vector<std::pair<int, int>>* pairs);
  // Writes DXF through the DXF module, with the backups when the path is empty: 1 written.
  static int MyWriteDxfFile(COcxDlg* control, const CString& path);
  // The preview picture stored in a drawing file: an own-format file's or a DWG file's, through
  // its module; null for any other extension or a file without one. The caller deletes it.
  static CBitmap* GetPreviewBmp(const CString& path);
  // The process-wide automatic backup switch (off at first); the previous value.
  static bool SetIsAutoBakFile(bool on);

  // Web addresses ("http://", "https://", "ftp://"). Opens a drawing into the control from an
  // address or a local path; an enciphered text ("{<...>}") stands for the address it hides.
  // Non-zero when the drawing was read; 0 with the reason in the error object, the control's
  // drawing then untouched unless the fetched file itself failed to read.
  static int OpenWebDwg(COcxDlg* control, const CString& address, int content,
                        const wchar_t* password, bool partialLoad);
  // Fetches the address (its scheme in lower case) into the local path, a new temporary name
  // when that is empty (handed back); the path is replaced only by a whole file. 1 fetched, else
  // 0; a local path fetches nothing.
  static int DownLoad(const CString& address, CString& localPath, int option);
  // A raster image of the picture (a path or an address) in the block record (null: the
  // control's current space), placed at (x, y) with its pixels times the scale (0: 1) turned
  // by the angle in degrees, or spanned by the four corners. The null id without a control or on
  // failure, the reason in the error object.
  static QyDbObjectId DrawImage(COcxDlg* control, const CString& path, double x, double y,
                                double scale, double angleDegrees, const QyDbObjectId& spaceId,
                                const CString& imageName);
  static QyDbObjectId DrawImage(COcxDlg* control, const CString& path, const QyGePoint3d& first,
                                const QyGePoint3d& second, const QyGePoint3d& third,
                                const QyGePoint3d& fourth, const QyDbObjectId& spaceId,
                                const CString& imageName);
  // The FTP server that "ftp://" addresses are fetched from, whatever server they name. The
  // password goes to the transfers alone: nothing reads it back or writes it to a log. A port
  // outside 1 to 65535 is refused (nothing changes).
  static void InitFtp(const CString& server, const CString& user, const CString& password,
                      int port);
  // Uploads over the transfer library (on at first); off, plain http uploads take the internet
  // classes' form.
  static void SetUseCurL(bool on);
  // Saves the control's drawing into a temporary file (save type 4: a PDF page of 2010 by 2970;
  // else that format at the default version, the document keeping its name) and uploads it to
  // the server (trailing ":" dropped) at the path and port, with the tag and component; a failed
  // upload is tried once more at the server name's first IPv4 address, the name still checked
  // against the peer. Non-zero when the upload succeeded; the reason or the server's answer in
  // the reply; "处理时间超时" once a time-out other than 0 has run out. The temporary file is
  // deleted after.
  static int SaveDwgToURL(COcxDlg* control, const CString& server, const CString& path,
                          const CString& component, const CString& port, CString& reply,
                          const CString& tag, QyDb::SaveType saveType, unsigned long timeOut);
  // Writes a picture of the view (the current layout, or with `window` the drawing's window
  // (x1, y1)-(x2, y2), both as WriteJpg and DrawToJpg draw them) into a temporary file named
  // with the tag's extension and uploads it like SaveDwgToURL, without a retry or a time-out.
  // Non-zero when the upload succeeded; "保存文件失败" in the reply when the picture could not
  // be written. The temporary file is deleted after the upload.
  static int WriteJpgToURL(COcxDlg* control, const CString& server, const CString& path,
                           const CString& component, const CString& port, CString& reply,
                           const CString& tag, int width, int height, unsigned long* background,
                           bool window, double x1, double y1, double x2, double y2);
  // Pictures of the control's current layout at width x height pixels (a width of 10 or less:
  // 4000; a height of 0 follows the drawing's proportions, one of 1 to 10 or below 0 is 4000),
  // on the background colour (0x00BBGGRR; null: the view's). WriteBmp writes a BMP file;
  // WriteJpg PNG for "png", BMP for "bmp" and JPEG for any other extension, asking for a path
  // in a save dialog when none is given. 1 when written, else 0 with the reason in the error
  // object. The control must be given.
  static int WriteBmp(COcxDlg* control, const CString& path, int width, int height,
                      unsigned long* background);
  static int WriteJpg(COcxDlg* control, const CString& path, int width, int height,
                      unsigned long* background);
  // The drawing's window (x1, y1)-(x2, y2) as a picture file of width x height pixels (-1: from
  // the other side and the window's proportions; both -1: 1000 by 1000; no side below 2 or above
  // 16384): BMP for "bmp", PNG for "png", else JPEG. The active control when none is given; 0
  // without one, for an empty path, a window side of no size, or when nothing could be drawn or
  // written.
  static int DrawToJpg(COcxDlg* control, const CString& path, double x1, double y1, double x2,
                       double y2, int width, int height, unsigned long* background);
  // As DrawToJpg into a temporary JPEG file, handed back as "data:image/jpg;base64," and the
  // file's Base64; the file is deleted after. 1 with the text, 0 (the text empty) when nothing
  // could be drawn or read.
  static int DrawToJpgBase64(COcxDlg* control, std::string& text, double x1, double y1, double x2,
                             double y2, int width, int height, unsigned long* background);
  // The drawing's window (corners in any order) drawn into width x height pixels of the DC at
  // (x, y), on the background colour (null: the view's). 0 without a control or DC, for a size
  // or window side of no size. The two options go to the kernel's view renderer.
  static int DrawToDc(COcxDlg* control, CDC* dc, int x, int y, int width, int height, double x1,
                      double y1, double x2, double y2, unsigned long* background, int option1,
                      int option2);
  // One entity, fitted into width x height pixels of the DC with the margin (drawing units)
  // around its extents; a margin below 0 or not below the smaller side is the larger side over
  // 10, or the smaller over 10 when that is still larger than the smaller side. A null database
  // is the entity's own. 0 when the entity has no extents or cannot be drawn.
  static int DrawEntityToDc(QyDbEntity* entity, int width, int height, CDC* dc,
                            unsigned long* background, QyDbDatabase* database, double margin);
  // The entity as a picture file (PNG for "png", BMP for "bmp", else JPEG); a side of 0 or less
  // is 1000. 0 for an empty path or when it cannot be drawn or written.
  static int DrawEntityToJpg(QyDbEntity* entity, const CString& path, int width, int height,
                             unsigned long* background, QyDbDatabase* database);
  // As DrawEntityToJpg, handed back as DrawToJpgBase64 hands its text.
  static int DrawEntityToJpgBase64(QyDbEntity* entity, std::string& text, int width, int height,
                                   unsigned long* background, QyDbDatabase* database);
  // What the control's active view shows, printed into the rectangle of a printer's DC: the
  // entities crossing the view, fitted upright into the rectangle on white at the printer's
  // pixels a millimetre. 0 without a control or DC, for an empty rectangle, a device that tells
  // no size or resolution, or a view of less than 0.001 on a side; else 1, also when no entity
  // was found. The option turns line weights on (non-zero).
  static int PrintEntityInViewToDc(COcxDlg* control, CDC* dc, CRect rect, int lineWeights);
  // Print calls of the control window (COcxDlg::PrintImp and Print2Imp) marked as interior
  // calls; the error object is cleared when they print. Print's two texts after the margins are
  // not used.
  static int Print(COcxDlg* control, const QyGePoint3d& first, const QyGePoint3d& second,
                   const wchar_t* printer, const wchar_t* paper, int orientation, CRect* margins,
                   const wchar_t* unused1, const wchar_t* unused2, const wchar_t* jobName,
                   int marginsAreArea, int lineWidthFlag, QyGePoint3d* centre, double scale,
                   CKvPrintPageHeader* header, bool fitToPaper);
  static int Print2(COcxDlg* control, const QyGePoint3d& first, const QyGePoint3d& second,
                    CRect margins, HDC dc, void* devMode, void* devNames, int lineWidthFlag,
                    double rotationMode);
  // Runs the main print dialog over the control with the print window around the point (the
  // origin and 10 by 10 when none is given); always 1.
  static int PrintDialog(COcxDlg* control, QyGePoint2d* centre, double width, double height);
  // One area of a batch print: its two corners (x and y read), a text and a number.
  using stuBatchPrintData = ::stuBatchPrintData;
  // Prints the areas one after the other with the settings the batch print dialog shows: 1 when
  // it ended with OK and every job printed, else 0 (a failed job's reason in the error object).
  static int BatchPrintDialog(COcxDlg* control, const std::vector<stuBatchPrintData>& areas);
  // The pixel size of a PNG, JPEG or BMP file: 1 with both; 0 with both left at 10.
  static int GetImageSize(const CString& path, int& width, int& height);
  // A new empty file in the temporary folder, made exclusively under the first free name, with
  // the extension (none for null or empty): two calls never give one name. Empty when no file
  // could be made.
  static CString GetTmpFileName(const wchar_t* extension);
  // The error text of the control system.
  static CString GetLastError();

  // The selection of a control. The switches set the document's value (the process default for
  // documents made later without a control) and give the previous one.
  static int EnableExGripPoint(COcxDlg* control, int on);
  static int EnableGripPoint(COcxDlg* control, int on);
  static int EnableSingleSelection(COcxDlg* control, int on);
  // The Delete key, which erases the pre-selected entities while no command runs.
  static int EnableDeleteKey(COcxDlg* control, int on);
  static void EnableIntelliSelect(COcxDlg* control, int on);
  // Old.
  static bool SetCorelDRAWMode(COcxDlg* control, bool on);
  static void SetBrowner(COcxDlg* control, bool on);
  static void SetSelectLockLayer(bool on);
  static bool AutoClearSelectStatus(bool on);
  // Empty the selection, take ids out of it or add ids to it (the active control when none is
  // given): 0 without a selection, for an empty array, or while a command runs (removing).
  static int ClearCurrentSelect(COcxDlg* control, int repaint);
  static int RemoveCurrentSelect(COcxDlg* control, const QyArray<QyDbObjectId>& ids, int repaint);
  static int AddCurrentSelect(COcxDlg* control, const QyArray<QyDbObjectId>& ids, int grips,
                              int repaint);
  // The left-button pan of a control: on or off (only while no command runs when asked).
  static bool IsFirstRunPanStaus(COcxDlg* control);
  static void SetFirstRunPan(COcxDlg* control, bool on, bool onlyWhenIdle);
  // The middle-button pan and real-time zoom; the previous value of the zoom's switch.
  static int EnableMouseMoveView(COcxDlg* control, int on);
  static void EnableExGrip(int kind);
  static void RButtonDownZoomWindow(int on);
  // The editor's previous input point (the active control when none is given).
  static void SetPreviousInputPoint(COcxDlg* control, const QyGePoint3d& point);
  static void ClearPreviousInputPoint(COcxDlg* control);
  // The cursor of a control's view. Without a control, or while its document is in a fast exit,
  // the cursor members give null and change nothing. A null icon stands for the document's
  // default cursor, kind 0 too; a file or a kind that gives no cursor changes nothing (null).
  // The cursor becomes the view's at once and the previous current cursor is the answer.
  static HCURSOR GetCursor(COcxDlg* control);
  static HCURSOR SetCursor(COcxDlg* control, HCURSOR cursor);
  static HCURSOR SetCursor(COcxDlg* control, const CString& cursorFile);
  static HCURSOR SetCursor(COcxDlg* control, InternalCursorType kind);
  // Makes the cursor the document's current and default one, the view's, and with a display an
  // icon cursor drawn (the cross for none); without a control the kernel's default cursor.
  static void SetDefaultCursor(HCURSOR cursor, COcxDlg* control);
  static void SetDefaultCursor(const CString& cursorFile, COcxDlg* control);
  // What the view draws at the cursor; the previous type (the cross without a control, during a
  // fast exit, without a display, and for a type that is neither, which changes nothing).
  static DrawCursorType SetDrawCursor(COcxDlg* control, DrawCursorType type);
  // The pick box width and the cross-hair length (0: across the whole view) in pixels, of the
  // control's display, else of its document; without a control the kernel's defaults, which
  // documents made later copy. A set gives 1 when done or during a fast exit (nothing changes),
  // 0 for a negative size, while the system goes down and, for the cross-hair, while a command
  // runs unless asked.
  static void GetCursorPickRect(COcxDlg* control, int& width);
  static int SetCursorPickRect(COcxDlg* control, int width);
  static void GetCursorCrossLong(COcxDlg* control, int& length);
  static int SetCursorCrossLong(COcxDlg* control, int length, bool duringCommand);
  // Draws the cursor at a drawing point and shows its coordinates in the current UCS; the
  // cursor's drawing point, (0, 0, 0) without a control or before a cursor was drawn.
  static void SetInputCursorPos(COcxDlg* control, const QyGePoint3d& point);
  static QyGePoint3d GetInputCursorPos(COcxDlg* control);
  // Appends the entities touching the window of the two corners, of exactly `type` when one is
  // given; true when the array is not empty afterwards.
  static bool FastCrossingSelect(COcxDlg* control, const QyGePoint2d& first,
                                 const QyGePoint2d& second, QyArray<QyDbObjectId>& ids,
                                 QyRxClass* type);

  // Curves and drawing aids. Replaces a spline, arc, circle, ellipse or lightweight polyline by
  // lines and flat arcs that follow its sample points at the tolerance, appended as new
  // entities outside any database that the caller owns; true when the list is not empty
  // afterwards, false when the curve gives no sample point. Other curves append nothing.
  static bool discreteCurve(QyDbCurve* curve, QyArray<QyDbEntity*>& entities, double tolerance);
  // Appends the polylines and arcs that trace a single-line or multi-line text of a database
  // (new entities outside any database, owned by the caller); true when one was made. False
  // for any other entity, one outside a database, or a text whose extents are a single point.
  static bool TextToCurves(const QyDbEntity* text, QyArray<void*>& curves);
  // The layer "KvDimLayer" (red by colour) and the text style "MyDimText" (txt.shx with
  // hztxt.shx) on which the control draws its own dimensions, added when missing; the current
  // database when none is given. The null id when there is no database.
  static QyDbObjectId getKvDimLayerId(QyDbDatabase* database);
  static void showKvDimLayer(bool show, QyDbDatabase* database);
  static QyDbObjectId getKvDimTextStyle(QyDbDatabase* database);
  // The host's multi-line text editor, through the custom function "Kv_ShowMTextDialog" with
  // the text's address; its answer, false when no such function is registered.
  static bool showMTextDialog(QyDbMText* text);
  static void deleteUselessLayer(QyDbDatabase* database);
  static bool deleteUselessBlockRecord(QyDbDatabase* database);

  // Hot keys and the clipboard. Process-wide: true disables Ctrl+Z and Ctrl+Y of every control.
  static void DisableUndoHotKey(bool disable);
  // The environment. The error object's log; the folder of the base library (no trailing
  // separator); the kernel's build version.
  static CString GetLog();
  static CString GetOcxAppPath();
  static void GetBulidVersion(int& major, int& minor);
  // The build's title and version texts, the version number as "%d%d" of major and minor, and
  // whether to show version details: never.
  static void AboutInformation(CString& title, CString& details, CString& version,
                               bool& showDetails);
  // The kernel's search path for support files (empty: the program's folder again) and the
  // control's resource folder.
  static CString GetSearchPath();
  static void SetSearchPath(const CString& folder);
  static CString GetResPath();
  static void SetResPath(const CString& folder);
  // Whether the kernel runs its handlers under its permanent exception guard.
  static void EnableProcessSHE(bool on);
  // 1 when the registry names the ActiveX build's server file and that file is there.
  int IsInstalledKvDrawXOcx();
  // Registers the thumbnail handler beside the library and the drawing file type for the
  // program (empty: "edit.exe" beside the library) in the user's registry file; 1 when the file
  // type's registration is complete.
  static int RegisterShellFileType(const CString& program);
  // Append the crash dumps ("KvBug*.dmp") or logs ("KvLog*.log", the folder printed on the
  // command line first) of the temporary folder as full paths; 1 when the list is not empty.
  static int GetKvBugFiles(std::vector<CString>& paths);
  static int GetKvLogFiles(std::vector<CString>& paths);
  // GDI+ for callers that draw pictures: every start counts, the last one counted back stops
  // what the starter started.
  static void GDIPlusInitialize();
  static void GDIPlusDeinitialize();
  // Whether the point lies inside the closed polygon (even-odd): 1 or 0.
  static int PointInPolygon(const std::vector<QyGePoint2d>& polygon, double x, double y);
  static bool IsNumerical(const CString& text);
  // |a - b| <= tolerance, and |a| <= tolerance.
  static bool IsEqual(double a, double b, double tolerance);
  static bool IsZero(double a, double tolerance);
  // Splits the text at every character of the separator into the list (cleared first); false
  // for an empty text or separator or when no part was found.
  static bool AnalyzeString(const CString& text, const CString& separator,
                            std::vector<CString>& parts);

  // A drawing file read off screen into a control of its own and written as WriteJpg writes
  // the layout (size and background as there); the control active before is active again
  // after. 0 when the source cannot be read, else WriteJpg's result.
  static int DwgToJpg(const CString& source, const CString& target, int width, int height,
                      unsigned long* background);
  // Fonts, linetypes and hatch patterns. The SHX font manager of the kernel: the default text
  // and big fonts (true when the file loads), the font folder's files, a font's kind, the
  // fonts that failed to load and a second try at one, and the folder fonts are looked for in.
  enum ShxFileFormat : int32_t { kShxShape = 0, kShxUnifont = 1, kShxBigfont = 2 };
  static bool SetDefaultText(const CString& fileName);
  static bool SetDefaultBigText(const CString& fileName);
  static bool GetAllShxFile(std::vector<CString>& names);
  static ShxFileFormat GetShxFileFormat(const CString& fileName);
  static void GetLoadFailedShxFile(std::vector<CString>& names);
  static bool ReLoadShxFile(const CString& fileName);
  static void SetShxFileDir(const CString& folder);
  // A new linetype record from a definition text for the database, in no table (the caller's);
  // null when the text gives no linetype.
  static QyDbLinetypeTableRecord* CreateLinetypeRecord(const CString& definition,
                                                       QyDbDatabase* database);
  // Every linetype, or the one of the name (letter case ignored, the record named as given),
  // of a linetype file or web address into the database (the working one when none is given):
  // added when new; an existing record of the name has its pattern replaced when `replace` is
  // set, else stays as it is. The reason of a failure is in GetLastError. True when one was
  // added or replaced; the id of the one added or replaced.
  static bool LoadAllLinetypeFromFile(const CString& file, QyDbDatabase* database, bool replace);
  static QyDbObjectId LoadLinetypeFromFile(const CString& file, const CString& name,
                                           QyDbDatabase* database, bool replace);
  // The linetype loading dialog (the active control's window owns it without a parent): after
  // OK the file, the chosen linetype's name and its description, and true; otherwise the three
  // are left as they were.
  static bool ShowLoadLinetypeDialog(CString& file, CString& name, CString& description,
                                     CWnd* parent);
  // The hatch of the closed area around the point (island option, search window, candidate
  // entities; null for any) with the pattern of the name; null when no area is found. Every
  // pattern of a pattern file as names, descriptions and new hatches; one pattern as a new
  // hatch, null when the file lacks it. Hatches are the caller's.
  static QyDbHatch* BuilderHatchFromPoint(const QyGePoint3d& point, int islandOption,
                                          QyDbExtents* extents, QyArray<QyDbObjectId>* ids,
                                          const CString& patternName);
  static bool LoadPattern(const CString& file, std::vector<CString>& names,
                          std::vector<CString>& descriptions, std::vector<QyDbHatch*>& hatches);
  static QyDbHatch* LoadPatternDefinition(const CString& file, const CString& patternName);
  // Flashing entities. TwinkeEnt starts flashing the entity in its document's view for `times`
  // flashes (0 or less: until stopped); false when it cannot be opened. StopTwinkeEnt stops one;
  // false when it cannot be opened.
  static bool TwinkeEnt(const QyDbObjectId& id, long times);
  static bool StopTwinkeEnt(const QyDbObjectId& id);
  // The colours (0x00BBGGRR) flashing cycles through; an empty list keeps the ones before.
  static void SetTwinkeColor(const std::vector<unsigned long>& colours);
  // The flash period in milliseconds for the next start of a document's flashing; below 10 is
  // ignored.
  static void SetTwinkeTime(long milliseconds);
  // The ids that flash in the control's document: an empty set shared by all callers when it
  // has none flashing yet (or no control is given).
  static const std::set<QyDbObjectId>& GetAllTwinkleEnt(COcxDlg* control);
  static bool StopAllTwinkeEnt(COcxDlg* control);
  // Image marks. A picture path may be a web address, fetched into a temporary file first; a
  // fetched picture is always read into the mark. Only pictures of no extension, "bmp", "jpg"
  // and "png" are taken; any other type is refused before it is fetched or read.
  static bool SetImageMarkFilName(QyDbKvImageMark* mark, const CString& path);
  static bool SetImageMarkTwinkeFilName(QyDbKvImageMark* mark, const std::vector<CString>& paths);
  // A new image mark in the block record (null: the current space of the control's database, the
  // active control's when none is given); the null id when it cannot be made.
  static QyDbObjectId DrawImageMark(COcxDlg* control, const CString& path,
                                    const QyGePoint3d& position, double scale, bool drawByDC,
                                    bool drawFlag, double width, double height,
                                    const std::vector<CString>* flashPaths, const CString* text,
                                    double textHeight, int colourIndex, bool readIntoEntity,
                                    QyDbBlockTableRecord* record, double angle,
                                    const QyDbObjectId& layer);
  // Backgrounds and the map's reference data. ImagePos: 0 draws the background picture in its
  // own size at the position, any other value fits it into the view.
  enum ImagePos : int { kImagePosOwnSize = 0, kImagePosFit = 1 };
  // An empty path removes the control's background picture (true). Otherwise the picture is
  // read (a web address fetched into a temporary file first; the transparency clamped to
  // 0..100); false when it cannot be had, with nothing else done. After a change the display
  // buffers are dropped and, with repaint, the view is drawn again. False without a control.
  static int OpenBackgroundImageFile(COcxDlg* control, const CPoint& position, const CString& path,
                                     int transparency, ImagePos imagePos, bool repaint);
  // The reactors that paint behind the control's drawing, asked in registration order; one
  // entry each however often registered. Not owned: the caller unregisters one before it goes.
  static void RegistDrawBackGroundReactor(COcxDlg* control, KvDrawBackGroundReactor* reactor);
  static void UnRegistDrawBackGroundReactor(COcxDlg* control, KvDrawBackGroundReactor* reactor);
  // The map point (map centre), map units per view pixel and the drawing point that matches the
  // map point (null: the map point itself, no shift); a module file name replaces the map
  // module's and no image library is loaded before it.
  static void SetKvGisDefaultData(const QyGePoint2d& mapPoint, double scale,
                                  const QyGePoint2d* drawingPoint, const CString* moduleName);
  // Drawing to map coordinates and back: shifted by the two reference points, z kept.
  static QyGePoint3d KvCadToGisCoord(const QyGePoint3d& point);
  static QyGePoint3d KvGisToCadCoord(const QyGePoint3d& point);
  // Loads the map module (a file name only, beside the control's libraries; never looked for
  // elsewhere) and calls its "Init"; its answer. Once loaded it stays, and a second call only
  // answers true. False before the drawing system is initialised, for a name with a folder in
  // it, a file that is not there or a module without "Init".
  static bool LoadKvGisLibrary();
  // Puts the control's document into map mode and zooms its view to the map window: the
  // drawing point of the map centre, as wide and high as the view's pixels at the map's units
  // per pixel. A zero resolution or a view too small for a window only sets the mode. 0
  // without a control, else 1.
  static int InitKvGisOcxStatus(COcxDlg* control);
  // Has the background object of the control's view (the active control when none is given)
  // drawn again: it is opened for write and closed without an undo record. False when the
  // view has none or it cannot be opened.
  static bool ReDrawBackGroundObject(COcxDlg* control);

  // Options of the view and its display. A null control sets the process-wide value where the
  // note says so; the setters marked "old" give the value before.
  // With a control: the document's view keeps the scale (and LWSCALE); its display, when it
  // has one, draws with it and is updated. Without one: the process-wide scale, old.
  static double SetShowWeightScale(COcxDlg* control, double scale);
  static double GetShowWeightScale(COcxDlg* control);
  // GRIDMODE and the document's grid drawer; nothing without a control.
  static void SetGridMode(COcxDlg* control, bool on);
  // Sets or clears polar tracking (bit 8 of AUTOSNAP) and hands the bits to the object snap.
  static void SetPoloarTrace(COcxDlg* control, bool on);
  // The frame around extended grips and the alternative editing mode: the control's (null:
  // the default of new controls); old, as 0 or 1.
  static int SetDrawExGripFrame(COcxDlg* control, int on);
  static void SetGripColor(uint32_t colour);
  static void SetExGripColor(uint32_t colour);
  // The colour selected entities are drawn in.
  static void SetSelectColor(uint32_t colour);
  static void setGripWidth(int size);
  // The factor on the chords of arcs on screen; old, as a whole number.
  static int SetDisplayPrecision(int density);
  // Whether the control's window hands key messages on to the view (the active control when
  // none is given); old, true without a control.
  static bool SetTranslateKeyMessage(COcxDlg* control, bool on);
  // Text editing switched off for the control (the active one when none is given).
  static void SetDisableEditText(COcxDlg* control, bool on);
  static bool IsDisableEditText(COcxDlg* control);
  // The printed line-width factor and black-and-white printing; old.
  static double SetPrintLineWidthScale(double scale);
  static bool SetBlackAndWhitePrint(bool on);
  // The control's full-screen state (the active control when none is given); FullScreen
  // leaves it for 0, toggles it for 2 and enters it for any other value.
  static bool IsFullScreen(COcxDlg* control);
  static void FullScreen(COcxDlg* control, int mode);
  // Process-wide switches: the new linetype algorithm, the right button as Enter, fonts
  // fetched from the server, the international edition (English texts).
  static void UseNewLineTypeAlgorithm(bool on);
  static void SetMouseRButtonEnter(bool on);
  static void SetDownLoadServerFont(bool on);
  static void setInternationalEdition(bool on);
  // The addresses of the TArch conversion service and of its downloads.
  static void SetProcessTzServer(const CString& address);
  static void SetDownloadTzServer(const CString& address);
  // Forgets every entity made ready for animation.
  static void IintAnimation();
  // The CAD API's switches of the same names.
  static void SetIsUnlimitScale(bool on);
  static void SetIsMoveAttribText(bool on);
  static bool IsMoveAttribText();
  static void SetUseNewTeigha(bool on);
  static void SetIsCorrectImageSize(bool on);
  // Fields of the library record that the host writes and reads.
  static void ShowToolBarContextMenu(bool on);
  static void SetIsEditLayerForPE(bool on);
  static bool IsEditLayerForPE();
  static void CorrectPrintPageMargin(bool on);
  static void SetCorrectPrintValue(double value);
  static void SetCallFindTextEvent(bool on);
  static bool IsCallFindTextEvent();
  static void SetDrawGridLine(bool on);
  static void SetShowStatusBarButton(bool on);
  static void EnableCustomEditControl(bool on);
  static void EnableCustomDeskCommandWindow(bool on);
  static void SetEcsExitFullScreen(bool on);
  static void SetKvCAD(bool on);
  static bool IsKvCAD();
  // The value stored under the key, upper-cased, for the control (the active one when none is
  // given); empty when absent or without a control.
  static CString GetUserParam(COcxDlg* control, const CString& key);
  // Forwards to Kv::KvMessageBox.
  static int KvMessageBox(const CString& text, UINT type, CWnd* owner);
  // The plug-ins of the full program, loaded by name.
  static void LoadKvCADModule();
  // Further folders SHX fonts are looked for in, after the font folder, in the order added.
  static void AddExtShxPath(const CString& folder);
  static void ClearExtShxPath();
  // The folders referenced drawings are looked for in; FindDwgFilePath gives the first that
  // holds a file of the name (its folders dropped), empty when none does.
  static void AddDwgFileSearchPath(const CString& folder);
  static void ClearDwgFileSearchPath();
  static CString FindDwgFilePath(const CString& file);
  // The base library's pool allocator.
  static void* Allocate(size_t size);
  static void Deallocate(void* pointer, size_t size);
  // Opens the file or address with the shell's "open"; true when the shell started it.
  static bool GotoURL(const CString& file, int showCommand, const CString& parameters,
                      const CString& folder);
  // Runs the password dialog; on OK the typed text replaces the argument and the answer is
  // true.
  static bool ShowPasswordDialog(CString& password);
  // The document's browser-mode flag; 0 without a control.
  static int IsBrowner(COcxDlg* control);
  // Tells the tool bar kit of the calling thread that mouse tracking was lost, which closes its
  // open pop-up menus as if dismissed. The control is not needed.
  static void SendTrackLost(COcxDlg* control);
  // A drawing shown behind the control's own (a local path, or a web address fetched into a
  // temporary file first; a name of a type no drawing is read from is refused before anything
  // is fetched), its by-colour colours recoloured from the colour (0x00BBGGRR: the colour
  // itself with `fixedColour`, else each channel shifted by it), the view zoomed to its
  // extents when asked, the view drawn again with `redraw`. The background's own view starts
  // on the control's background colour and gradient: they are the kernel's defaults for the
  // time of the call. 1 when read; a failure removes the background drawing there was and
  // gives 0. 0 without a control.
  static int OpenBackgroundFile(COcxDlg* control, const CString& path, unsigned long colour,
                                int fixedColour, int zoomExtents, int redraw);

  // The dock bar, the property window and the desk command window of a control (the active
  // one when none is given).
  // The panel made for exactly that run-time class; the current panel for a null class; null
  // when there is none.
  static KvDockbarBaseDialog* GetDockbarDialog(CRuntimeClass* panelClass,
                                               COcxDlg* control = nullptr);
  // Whether the dock bar is shown and, for a class, its current panel is of exactly that class.
  static int IsShowDockbarDialog(CRuntimeClass* panelClass, COcxDlg* control = nullptr);
  // Hides the shown dock bar and places and redraws the control.
  static void HideDockbarDialog(COcxDlg* control = nullptr);
  // On the linked parent control when there is one: nothing while the dock bar is disabled;
  // hides the dock bar when its current panel is of that class and shown; otherwise shows the
  // panel of that class, made on the first switch to it.
  static void SwitchDockbarDialog(CRuntimeClass* panelClass, COcxDlg* control = nullptr);
  static void DisableDockbarDialog(COcxDlg* control, bool disable);
  // Links a control to a parent control whose dock bar it uses (null unlinks); a parent that
  // is released is forgotten.
  static void InitParentKvDraw(COcxDlg* control, COcxDlg* parent);
  static COcxDlg* getParentKvDraw(COcxDlg* control);
  // The property window for controls made from now on, and whether it is available: switched
  // on and at least one property editor registered.
  static void EnablePropertyEditWindow(bool on);
  static bool IsEnablePropertyEditWindow();
  // Adds a property editor once; the list does not own it.
  static void RegistPropertyEditReactor(IKvObjectProperty* reactor);
  // Shows or hides the control's property window when it is available and its state changes:
  // the editors hear it, then the control is placed and redrawn.
  static void ShowPropertyEditWindow(COcxDlg* control, int show);
  // The property window at the right (non-zero) or the left of the view, the dock bar on the
  // other side; a shown one is placed again.
  static void SetPropertyWindowsPos(COcxDlg* control, int side);
  // The property window's state; 0 when it is not available.
  static int IsShowPropertyEditWindow(COcxDlg* control);
  // Whether controls made from now on have a desk command window.
  static void EnableDeskCommandWindow(bool on);
  // Shows or hides the control's desk command window.
  static void ShowDeskCommandWindow(COcxDlg* control, int show);
  // Every drawing of the source folder (".dwg" and ".dxf", not its sub-folders) printed into
  // PDF files through the PDF printer driver, the files copied into the target folder; the
  // callbacks (may be null) choose the files and pages and hear single files' failures. The
  // active document stays active. 1 done; 0 with the reason in the error object.
  static int MultiDwgConvertPdf(const CString& sourceFolder, const CString& targetFolder,
                                CKvConvertPdfParam* param);
  // Context menus and panes of a control.
  // Shows the context menu of the file (a path, or an address of a host the settings list) at
  // the drawing point; the kit's answer, 0 without a control, menu or fetched file.
  static int TrackPopupMenu(COcxDlg* control, double x, double y, const CString& pathOrAddress);
  // The entity under the last context menu's point, once per menu; the null id without a
  // control. The filter list is freed in every case.
  static QyDbObjectId GetPopupMenuPosEntity(COcxDlg* control, resbuf* filter);
  // Without a control these set the default of controls made later.
  static void ShowCommandWindow(COcxDlg* control, int show);
  static void ShowModelBar(COcxDlg* control, int show);
  // Whether the command line shows the shortcut text of commands; the control is not used.
  static void SetShowShortcutCommandString(COcxDlg* control, bool on);
  // Lays the control's child windows out again; nothing without a control.
  static void CalcChildWindowPos(COcxDlg* control);
};
