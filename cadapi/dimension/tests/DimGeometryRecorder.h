#pragma once
// A layout host for the dimension geometry tests: every text measures to one fixed box, the
// measurement formats as "M" (or the prefix and "M"), and every entity is recorded in the
// order it was added. A letter per entity gives the block's shape at a glance: T text, P
// definition point, A arrow, L line, C arc.
#include <cmath>
#include <string>
#include <vector>

#include "cadapi/dimension/KvDimGeometryRules.h"

struct RecordedEntity {
  char kind = '?';
  int32_t colour = 0;
  int32_t lineWeight = 0;
  QyGePoint3d a, b;       // line ends; the position of a point, text or arrow; arc centre
  double radius = 0;      // arc
  double start = 0;       // arc start angle; text and arrow rotation
  double end = 0;         // arc end angle
  double height = 0;      // text
  int which = 0;          // arrow 1 or 2
  int directionFlag = 0;  // arrow
  CString text;           // text contents; arrow name
};

class DimGeometryRecorder : public DimGeometryHost {
 public:
  // The extents every text measures to, before the gap is added.
  double textWidth = 2;
  double textHeight = 1;
  // Add calls that succeed before every further one fails; -1 never fails.
  int failAfter = -1;
  bool blockOpens = true;
  std::vector<RecordedEntity> entities;
  std::vector<double> measuredHeights;
  std::vector<int> measuredAttachments;
  double formattedValue = 0;
  CString prefix;

  CString FormatMeasurement(double value, bool, const TCHAR* pre) override {
    formattedValue = value;
    prefix = pre != nullptr ? CString(pre) : CString();
    CString text = prefix;
    text += _T("M");
    return text;
  }
  void MeasureText(const CString&, int attachment, double, double height, double& width,
                   double& extentHeight) override {
    measuredHeights.push_back(height);
    measuredAttachments.push_back(attachment);
    width = textWidth;
    extentHeight = textHeight;
  }
  void ResolveArrowNames(CString& first, CString& second) override {
    first = arrow1;
    second = arrow2;
  }
  bool OpenBlock() override { return blockOpens; }
  bool AddLine(int32_t colour, int32_t lineWeight, const QyGePoint3d& start,
               const QyGePoint3d& end) override {
    RecordedEntity e;
    e.kind = 'L';
    e.colour = colour;
    e.lineWeight = lineWeight;
    e.a = start;
    e.b = end;
    return Add(e);
  }
  bool AddArc(int32_t colour, int32_t lineWeight, const QyGePoint3d& centre, double radius,
              double startAngle, double endAngle) override {
    RecordedEntity e;
    e.kind = 'C';
    e.colour = colour;
    e.lineWeight = lineWeight;
    e.a = centre;
    e.radius = radius;
    e.start = startAngle;
    e.end = endAngle;
    return Add(e);
  }
  bool AddDefPoint(int32_t colour, const QyGePoint3d& position) override {
    RecordedEntity e;
    e.kind = 'P';
    e.colour = colour;
    e.a = position;
    return Add(e);
  }
  bool AddText(const QyGePoint3d& position, double rotation, double height,
               const CString& contents) override {
    RecordedEntity e;
    e.kind = 'T';
    e.a = position;
    e.start = rotation;
    e.height = height;
    e.text = contents;
    return Add(e);
  }
  bool AddArrow(int which, const CString& name, const QyGePoint3d& tip, double rotation,
                int directionFlag) override {
    RecordedEntity e;
    e.kind = 'A';
    e.which = which;
    e.text = name;
    e.a = tip;
    e.start = rotation;
    e.directionFlag = directionFlag;
    return Add(e);
  }

  CString arrow1, arrow2;

  std::string Shape() const {
    std::string s;
    for (const RecordedEntity& e : entities) s += e.kind;
    return s;
  }
  std::vector<RecordedEntity> OfKind(char kind) const {
    std::vector<RecordedEntity> out;
    for (const RecordedEntity& e : entities)
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  const RecordedEntity* Text() const {
    for (const RecordedEntity& e : entities)
      if (e.kind == 'T') return &e;
    return nullptr;
  }
  // Whether every number recorded is finite.
  bool AllFinite() const {
    for (const RecordedEntity& e : entities) {
      const double values[] = {e.a.x, e.a.y,    e.a.z,   e.b.x, e.b.y,
                               e.b.z, e.radius, e.start, e.end, e.height};
      for (double v : values)
        if (!std::isfinite(v)) return false;
    }
    return true;
  }

 private:
  bool Add(const RecordedEntity& e) {
    if (failAfter >= 0 && static_cast<int>(entities.size()) >= failAfter) return false;
    entities.push_back(e);
    return true;
  }
};
