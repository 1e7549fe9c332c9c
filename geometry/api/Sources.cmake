# The sources of the geometry API, by the families that compile them. geomath (this folder) and
# the server family's geomath6 (geometry/server) both include this list; each compiles the shared
# sources with its own family's definitions.
set(_kv_geoapi ${CMAKE_CURRENT_LIST_DIR})

# The 2d classes that keep their curve in the geometry kit, their curve-library forms and the
# polyline offset. The server family knows the kit-based classes by their QyOd names
# (QyOdNames.h); the polyline's curve-library form (MyGePolyline2d) is one class of both.
set(KV_GEOAPI_KIT2D_SOURCES
  MyGeCurve2d.cpp
  MyGePolyline2d.cpp
  MyGePolyline2dCurveSeg.cpp
  MyGePolyline2dOffset.cpp
  QyGeBoundBlock2d.cpp
  QyGeCircArc2d.cpp
  QyGeCurve2d.cpp
  QyGeDiagnostic.cpp
  QyGeEllipArc2d.cpp
  QyGeEntity2d.cpp
  QyGeLinearEnt2d.cpp
  QyGeNurbCurve2d.cpp
  QyGePolyline2d.cpp
  QyGeSplineEnt2d.cpp
)

# The value types, one class (and one source) for both families.
set(KV_GEOAPI_VALUE_SOURCES
  QyGeInterval.cpp
  QyGeKnotVector.cpp
  QyGeMatrix2d.cpp
  QyGeMatrix3d.cpp
  QyGePlane.cpp
  QyGePoint2d.cpp
  QyGePoint3d.cpp
  QyGeScale3d.cpp
  QyGeTol.cpp
  QyGeVector2d.cpp
  QyGeVector3d.cpp
)

# What only one family compiles: the desktop's 3d entities; the server's mirror plane and the
# curve-library arcs its 2d arcs and polylines are built on.
set(KV_GEOAPI_DESKTOP_SOURCES QyGeEntity3d.cpp)
set(KV_GEOAPI_SERVER_SOURCES KvArcBuild.cpp KvMirrorPlane.cpp)

foreach(_list KIT2D VALUE DESKTOP SERVER)
  list(TRANSFORM KV_GEOAPI_${_list}_SOURCES PREPEND ${_kv_geoapi}/)
endforeach()
