#pragma once
// The services the lower folders of the drawing control ask of the folders above them: what the
// start-up, the callbacks and the control's shared data cannot do at their own height. Each
// service is an interface here and the one services object holds the implementation in use of
// each, as the CAD API's services object does for the CAD API's folders (KvServices).
//
// What happens when none is installed is said here and nowhere else: each interface's own
// bodies are that answer, and the services object holds one such default of each until
// KvDraw::InitKvDraw installs the control's own implementations (and again after
// KvDraw::UnInitKvDraw takes them out). A caller never checks whether a service is there.
#include <cstdint>
#include <memory>

#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyRxClass.h"
#include "platform/ui/GdiTypes.h"

class CBitmap;
class CDC;
class COcxDlg;
class CStatusBarInformationReactor;
class CWnd;
class IKernel;
class IKvArx;
class QyDbDatabase;
class QyDbObjectId;
class QyGePoint2d;
class KvBmpDC;
class KvDocBase;
class KvDocArx;
class KvResbuf;
class KvResourcesManager;
class KvSystemEventReactor;
class QyDbDatabase;
class QyEditorReactor;

// The control windows, which live in the control folder above: the live list and the release
// of a control.
class KvControlHost {
 public:
  virtual ~KvControlHost() = default;
  // Makes the list of live controls, empty (start-up). None installed: nothing, there is no
  // list and no control can be made.
  virtual void MakeControlList();
  // Destroys every live control and empties the list (shut-down). None installed: nothing.
  virtual void ReleaseAllControls();
  // Releases the control whose document this is; 1 when one was released. None installed: 0,
  // nothing is touched.
  virtual int ReleaseControlOf(KvDocBase* document);
  // Makes the control's document the active one (a null control changes nothing) and gives the
  // control that was current before. None installed: null, with one debug line; nothing
  // changes.
  virtual COcxDlg* SetCurrentControl(COcxDlg* control);
  // The drawing length that the pixels span in the control's view. None installed: 0, with one
  // debug line.
  virtual double PixelsToDrawing(COcxDlg* control, int32_t pixels);
};

// The control's settings table, whose rows the start-up reads in two passes.
class KvStartSettings {
 public:
  virtual ~KvStartSettings() = default;
  // Makes the settings object and runs its first pass. None installed: nothing, every option
  // keeps its default.
  virtual void MakeAndRunFirstPass();
  // None installed: nothing.
  virtual void RunSecondPass();
  // Drops the settings object. None installed: nothing.
  virtual void Drop();
};

// The control's language tables.
class KvStartLanguage {
 public:
  virtual ~KvStartLanguage() = default;
  // Loads the language of the key from the file (empty: the default language file). None
  // installed: false, no table is made.
  virtual bool LoadLanguage(const CString& key, const CString& fileName);
  // Frees every cached text and the table (shut-down). None installed: nothing.
  virtual void FreeTables();
};

// The callback objects the kernel and the CAD API are started with; each is made once with
// new and kept by its receiver.
class KvStartCallbacks {
 public:
  virtual ~KvStartCallbacks() = default;
  // None installed: null, the kernel starts without a host.
  virtual IKernel* MakeKernelInterface();
  // None installed: null, the CAD API starts without a callback object.
  virtual IKvArx* MakeArxInterface();
};

// The comparison entity, whose class the start-up registers once per process.
class KvCompareEntity {
 public:
  virtual ~KvCompareEntity() = default;
  // The pseudo-constructor of the comparison entity. None installed: null, and no class is
  // registered (there is nothing to make its objects with).
  virtual QyRxClass::PseudoConstructor PseudoConstructor();
};

// The cursors, icons and brushes of the views.
class KvStartResources {
 public:
  virtual ~KvStartResources() = default;
  // The resources manager with its resources loaded from the library's own resources (the
  // resource handle is the library's during the call); made on the first call, kept by the
  // service, the same one ever after. None installed: null, the views have no resources.
  virtual KvResourcesManager* MakeResourcesManager();
};

// The two editor reactors of the control: the property tool bar's editor part and the aerial
// view's reactor. Each lives as long as the process.
class KvEditorReactors {
 public:
  virtual ~KvEditorReactors() = default;
  // None installed: null each, no reactor is added.
  virtual QyEditorReactor* PropertyToolBarReactor();
  virtual QyEditorReactor* AerialViewReactor();
};

// The grip handlers, registered with the kernel's system events after the start-up.
class KvGripReactors {
 public:
  virtual ~KvGripReactors() = default;
  // None installed: null each, nothing is registered.
  virtual KvSystemEventReactor* GripReactor();
  virtual KvSystemEventReactor* ExGripReactor();
};

// The tool bar kit of the control windows.
class KvBarKit {
 public:
  virtual ~KvBarKit() = default;
  // Switches the kit to the paint theme and records it in the kit's settings. None installed:
  // nothing.
  virtual void SetTheme(int theme);
  // Frees the image manager's icons and releases the paint manager (shut-down). None
  // installed: nothing.
  virtual void Release();
};

// The control's custom functions, added at start-up in the group "KvDraw".
class KvCustomFunctions {
 public:
  virtual ~KvCustomFunctions() = default;
  using Function = bool (*)(const KvResbuf* input, KvResbuf* output);
  // The body of the custom function of the name. None installed: null, the name is not added.
  virtual Function Body(const CString& name);
};

// The Windows sockets a save to an address starts.
class KvSockets {
 public:
  virtual ~KvSockets() = default;
  // Cleans the started sockets up (shut-down, only when they were started). None installed:
  // nothing.
  virtual void Cleanup();
};

// The preview pictures stored in drawing files, which the control folder reads through the file
// modules.
class KvFilePreviews {
 public:
  virtual ~KvFilePreviews() = default;
  // A new bitmap with the preview stored in the file, owned by the caller. None installed:
  // null, no file has a preview.
  virtual std::unique_ptr<CBitmap> GetPreviewBmp(const CString& path);
};

// The drawing control windows that the host dialogs of the lower folders make inside themselves
// and draw from.
class KvHostedControls {
 public:
  virtual ~KvHostedControls() = default;
  // A control window in the parent at the rectangle (its client coordinates), reading the tool
  // bar files. None installed: null, no control is made.
  virtual COcxDlg* CreateControl(CWnd* parent, const RECT& rect, const CString& toolbarFiles);
  // Releases a control made here. None installed: nothing.
  virtual void FreeControl(COcxDlg* control);
  // Opens the drawing of the local path or web address into the control, with the read
  // content mode: non-zero when it opened. None installed: 0.
  virtual int OpenDrawing(COcxDlg* control, const CString& path, int mode);
  // The control's status-bar information reactor list. None installed: nothing.
  virtual void RegisterStatusReactor(COcxDlg* control, CStatusBarInformationReactor* reactor);
  virtual void RemoveStatusReactor(COcxDlg* control, CStatusBarInformationReactor* reactor);
  // The control's database. None installed: null.
  virtual QyDbDatabase* Database(COcxDlg* control);
  // The current viewport record of the control's document. None installed: the null id.
  virtual QyDbObjectId CurrentViewportId(COcxDlg* control);
  // Draws the window between the corners of the control's drawing into the DC at width x height
  // pixels. None installed: false, nothing is drawn.
  virtual bool DrawWindowToDC(COcxDlg* control, CDC* dc, int width, int height,
                              const QyGePoint2d& corner1, const QyGePoint2d& corner2);
  // A control for a host that is never shown, drawn from behind another control's view: made in
  // the parent at the rectangle without making its document the active one, with no command
  // line, tool bars, layout tabs or coordinate icon, its view on the kernel's default
  // background colour and gradient. None installed: null, no control is made.
  virtual COcxDlg* CreateHiddenControl(CWnd* parent, const RECT& rect);
  // The control's window and its document's view window. None installed: null.
  virtual CWnd* ControlWindow(COcxDlg* control);
  virtual CWnd* ViewWindow(COcxDlg* control);
  // The control's document. None installed: null.
  virtual KvDocArx* Document(COcxDlg* control);
  // Stops the control window's own timers and the host's user timers. None installed: nothing.
  virtual void StopTimers(COcxDlg* control);
};

// The layer manager dialog of the control's user interface, which the commands open.
class KvLayerManagerDialog {
 public:
  virtual ~KvLayerManagerDialog() = default;
  // Runs the dialog modally over the database, owned by the parent window; the button that
  // ended it. None installed: nothing is shown, 2 (cancelled).
  virtual int DoModal(QyDbDatabase* database, CWnd* parent);
};

// The map background layers of a control in GIS mode, which the output folder above draws and
// which follow the mouse while the view pans.
class KvPanBackground {
 public:
  virtual ~KvPanBackground() = default;
  // Whether the document's control has background layers registered. None installed: false,
  // with one debug line.
  virtual bool HasBackgroundLayers(KvDocBase* document);
  // In GIS mode with a cached background picture: a new bitmap of the picture's size holding
  // it, registered with the control's background layers as the one that moves, owned by the
  // caller. None installed: null, with one debug line; no background moves.
  virtual std::unique_ptr<KvBmpDC> BeginMovingPicture(KvDocBase* document);
  // The moving picture goes (the pan ended); the layers forget it. None installed: nothing.
  virtual void EndMovingPicture(KvDocBase* document);
};

// The pictures of a document's view that the output folder draws and writes: the saves by
// extension hand it the picture files and the previews stored in drawings.
class KvPictureWriters {
 public:
  virtual ~KvPictureWriters() = default;
  // Writes the current layout as a JPEG (by the path, also PNG or BMP) or BMP file at width x
  // height pixels (a width of 10 or less is 4000, so -1 by -1 is 4000 by 4000), on the
  // background colour when one is given; non-zero when written. None installed: 0, one debug
  // line, no file.
  virtual int WriteJpg(KvDocArx* document, const CString& path, int width, int height,
                       const COLORREF* background);
  virtual int WriteBmp(KvDocArx* document, const CString& path, int width, int height,
                       const COLORREF* background);
  // Draws the drawing's window between the corners (lower left, upper right) into the DC at
  // (x, y), width x height pixels, on the background colour; true when drawn. None installed:
  // false, one debug line, nothing drawn.
  virtual bool DrawToDc(KvDocArx* document, CDC* dc, int x, int y, int width, int height,
                        const QyGePoint2d& lowerLeft, const QyGePoint2d& upperRight,
                        COLORREF background);
};

// The entity flashing of a document's view, which the output folder above runs.
class KvFlashService {
 public:
  virtual ~KvFlashService() = default;
  // Whether the document's flashing manager flashes the entity now. None installed: false,
  // with one debug line; nothing flashes.
  virtual bool IsFlashing(KvDocBase* document, const QyDbObjectId& entity);
};

// The raster image insertion of the output folder above: its file dialog, insertion point, scale
// and angle.
class KvImageInsertion {
 public:
  virtual ~KvImageInsertion() = default;
  // Runs the image insertion command. None installed: nothing, with one debug line.
  virtual void InsertImageCommand();
};

// The static face's reads into the control that owns a document, which the open commands end
// in: the control, its road to web addresses and the password it keeps for a later save lie in
// the folders above.
class KvDrawingReads {
 public:
  virtual ~KvDrawingReads() = default;
  // Reads the file into the document's control by its extension (KvDraw::ReadDwg): non-zero
  // when read, 0 with the reason in the error object. None installed: 0, one debug line,
  // nothing is read.
  virtual int ReadDwg(KvDocArx* document, const CString& path, bool readOnly, int content,
                      const wchar_t* password, bool partialLoad);
  // Opens a local path or a web address into the document's control (KvDraw::OpenWebDwg).
  // None installed: 0, one debug line, nothing is read.
  virtual int OpenWebDwg(KvDocArx* document, const CString& address, int content,
                         const wchar_t* password, bool partialLoad);
};

// The main print dialog of the output folder above, with its preview.
class KvOutputService {
 public:
  virtual ~KvOutputService() = default;
  // Shows the main print dialog over the parent with the print window (whether one is given,
  // its centre, width and height) and the mode (1: the user may ask to pick the window); sets
  // `repick` when the user asks to pick the print window in the drawing, and `fixedRatio` to
  // the width over height that pick keeps (0: any). The button that ended the dialog. None
  // installed: nothing is shown, `repick` is cleared, one debug line, 2 (cancelled).
  virtual int ShowMainPrintDialog(CWnd* parent, bool windowGiven, const QyGePoint2d& centre,
                                  double width, double height, bool& repick, int mode,
                                  double& fixedRatio);
};

// The display switches of a control window, which the control folder above keeps: the view's
// drawing quality, line weights and background, the aerial view, full screen and the tool
// bars.
class KvControlDisplay {
 public:
  virtual ~KvControlDisplay() = default;
  // None installed: false each, with one debug line.
  virtual bool IsHighQualityDraw(COcxDlg* control);
  virtual bool IsShowLineWeight(COcxDlg* control);
  // None installed: nothing changes, with one debug line.
  virtual void SetHighQualityDraw(COcxDlg* control, bool on);
  virtual void SetShowLineWeight(COcxDlg* control, bool on);
  // Sets the view's background and redraws it. None installed: nothing, one debug line.
  virtual void SetViewColor(COcxDlg* control, COLORREF colour);
  // Redraws the control's aerial view from the drawing. None installed: nothing.
  virtual void RefreshAerialView(COcxDlg* control);
  // Full-screen mode: 0 off, 1 on, 2 toggles. None installed: nothing, one debug line.
  virtual void SetFullScreen(COcxDlg* control, int mode);
  // Shows the tool bar kit's customisation sheet over the control's command bars, modally;
  // false when the control has none. None installed: false, one debug line.
  virtual bool CustomizeToolbars(COcxDlg* control);
};

// The drafting settings dialog of the control's user interface (object snap, polar tracking,
// grid and snap), which the control's custom functions open.
class KvDraftingSettingsDialog {
 public:
  virtual ~KvDraftingSettingsDialog() = default;
  // Runs the dialog modally on the page for the document, owned by the control's window; the
  // button that ended it. None installed: nothing is shown, 2 (cancelled), with one debug line.
  virtual int DoModal(int page, KvDocArx* document, COcxDlg* control);
};

// The overlays the output folder above paints over a view's picture: the coordinate-system
// icon and the scale bar, into the DC the display is being drawn into.
class KvViewOverlays {
 public:
  virtual ~KvViewOverlays() = default;
  // The icon of the display's coordinate system, its letters reversed or not, at the origin
  // when it fits there. None installed: false, one debug line, nothing drawn.
  virtual bool PaintCoordIcon(CDC* dc, void* display, bool reverseLetters, bool atOrigin);
  // The scale bar in the view's lower right corner; false when no bar could be sized. None
  // installed: false, one debug line, nothing drawn.
  virtual bool PaintScaleBar(CDC* dc, void* display);
};

// The services: (interface, member of KvDrawServices::Set, accessor).
#define KV_DRAW_SERVICES(X)                                       \
  X(KvControlHost, controlHost, ControlHost)                      \
  X(KvStartSettings, startSettings, StartSettings)                \
  X(KvStartLanguage, startLanguage, StartLanguage)                \
  X(KvStartCallbacks, startCallbacks, StartCallbacks)             \
  X(KvCompareEntity, compareEntity, CompareEntity)                \
  X(KvStartResources, startResources, StartResources)             \
  X(KvEditorReactors, editorReactors, EditorReactors)             \
  X(KvGripReactors, gripReactors, GripReactors)                   \
  X(KvBarKit, barKit, BarKit)                                     \
  X(KvCustomFunctions, customFunctions, CustomFunctions)          \
  X(KvSockets, sockets, Sockets)                                  \
  X(KvFilePreviews, filePreviews, FilePreviews)                   \
  X(KvHostedControls, hostedControls, HostedControls)             \
  X(KvLayerManagerDialog, layerManager, LayerManager)             \
  X(KvPanBackground, panBackground, PanBackground)                \
  X(KvPictureWriters, pictureWriters, PictureWriters)             \
  X(KvFlashService, flash, Flash)                                 \
  X(KvImageInsertion, imageInsertion, ImageInsertion)             \
  X(KvDrawingReads, drawingReads, DrawingReads)                   \
  X(KvOutputService, output, Output)                              \
  X(KvControlDisplay, controlDisplay, ControlDisplay)             \
  X(KvDraftingSettingsDialog, draftingSettings, DraftingSettings) \
  X(KvViewOverlays, viewOverlays, ViewOverlays)

// The one services object of the control: the implementation in use of each service, never
// null.
class KvDrawServices {
 public:
  // The implementations KvDraw::InitKvDraw (or a test) installs in one call; a null member
  // leaves that service as it is.
  struct Set {
#define KV_DRAW_SERVICE_MEMBER(type, member, accessor) type* member = nullptr;
    KV_DRAW_SERVICES(KV_DRAW_SERVICE_MEMBER)
#undef KV_DRAW_SERVICE_MEMBER
  };

#define KV_DRAW_SERVICE_ACCESSOR(type, member, accessor) \
  static type& accessor() { return *s_current.member; }
  KV_DRAW_SERVICES(KV_DRAW_SERVICE_ACCESSOR)
#undef KV_DRAW_SERVICE_ACCESSOR

  // Installs the set's non-null members.
  static void Install(const Set& services);
  // Installs the set's non-null members where the default is in use; one installed before (by
  // the host, or a test's guard) stays.
  static void InstallOverDefault(const Set& services);
  // Puts every service back to its default.
  static void Uninstall();
  // Installs one service (null: its default) and gives the one in use before, for a guard that
  // puts it back (KvScopedService).
  template <class Service>
  static Service* Exchange(Service* service) {
    Service*& slot = Slot(static_cast<Service*>(nullptr));
    Service* previous = slot;
    slot = service != nullptr ? service : &Default(static_cast<Service*>(nullptr));
    return previous;
  }

 private:
#define KV_DRAW_SERVICE_SLOT(type, member, accessor)     \
  static type*& Slot(type*) { return s_current.member; } \
  static type& Default(type*);
  KV_DRAW_SERVICES(KV_DRAW_SERVICE_SLOT)
#undef KV_DRAW_SERVICE_SLOT

  static Set s_current;
};

// KvScopedService guards the control's services too.
#define KV_DRAW_SERVICE_HOLDER(type, member, accessor) \
  template <>                                          \
  struct KvServiceHolder<type> {                       \
    using Type = KvDrawServices;                       \
  };
KV_DRAW_SERVICES(KV_DRAW_SERVICE_HOLDER)
#undef KV_DRAW_SERVICE_HOLDER
