#pragma once
// What the angular and radial dimension layouts share: the variable values they read, the
// measured text box, the tests that keep text readable and find where it meets the dimension
// lines, and the host through which a layout measures its text and adds its entities. The
// layouts compute in plain values and hand every entity to the host in block order, so one
// layout serves the real block and a recording of it alike.
#include <cstdint>
#include <numbers>

#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class KvDimVarTable;

// The measured extent of a dimension text: offsets 0 as measured; width and height each
// include twice the gap.
struct DimTextBox {
  double left = 0;
  double bottom = 0;
  double lowZ = 0;
  double width = 0;
  double height = 0;
  double highZ = 0;
};

// The variable values the angular and radial layouts read, taken from the build's table.
struct DimGeometryVars {
  double scale = 1;  // DIMSCALE
  double asz = 0.18;
  double exo = 0.0625;
  double exe = 0.18;
  double gap = 0.09;
  double txt = 0.18;
  double cen = 0.09;
  int32_t tad = 0;
  int32_t tih = 1;
  int32_t toh = 1;
  int32_t tofl = 0;
  int32_t fit = 3;
  int32_t tmove = 0;
  int32_t just = 0;
  int32_t sd1 = 0;
  int32_t sd2 = 0;
  int32_t se1 = 0;
  int32_t se2 = 0;
  int32_t clrd = 0;
  int32_t clre = 0;
  int32_t clrt = 0;
  int32_t lwd = -2;
  int32_t lwe = -2;
};

DimGeometryVars DimGeometryVarsFrom(const KvDimVarTable& table);

// Where a layout measures its text and puts its entities. Every Add returns false when the
// entity could not be added; the layout then stops at once.
class DimGeometryHost {
 public:
  virtual ~DimGeometryHost() = default;
  // The dimension text of a measurement: a length with the prefix ("R", or "D" written as the
  // diameter sign) or, with `linear` false, an angle in radians.
  virtual CString FormatMeasurement(double value, bool linear, const TCHAR* prefix) = 0;
  // The extents of the text laid out as a multi-line text of the attachment, rotation and
  // height, width 0, in the DIMTXSTY style (no gap added).
  virtual void MeasureText(const CString& text, int attachment, double rotation, double height,
                           double& width, double& extentHeight) = 0;
  // The names of the two ends' arrows (empty: the default closed filled arrow).
  virtual void ResolveArrowNames(CString& first, CString& second) = 0;
  // Opens the dimension's block for the entities (origin at 0, 0, 0); false when it cannot.
  virtual bool OpenBlock() = 0;
  // A line in the colour and line weight on the block layer.
  virtual bool AddLine(int32_t colour, int32_t lineWeight, const QyGePoint3d& start,
                       const QyGePoint3d& end) = 0;
  // An arc counter-clockwise from the start to the end angle (each within -pi to pi).
  virtual bool AddArc(int32_t colour, int32_t lineWeight, const QyGePoint3d& centre, double radius,
                      double startAngle, double endAngle) = 0;
  // A definition point on "DEFPOINTS" in the colour, with the current CELWEIGHT.
  virtual bool AddDefPoint(int32_t colour, const QyGePoint3d& position) = 0;
  // The dimension text: middle centre, width 0, colour DIMCLRT, style DIMTXSTY, the
  // dimension's own line weight.
  virtual bool AddText(const QyGePoint3d& position, double rotation, double height,
                       const CString& contents) = 0;
  // Arrowhead `which` (1 or 2) of the named arrow at the tip, scale DIMASZ x DIMSCALE,
  // colour DIMCLRD, line weight DIMLWD.
  virtual bool AddArrow(int which, const CString& name, const QyGePoint3d& tip, double rotation,
                        int directionFlag) = 0;
};

namespace KvDimRules {

constexpr double kTwoPi = 2 * std::numbers::pi;
// The truncated quarter and three-quarter turns the readability tests compare with.
constexpr double kQuarter = 1.570796326795;
constexpr double kThreeQuarter = 4.712388980385;

// Whether text along the direction would read upside down: the angle brought into one turn
// lies strictly between the truncated quarter and three-quarter turns.
bool IsTextUpsideDown(double angle);
// Whether the direction is 15 degrees or more away from horizontal.
bool IsSteepAngle(double angle);
// The text rotation a placement gives: the user rotation when not 0, else 0 when the governing
// horizontal-text variable is set, else the direction (turned by pi when upside down).
double AutoTextRotation(double userRotation, bool horizontal, double direction);
// Whether the point lies within the box of the width and height centred on the centre and
// turned by the rotation (edges within 1e-7 of an axis count as parallel to it).
bool PointInTextBox(double width, double height, const QyGePoint3d& centre, double rotation,
                    const QyGePoint3d& point);
// The frame of a text: the four corners of the box around the centre turned by the rotation,
// joined 1-2, 1-3, 2-4, 3-4 in DIMCLRD and DIMLWD.
bool AddTextFrame(DimGeometryHost& host, const DimGeometryVars& vars, const QyGePoint3d& centre,
                  double width, double height, double rotation);
// The angle in [0, 2 pi).
double NormalizeAngle(double angle);
// The point at the angle and distance from the base, at the base's z.
QyGePoint3d Polar(const QyGePoint3d& base, double angle, double distance);
// The direction from one point to another in the XY plane, in [0, 2 pi); 0 for equal points.
double Direction(const QyGePoint3d& from, const QyGePoint3d& to);

}  // namespace KvDimRules
