#pragma once
// The graphics sinks a kit entity draws itself into when it is read as a proxy entity: each
// primitive becomes a CAD API entity in the proxy's graphics, coloured, layered and typed by
// the traits the kit set last and moved by the model transforms it pushed.
#include <string>
#include <vector>

#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "dwgbridge/sdk/OdGi.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/win/CString.h"
#include "platform/win/Locale.h"

class KvOptDatabase;
class QyDbEntity;
class QyDbProxyEntity;

// Sets the calling thread's locale for the life of the scope and puts the one before back.
class KvThreadLocaleScope {
 public:
  explicit KvThreadLocaleScope(LCID locale) : m_saved(GetThreadLocale()) {
    SetThreadLocale(locale);
  }
  ~KvThreadLocaleScope() { SetThreadLocale(m_saved); }
  KvThreadLocaleScope(const KvThreadLocaleScope&) = delete;
  KvThreadLocaleScope& operator=(const KvThreadLocaleScope&) = delete;

 private:
  LCID m_saved;
};

// The locale the kit's entities draw their texts under.
constexpr LCID kProxyDrawLocale = 1033;

class ReadProxEntityOdGiContext : public OdGiContext {
 public:
  explicit ReadProxEntityOdGiContext(OdDbDatabase* database) : m_database(database) {}
  OdDbDatabase* database() const override { return m_database; }

 private:
  OdDbDatabase* m_database;
};

class ReadProxEntityOdGiSubEntityTraits : public OdGiSubEntityTraits {
 public:
  explicit ReadProxEntityOdGiSubEntityTraits(KvOptDatabase* converter) : m_converter(converter) {}
  void setColor(uint16_t colorIndex) override;
  void setTrueColor(uint32_t colorWord) override;
  // A layer the conversion did not map clears the layer.
  void setLayer(OdDbObjectId layerId) override;
  // A linetype the conversion did not map leaves the linetype as it was.
  void setLineType(OdDbObjectId linetypeId) override;
  void setLineTypeScale(double scale) override { m_linetypeScale = scale; }

  QyCmColor m_color;
  QyDbObjectId m_linetype;
  double m_linetypeScale = 1.0;
  QyDbObjectId m_layer;

 private:
  KvOptDatabase* m_converter;
};

class ReadProxEntityOdGiWorldGeometry : public OdGiWorldGeometry {
 public:
  // The proxy must be in its database: the graphics and text styles go there.
  ReadProxEntityOdGiWorldGeometry(QyDbProxyEntity* proxy, ReadProxEntityOdGiSubEntityTraits& traits,
                                  KvOptDatabase* converter);

  // A circle in the XY plane whatever the normal given.
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override;
  void circle(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3) override;
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                   const OdGeVector3d& startVector, double sweepAngle, int arcType) override;
  // The arc through the points in the XY plane, counter-clockwise.
  void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                   int arcType) override;
  void polyline(std::size_t count, const OdGePoint3d* points, const OdGeVector3d* normal) override;
  void polygon(std::size_t count, const OdGePoint3d* points) override;
  // A solid hatch per face, holes included.
  void shell(std::size_t vertexCount, const OdGePoint3d* vertices, std::size_t faceListSize,
             const int32_t* faceList) override;
  void pushModelTransform(const double (&matrix)[16]) override;
  void popModelTransform() override;
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
            double height, double width, double oblique, const OdString& message) override;
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
            const wchar_t* message, int32_t length, bool raw, const OdGiTextStyle* style) override;

  // Applies the traits and the pushed transforms and adds the entity to the proxy's graphics
  // (deleted when the proxy refuses it).
  virtual void addEntity(QyDbEntity* entity);
  // The CAD API text style of a kit style: one per style and conversion, made on first use;
  // null when the target database's text style table does not open for writing.
  QyDbObjectId textStyleFor(const OdGiTextStyle& style);

  // The characters up to the length (a negative length: at most limit of them), stopping at a
  // zero, restored from the thread's ANSI code page into the application's when every one of
  // them has a byte form there.
  static CString CollectText(const wchar_t* message, int32_t length, int32_t limit);
  // The angle from the X axis to the direction, counter-clockwise about Z.
  static double AngleOf(const OdGeVector3d& direction);

 protected:
  // Colour, then linetype and its scale and layer when the traits hold them.
  void applyTraits(QyDbEntity* entity) const;
  // Into the proxy's graphics with a temporary handle; deleted when the proxy refuses it.
  void addToProxy(QyDbEntity* entity);

  QyDbProxyEntity* m_proxy;
  ReadProxEntityOdGiSubEntityTraits& m_traits;
  KvOptDatabase* m_converter;
  std::vector<QyGeMatrix3d> m_transforms;
};

class ReadProxEntityOdGiWorldDraw : public OdGiWorldDraw {
 public:
  ReadProxEntityOdGiWorldDraw(OdGiWorldGeometry& geometry, OdGiSubEntityTraits& traits,
                              OdGiContext& context)
      : m_geometry(geometry), m_traits(traits), m_context(context) {}
  OdGiWorldGeometry& geometry() override { return m_geometry; }
  OdGiSubEntityTraits& subEntityTraits() override { return m_traits; }
  OdGiContext* context() override { return &m_context; }
  // The regeneration kind the kit asks for: 5, drawing for a proxy's graphics.
  int regenType() const { return 5; }

 private:
  OdGiWorldGeometry& m_geometry;
  OdGiSubEntityTraits& m_traits;
  OdGiContext& m_context;
};
