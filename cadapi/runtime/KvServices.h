#pragma once
// The services the lower folders of the CAD API ask of the folders above them: what an entity
// base, a drawing sink, a database, a clip or a block explode cannot do with what lies at its
// own height. Each service is an interface here and the one services object holds the
// implementation in use of each.
//
// What happens when none is installed is said here and nowhere else: each interface's own
// bodies are that answer, and the services object holds one such default of each until
// Kv::InitArx installs the API's own implementations (and again after Kv::UnInitArx takes them
// out). A caller never checks whether a service is there: it asks, and before start-up it gets
// the answer written below.
//
// Asking costs one virtual call through a pointer held in a static; no look-up per call.
#include <vector>

#include "cadapi/runtime/QyDbEntity.h"

class GraphUnitOpt;
class KvActiveDocument;
class KvObjectDatabaseLink;
class KvDabebaseSystemVariable;
class KvDisplayDataControl;
class KvDocArx;
class KvDocBase;
class QyApDocument;
class QyDbAbstractViewTableRecord;
class QyDbBlockTableRecord;
class QyDbDatabase;
class QyDbIdMapping;
class QyDbPolyline;
class QyDbSplineImp;
class QyGeMatrix3d;
class QyGePoint2d;
class QyGeVector3d;
class QyGiSubEntityTraitsImp;

// What the display road does with entities: a new entity's display-data control, installed
// over its object's (the object implementation owns it from then on). The control hears each
// write check with its flags: 0x1 for the property kind, 0x2 for the graphics kind.
class KvEntityDisplayService {
 public:
  virtual ~KvEntityDisplayService() = default;
  // None installed: null, the entity keeps its object's control.
  virtual KvDisplayDataControl* MakeControl(QyDbEntity* entity);
};

// What the intersection table of the entity base needs of the curve entities: the curve classes
// describe themselves, so that the table needs no curve class at its height.
class KvCurveShapeService {
 public:
  virtual ~KvCurveShapeService() = default;
  // The shape of an entity (kNone for any other class). None installed: kNone for every entity,
  // so that nothing intersects.
  virtual KvCurveShape::Kind ShapeOf(const QyDbEntity* entity, KvCurveShape& shape);
  // A lightweight polyline against another polyline, a line, or a 2D arc or circle given as its
  // shape; appends the points and gives the status. None installed: eInvalidInput, no points.
  virtual Qycore::ErrorStatus PolylineWith(const QyDbEntity* polyline, const QyDbEntity* other,
                                           const KvCurveShape& otherShape, QyDb::Intersect mode,
                                           QyArray<QyGePoint3d>& points, int flags);
};

// The drawing of the polyline and the spline, which live above the drawing sink.
class KvCurveDrawService {
 public:
  virtual ~KvCurveDrawService() = default;
  // Writes the polyline into the writer, every point through the transform when one is given,
  // thin arcs as kernel arcs (or, when transformed and `arcsAsArcs` is false, as their chords),
  // widths times `widthScale` when transformed. None installed: false, nothing written.
  virtual bool DrawWidePolyline(const QyDbPolyline& polyline, GraphUnitOpt* writer, bool continuous,
                                const QyGeMatrix3d* transform, bool arcsAsArcs, double widthScale);
  // Writes the spline's display points into the writer as one polyline, every point through
  // the transform when one is given. None installed: false, nothing written.
  virtual bool DrawSpline(const QyDbSplineImp& spline, GraphUnitOpt* writer,
                          const QyGeMatrix3d* transform);
};

// What exploding a block reference does with classes above the reference: a hatch copy scales
// its pattern by the insert's X scale factor before it is transformed.
class KvBlockExplodeService {
 public:
  virtual ~KvBlockExplodeService() = default;
  // None installed: the copy keeps its pattern scale.
  virtual void ScaleCopy(QyDbEntity* copy, double xScale);
};

// The copy of an object's extension dictionary onto another object (block explosion into the
// owner block, and the database's copies).
class KvExtensionCopyService {
 public:
  virtual ~KvExtensionCopyService() = default;
  // None installed: false, nothing copied.
  virtual bool CopyExtensionDictionary(QyDbObject* source, QyDbObject* target);
};

// What the polyline's intersection needs from the curve bridge above it: the points where a
// segment meets a full circle (z 0).
class KvPolylineIntersectService {
 public:
  virtual ~KvPolylineIntersectService() = default;
  // Appends the crossings and gives their number. None installed: 0, so that flat arcs are met
  // by the arc routine alone.
  virtual int LineCircle(const QyGePoint2d& start, const QyGePoint2d& end,
                         const QyGePoint2d& centre, double radius, QyArray<QyGePoint3d>& points);
};

// The names of the files the documents show, for the database below the documents (a reader
// names the file, a picture looks for its file beside the drawing).
class KvDocumentNameService {
 public:
  virtual ~KvDocumentNameService() = default;
  // Names the file the document shows. None installed: nothing is named.
  virtual void NameFile(QyApDocument* document, LPCTSTR fileName);
  // The file name the document shows. None installed: empty.
  virtual CString FileName(QyApDocument* document);
};

// How the display road finds the document that shows a database: the kernel document (whose
// display handle shows its current layout) and the block table record of that layout.
class KvDatabaseDocumentService {
 public:
  virtual ~KvDatabaseDocumentService() = default;
  // The document of the database, or null; `currentSpace` receives the block table record of
  // its current layout (left alone when there is no document). None installed: null, so that
  // closing an entity updates no display and regenerations keep no graph units for entities.
  virtual KvDocBase* DocumentOf(QyDbDatabase* database, QyDbObjectId& currentSpace);
};

// Redraws the display of the document that shows the database, after a layer changed the
// picture.
class KvLayerDisplayService {
 public:
  virtual ~KvLayerDisplayService() = default;
  // None installed: nothing is redrawn.
  virtual void Refresh(QyDbDatabase* database);
};

// Regenerations that the view records and the views ask for, done above them.
class KvRegenService {
 public:
  virtual ~KvRegenService() = default;
  // Rebuilds the display data of the layout a record shows, when its new window left what the
  // display data was built for. None installed: nothing is rebuilt.
  virtual void RegenViewRecord(QyDbAbstractViewTableRecord* record);
  // Builds the space data of the document's current layout again, after a view's size
  // re-centred its logic square. None installed: nothing is rebuilt.
  virtual void RebuildCurrentLayout(KvDocArx* document);
};

// What a block reference's clip needs of the curve and block reference classes above it.
class KvClipService {
 public:
  virtual ~KvClipService() = default;
  // The ends of a line or polyline; false when it cannot. None installed: false, so that a line
  // against a clip polygon is not in.
  virtual bool CurveEnds(const QyDbEntity* curve, QyGePoint3d& start, QyGePoint3d& end);
  // The extents of a block reference without its own clip. None installed: the extents the
  // entity gives itself.
  virtual Qycore::ErrorStatus ExtentsWithoutClip(const QyDbEntity* reference, QyDbExtents& extents);
};

// What a new database and a write block take from the layers above the database.
class KvDatabaseBuildService {
 public:
  virtual ~KvDatabaseBuildService() = default;
  // Takes the user's drafting settings from the application profile into a new drawing's
  // header variables (without change notifications); a new drawing asks only in a process with
  // an application object. None installed: the drawing keeps its own values.
  virtual void TakeDraftingSettings(KvDabebaseSystemVariable& variables);
  // Converts one viewport of a write block: `viewport` is open for read, `modelSpace` is the
  // target's model space open for write, `mapping` the copy's own mapping and `callerMapping`
  // the caller's (may be null). None installed: the viewport is left out of the write block.
  virtual void WblockViewport(QyDbEntity* viewport, QyDbDatabase* target,
                              QyDbBlockTableRecord* modelSpace, QyDbIdMapping& mapping,
                              QyDbIdMapping* callerMapping);
};

// The joining of a hatch loop given as several curves into one polyline, done by the curve
// compositing code above the hatch.
class KvCurvesCompositeService {
 public:
  virtual ~KvCurvesCompositeService() = default;
  // Joins the entities into one new polyline (tolerance given), owned by the caller; 0 with the
  // polyline, else a failure status. None installed: eInvalidInput (3), no polyline.
  virtual int JoinCurves(const QyArray<QyDbObjectId>& ids, double tolerance,
                         QyDbPolyline*& polyline);
};

// The object-to-world matrix of an entity's own coordinate system (texts drawn off the XY
// plane), as the drawing-file module computes it.
class KvEntityOcsService {
 public:
  virtual ~KvEntityOcsService() = default;
  // The matrix of the normal into `matrix`; false when it gives none. None installed: false,
  // and the entity is drawn through the identity.
  virtual bool OcsToWorld(const QyGeVector3d& normal, QyGeMatrix3d& matrix);
};

// Shows the undo's messages on the command line of the active document.
class KvUndoEchoService {
 public:
  virtual ~KvUndoEchoService() = default;
  // None installed: nothing is shown.
  virtual void Echo(const TCHAR* text);
};

// Where the server family's block references find the display data of their blocks, which
// they send as instances of it (QyDbBlockReference::CreateBlockReferenceDisplayTable_worldDraw):
// the display table of the document being drawn keeps that data per block. The documents lie
// above the block reference; the desktop family draws its references otherwise and asks none.
//
// What a display interface reads back: a block's display data lies in the document's display
// table under the block record's handle (KvDispalyTable::GetBlockRecordDisplayHandle), built once
// however often the block is placed; each placement is one block-reference unit of the drawing's
// own display data (stuBlockReferencePropery: the block record's handle, the matrix that takes
// the block's display data into the drawing, the box and the clip boundary).
class KvBlockDisplaySource {
 public:
  virtual ~KvBlockDisplaySource() = default;
  // The display handle of the block (`blockHandle` its handle, `blockId` its id) in the
  // document's display table: made, zoomed to the block and built from the block under the
  // traits on first use. Null when the document has no display table. None installed: null, no
  // block has display data and a reference drawn as an instance answers false without drawing.
  virtual void* BlockDisplay(QyApDocument* document, uint64_t blockHandle,
                             const QyDbObjectId& blockId, QyGiSubEntityTraitsImp* traits);
};

// What the model-space scope (CTempSSetToModel) and a paper viewport's look into model space ask
// of the active document's views. Display data are the document's own, handed back as they
// came. None installed: no model-space display, so that the scope changes nothing, and no
// point is brought into a search space.
class KvDocModelSpaceView {
 public:
  virtual ~KvDocModelSpaceView() = default;
  // Whether the document's model-space viewport component has a display. None installed: false.
  virtual bool HasModelSpaceDisplay();
  // None installed: null.
  virtual void* CurrentDisplayData();
  // None installed: nothing is made current.
  virtual void SetCurrentDisplayData(void* displayData);
  virtual void MakeModelSpaceDisplayCurrent();
  // The active view record of the model-space viewport component. None installed: null.
  virtual QyDbObjectId ModelSpaceViewId();
  // Brings the point into the search space of the view's display. None installed: nothing.
  virtual void ZoomPointToSearchSpace(double x, double y, const QyDbObjectId& view);
};

// The services: (interface, member of KvServices::Set, accessor). The active document
// (KvActiveDocument, in KvIdList.h) and the objects' database link (KvObjectDatabaseLink, in
// QyDbObject.h) say their answers where they are declared.
#define KV_SERVICES(X)                                                \
  X(KvEntityDisplayService, entityDisplay, EntityDisplay)             \
  X(KvCurveShapeService, curveShape, CurveShape)                      \
  X(KvCurveDrawService, curveDraw, CurveDraw)                         \
  X(KvBlockExplodeService, blockExplode, BlockExplode)                \
  X(KvExtensionCopyService, extensionCopy, ExtensionCopy)             \
  X(KvPolylineIntersectService, polylineIntersect, PolylineIntersect) \
  X(KvDocumentNameService, documentName, DocumentName)                \
  X(KvDatabaseDocumentService, databaseDocument, DatabaseDocument)    \
  X(KvLayerDisplayService, layerDisplay, LayerDisplay)                \
  X(KvRegenService, regen, Regen)                                     \
  X(KvClipService, clip, Clip)                                        \
  X(KvDatabaseBuildService, databaseBuild, DatabaseBuild)             \
  X(KvCurvesCompositeService, curvesComposite, CurvesComposite)       \
  X(KvEntityOcsService, entityOcs, EntityOcs)                         \
  X(KvUndoEchoService, undoEcho, UndoEcho)                            \
  X(KvBlockDisplaySource, blockDisplay, BlockDisplay)                 \
  X(KvDocModelSpaceView, modelSpaceView, ModelSpaceView)              \
  X(KvActiveDocument, activeDocument, ActiveDocument)                 \
  X(KvObjectDatabaseLink, databaseLink, DatabaseLink)

// Which programs must have a service installed once their start-up is complete. A required
// service answers its default only before the start-up that installs it (and after the
// shut-down): a program that still gets the default afterwards is missing a part, and
// KvServices::CheckRequired says so in the test builds. An optional one's default is a sound
// answer for a program that has nothing to serve it with.
enum class KvServiceNeed {
  kOptional,
  kRequired,  // every program of either family
  kDesktop,   // the desktop family's programs
  kServer,    // the server family's programs
};

// The need of each service (member of KvServices::Set, need), in the order of KV_SERVICES; each
// service is listed once. Kv::InitArx installs those required in both families, its family
// parts the hatch explode, the extension copy and the regenerations (desktop) and the block
// displays (server); the desktop DWG module's load installs the entity coordinate system, the
// server drawing system's start the active document. The undo echo and the model-space views
// are the active document's command line and views, which only the desktop drawing control can
// serve, and the desktop's active document is that control's: optional until it serves them,
// required from then on (InstallRequired).
#define KV_SERVICE_NEEDS(X)       \
  X(entityDisplay, kRequired)     \
  X(curveShape, kRequired)        \
  X(curveDraw, kRequired)         \
  X(blockExplode, kDesktop)       \
  X(extensionCopy, kDesktop)      \
  X(polylineIntersect, kRequired) \
  X(documentName, kRequired)      \
  X(databaseDocument, kRequired)  \
  X(layerDisplay, kRequired)      \
  X(regen, kDesktop)              \
  X(clip, kRequired)              \
  X(databaseBuild, kRequired)     \
  X(curvesComposite, kRequired)   \
  X(entityOcs, kDesktop)          \
  X(undoEcho, kOptional)          \
  X(blockDisplay, kServer)        \
  X(modelSpaceView, kOptional)    \
  X(activeDocument, kServer)      \
  X(databaseLink, kRequired)

// The one services object: the implementation in use of each service, never null.
class KvServices {
 public:
  // The implementations Kv::InitArx (or a test's start) installs in one call; a null member
  // leaves that service as it is.
  struct Set {
#define KV_SERVICE_MEMBER(type, member, accessor) type* member = nullptr;
    KV_SERVICES(KV_SERVICE_MEMBER)
#undef KV_SERVICE_MEMBER
  };

#define KV_SERVICE_ACCESSOR(type, member, accessor) \
  static type& accessor() { return *s_current.member; }
  KV_SERVICES(KV_SERVICE_ACCESSOR)
#undef KV_SERVICE_ACCESSOR

  // Installs the set's non-null members.
  static void Install(const Set& services);
  // Installs the set's non-null members and counts each of them required in this process from
  // now on, whatever its need: for the services a program serves only once one of its libraries has
  // started (the desktop drawing control's document services).
  static void InstallRequired(const Set& services);
  // Puts every service back to its default; none counts required by InstallRequired any more.
  static void Uninstall();
  // The members (of Set) of the services this family's programs require that still answer
  // their defaults, in list order; empty when every one is installed.
  static std::vector<const char*> MissingRequired();
  // Called where a program's start-up is complete (the server drawing system's start, the
  // desktop DWG module's load): in the builds with assertions on, the test builds, a required
  // service that still answers its default is named on the error stream and fails an
  // assertion; elsewhere nothing is checked.
  static void CheckRequired();
  // Installs the service while its default is in use; one installed before stays. For a layer
  // that serves its own objects before any start (a database made by a file tool or a test).
  template <class Service>
  static void InstallOverDefault(Service* service) {
    Service*& slot = Slot(static_cast<Service*>(nullptr));
    if (slot == &Default(static_cast<Service*>(nullptr)) && service != nullptr) slot = service;
  }
  // Installs one service (null: its default) and gives the one in use before, for a guard that
  // puts it back.
  template <class Service>
  static Service* Exchange(Service* service) {
    Service*& slot = Slot(static_cast<Service*>(nullptr));
    Service* previous = slot;
    slot = service != nullptr ? service : &Default(static_cast<Service*>(nullptr));
    return previous;
  }

 private:
#define KV_SERVICE_SLOT(type, member, accessor)          \
  static type*& Slot(type*) { return s_current.member; } \
  static type& Default(type*);
  KV_SERVICES(KV_SERVICE_SLOT)
#undef KV_SERVICE_SLOT

  static Set s_current;
  // The members InstallRequired installed (non-null: required since).
  static Set s_requiredSince;
};

// The services object that holds a service: this one for the CAD API's services; a library
// above with a services object of its own names it for each of its services.
template <class Service>
struct KvServiceHolder {
  using Type = KvServices;
};

// Installs one service for its own lifetime and puts the one before back when it goes (tests),
// in whichever services object holds it.
template <class Service>
class KvScopedService {
  using Holder = typename KvServiceHolder<Service>::Type;

 public:
  explicit KvScopedService(Service* service) : m_previous(Holder::Exchange(service)) {}
  KvScopedService(const KvScopedService&) = delete;
  KvScopedService& operator=(const KvScopedService&) = delete;
  ~KvScopedService() { Holder::Exchange(m_previous); }

 private:
  Service* m_previous;
};
