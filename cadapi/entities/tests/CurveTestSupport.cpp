/*
 * Turns what an entity draws and files into values a test can compare. The geometry's overrides
 * append each primitive, in call order, as a kind and a flat list of numbers, and Draw returns
 * that list by value after the geometry is gone. RoundTrip writes and reads through one filer, so
 * it shows only that the two field methods agree with each other. SetUp restarts the program
 * before each test body.
 */
#include "cadapi/entities/tests/CurveTestSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "cadapi/entities/tests/EntitiesTestStart.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/draw/QyGiWorldDraw.h"

bool RecordingGeometry::line(const QyGePoint3d& p1, const QyGePoint3d& p2) {
  drawn.push_back({"line", {p1.x, p1.y, p1.z, p2.x, p2.y, p2.z}});
  return true;
}

bool RecordingGeometry::circle(const QyGePoint3d& centre, double radius, const QyGeVector3d& n) {
  drawn.push_back({"circle", {centre.x, centre.y, centre.z, radius, n.x, n.y, n.z}});
  return true;
}

// Arcs and solids come in as planar points, so their values hold no Z: an arc has five numbers, a
// circle seven.
bool RecordingGeometry::Arc(const QyGePoint2d& centre, double radius, double startAngle,
                            double endAngle) {
  drawn.push_back({"arc", {centre.x, centre.y, radius, startAngle, endAngle}});
  return true;
}

bool RecordingGeometry::Solid(const QyGePoint2d& p1, const QyGePoint2d& p2, const QyGePoint2d& p3,
                              const QyGePoint2d& p4) {
  drawn.push_back({"solid", {p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y}});
  return true;
}

// The start installs the curve classes' own services again, whatever an earlier test installed.
void CurveTest::SetUp() { KvTestStart::Program(); }

std::vector<DrawnPrimitive> CurveTest::Draw(QyDbEntity* entity) {
  RecordingGeometry geometry;
  QyGiWorldDrawImp draw(&geometry, nullptr, false, kQyGiStandardDisplay);
  entity->worldDraw(&draw);
  return geometry.drawn;
}

std::unique_ptr<QyDbEntity> CurveTest::RoundTrip(const QyDbEntity& entity, QyDb::FilerType type) {
  QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
  EXPECT_EQ(entity.dwgOutFields(&filer), Qycore::eOk);
  // One filer serves both directions; the read has to begin at the first item written.
  filer.Rewind();
  std::unique_ptr<QyDbEntity> back(QyDbEntity::cast(entity.isA()->create()));
  EXPECT_NE(back, nullptr);
  // The expectation above does not stop the function, so a null object is guarded here and
  // returned to the caller.
  if (back) {
    EXPECT_EQ(back->dwgInFields(&filer), Qycore::eOk);
  }
  return back;
}

OwnedCurves::~OwnedCurves() {
  // The items are void pointers, so each has to be cast back for its destructor to run; a test
  // must not delete them itself.
  for (void* item : items) delete static_cast<QyDbEntity*>(item);
}

void ExpectPoint(const QyGePoint3d& p, double x, double y, double z, double tol) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
  EXPECT_NEAR(p.z, z, tol);
}

void ExpectPointXY(const QyGePoint3d& p, double x, double y, double tol) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

int RunPythonOnCases(const std::string& script, const std::string& cases) {
  char dir[] = "/tmp/kv_curve_agree_XXXXXX";
  if (mkdtemp(dir) == nullptr) return -1;
  const std::string scriptPath = std::string(dir) + "/check.py";
  const std::string casePath = std::string(dir) + "/cases.txt";
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // before python starts.
  std::ofstream(scriptPath) << script;
  std::ofstream(casePath) << cases;
  const int status = std::system(("/usr/bin/python3 " + scriptPath + " " + casePath).c_str());
  std::remove(scriptPath.c_str());
  std::remove(casePath.c_str());
  rmdir(dir);
  return status;
}
