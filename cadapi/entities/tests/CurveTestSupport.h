#pragma once
// What the curve entity tests share: start-up of the API once per test, a fake world draw
// whose geometry records the primitives it is handed, round trips through the filers, and
// small comparisons of points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "cadapi/draw/QyGiWorldGeometry.h"

// Runs the script on a file of the cases with Debian's python3 (the checking packages are
// there); its exit status. The files are removed afterwards.
int RunPythonOnCases(const std::string& script, const std::string& cases);

// One primitive as the recording geometry saw it.
struct DrawnPrimitive {
  std::string kind;  // "line", "circle", "arc", "solid"
  std::vector<double> values;
};

// A geometry sink that records the primitives instead of writing graph units.
class RecordingGeometry : public QyGiWorldGeometryImp {
 public:
  RecordingGeometry() : QyGiWorldGeometryImp(nullptr) {}
  bool line(const QyGePoint3d& p1, const QyGePoint3d& p2) override;
  bool circle(const QyGePoint3d& centre, double radius, const QyGeVector3d& normal) override;
  bool Arc(const QyGePoint2d& centre, double radius, double startAngle, double endAngle) override;
  bool Solid(const QyGePoint2d& p1, const QyGePoint2d& p2, const QyGePoint2d& p3,
             const QyGePoint2d& p4) override;
  std::vector<DrawnPrimitive> drawn;
};

class CurveTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Draws the entity through a kernel world draw over the recording geometry.
  std::vector<DrawnPrimitive> Draw(QyDbEntity* entity);
  // Writes the entity with a filer of the type and reads the bytes into a fresh object of the
  // same class; the fresh object, owned by the caller.
  static std::unique_ptr<QyDbEntity> RoundTrip(const QyDbEntity& entity, QyDb::FilerType type);
};

// Deletes every entity of the array when it goes.
struct OwnedCurves {
  QyArray<void*> items;
  ~OwnedCurves();
  template <class T>
  T* at(int i) const {
    return static_cast<T*>(items[i]);
  }
};

void ExpectPoint(const QyGePoint3d& p, double x, double y, double z, double tol = 1e-9);
void ExpectPointXY(const QyGePoint3d& p, double x, double y, double tol = 1e-9);
