#pragma once
// The services the lower folders of the CAD API ask of the folders above them: what an entity
// base, a drawing sink, a block explode or a polyline intersection cannot do with what lies at
// its own height. Each service is an interface here and the one services object holds the
// implementation in use of each.
//
// What happens when none is installed is said here and nowhere else: each interface's own
// bodies are that answer, and the services object holds one such default of each until
// Kv::InitArx installs the API's own implementations (and again after Kv::UnInitArx takes them
// out). A caller never checks whether a service is there: it asks, and before start-up it gets
// the answer written below.
//
// Asking costs one virtual call through a pointer held in a static; no look-up per call.
#include "cadapi/runtime/QyDbEntity.h"

class GraphUnitOpt;
class KvDisplayDataControl;
class QyDbPolyline;
class QyDbSplineImp;
class QyGeMatrix3d;
class QyGePoint2d;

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

// The one services object: the implementation in use of each service, never null.
class KvServices {
 public:
  // The implementations Kv::InitArx (or a test's start) installs in one call; a null member
  // leaves that service as it is.
  struct Set {
    KvEntityDisplayService* entityDisplay = nullptr;
    KvCurveShapeService* curveShape = nullptr;
    KvCurveDrawService* curveDraw = nullptr;
    KvBlockExplodeService* blockExplode = nullptr;
    KvExtensionCopyService* extensionCopy = nullptr;
    KvPolylineIntersectService* polylineIntersect = nullptr;
  };

  static KvEntityDisplayService& EntityDisplay() { return *s_current.entityDisplay; }
  static KvCurveShapeService& CurveShape() { return *s_current.curveShape; }
  static KvCurveDrawService& CurveDraw() { return *s_current.curveDraw; }
  static KvBlockExplodeService& BlockExplode() { return *s_current.blockExplode; }
  static KvExtensionCopyService& ExtensionCopy() { return *s_current.extensionCopy; }
  static KvPolylineIntersectService& PolylineIntersect() { return *s_current.polylineIntersect; }

  // Installs the set's non-null members.
  static void Install(const Set& services);
  // Puts every service back to its default.
  static void Uninstall();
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
  static KvEntityDisplayService*& Slot(KvEntityDisplayService*) { return s_current.entityDisplay; }
  static KvCurveShapeService*& Slot(KvCurveShapeService*) { return s_current.curveShape; }
  static KvCurveDrawService*& Slot(KvCurveDrawService*) { return s_current.curveDraw; }
  static KvBlockExplodeService*& Slot(KvBlockExplodeService*) { return s_current.blockExplode; }
  static KvExtensionCopyService*& Slot(KvExtensionCopyService*) { return s_current.extensionCopy; }
  static KvPolylineIntersectService*& Slot(KvPolylineIntersectService*) {
    return s_current.polylineIntersect;
  }
  static KvEntityDisplayService& Default(KvEntityDisplayService*);
  static KvCurveShapeService& Default(KvCurveShapeService*);
  static KvCurveDrawService& Default(KvCurveDrawService*);
  static KvBlockExplodeService& Default(KvBlockExplodeService*);
  static KvExtensionCopyService& Default(KvExtensionCopyService*);
  static KvPolylineIntersectService& Default(KvPolylineIntersectService*);

  static Set s_current;
};

// Installs one service for its own lifetime and puts the one before back when it goes (tests).
template <class Service>
class KvScopedService {
 public:
  explicit KvScopedService(Service* service) : m_previous(KvServices::Exchange(service)) {}
  KvScopedService(const KvScopedService&) = delete;
  KvScopedService& operator=(const KvScopedService&) = delete;
  ~KvScopedService() { KvServices::Exchange(m_previous); }

 private:
  Service* m_previous;
};
