#pragma once
// Property records of graph units: plain records of integer logic coordinates from the pooled
// allocator, each released with the size it was allocated with. The builders fill them; the
// space data releases them with their unit. Every record that a kind setter attaches begins
// with the caller's data word.
#include <cstdint>
#include <vector>

#include "kernel/space/SpaceData.h"

class CDC;
namespace Gdiplus {
class TextureBrush;
}  // namespace Gdiplus

// One run of stroke points of shape text: consecutive points are joined.
struct SpaceData::stuShxTextProperyUnit {
  uint32_t count;
  uint32_t* x;  // count values each, pooled
  uint32_t* y;
  stuShxTextProperyUnit* next;
};

struct SpaceData::stuShxTextPropery {
  void* data;
  stuShxTextProperyUnit* first;
};

// One run of dashes: points 2k and 2k + 1 are the ends of dash k.
struct SpaceData::stuDashedLineProperyUnit {
  uint32_t count;
  uint32_t* x;
  uint32_t* y;
  stuDashedLineProperyUnit* next;
};

// The dashed form of a primitive: dash runs, and the shape runs of a complex line type.
struct SpaceData::stuDashedLinePropery {
  stuDashedLineProperyUnit* first;
  stuShxTextProperyUnit* firstText;
};

// Chord runs of a tessellated circle or arc, laid out like dash runs.
struct SpaceData::stuDisperseCirclePropery {
  void* data;
  stuDashedLineProperyUnit* first;
};

struct SpaceData::stuDisperseArcPropery {
  void* data;
  stuDashedLineProperyUnit* first;
};

// An undashed circle: one quadrant of offsets around the centre, mirrored for the others.
struct SpaceData::stuQuarteredDisperseCirclePropery {
  void* data;
  int32_t cx;
  int32_t cy;
  int32_t cz;
  uint32_t count;
  int32_t* dx;  // count values each, pooled
  int32_t* dy;
};

struct SpaceData::stuArcPropery {
  void* data;
};

// Visible stretches of a polyline, laid out like dash runs.
struct SpaceData::stuLinesPropery {
  void* data;
  stuDashedLineProperyUnit* first;
};

// One loop of a solid fill, in document coordinates, with its box in logic units.
struct SpaceData::stuLoopData {
  uint8_t integerFlag;
  uint32_t count;
  double* x;  // count values each, pooled
  double* y;
  uint32_t minX;
  uint32_t minY;
  uint32_t maxX;
  uint32_t maxY;
  int32_t kind;
  stuLoopData* next;
};

struct SpaceData::stuSolidFillPropery {
  void* data;
  stuLoopData* first;
  uint8_t flag;
};

// Pattern lines: points 2k and 2k + 1 are the ends of line k.
struct SpaceData::stuPatternFillLineProperyUnit {
  uint32_t count;
  uint32_t* x;
  uint32_t* y;
  stuPatternFillLineProperyUnit* next;
};

struct SpaceData::stuPatternFillPropery {
  void* data;
  stuPatternFillLineProperyUnit* first;
};

// A straight wide polyline segment: its outline and its centre line.
struct SpaceData::stuPlLineFillPropery {
  void* data;
  uint32_t count;
  int32_t* x;  // count values each, pooled
  int32_t* y;
  int32_t width;
  uint32_t x1;  // centre line, or four times c_uiInvalidCoordinateValue
  uint32_t y1;
  uint32_t x2;
  uint32_t y2;
};

// An arc segment of a wide polyline: outline in logic doubles and the arc's tessellation.
struct SpaceData::stuPlArcFillPropery {
  void* data;
  uint8_t inside;
  double minX;
  double minY;
  double maxX;
  double maxY;
  uint32_t count;
  double* x;  // count values each, pooled
  double* y;
  int32_t width;
  stuDisperseArcPropery* arc;
};

// One dash of a dashed wide segment.
struct SpaceData::stuPlDashedLineFillProperyUnit {
  uint32_t minX;
  uint32_t minY;
  uint32_t maxX;
  uint32_t maxY;
  uint32_t count;
  int32_t* x;  // count values each, pooled
  int32_t* y;
  uint32_t x1;  // centre line, or four times c_uiInvalidCoordinateValue
  uint32_t y1;
  uint32_t x2;
  uint32_t y2;
  stuPlDashedLineFillProperyUnit* next;
};

struct SpaceData::stuPlDashedLineFillPropery {
  void* data;
  int32_t width;
  stuPlDashedLineFillProperyUnit* first;
  stuShxTextProperyUnit* shapes;  // owned
};

// The vertex-buffer form of a dashed wide segment: per dash a run of triangle vertices with
// its index array and a run of outline vertices, both in pool blocks of the space data.
struct SpaceData::stuPlDashedLineFillVboNode {
  KvVBO::stuVBOMemUnit triangles;
  KvVBO::stuVBOMemUnit outline;
  uint16_t* indices;  // malloc'ed
  stuPlDashedLineFillVboNode* next;
};

struct SpaceData::stuPlDashedLineFillVboPropery {
  void* data;
  stuPlDashedLineFillVboNode* first;
};

// Owner-drawn unit: the caller's owner pointer and the layer.
struct SpaceData::stu3dOwnerDrawTypePropery {
  void* owner;
  uint64_t layer;
};

// A unit the host paints itself (kinds 0x42 to 0x45). Corners in logic units: for a picture
// and an embedded object the lower-left, upper-left, upper-right and lower-right corners of
// its parallelogram; for an owner-drawn unit its box's lower-left and upper-right corners
// (then again); for a grip its point, four times. The record belongs to the unit and goes
// with it through `free`, so that a picture lives exactly as long as the unit that paints it.
struct SpaceData::stuHostDrawPropery {
  // The paint function of an owner-drawn unit: the device context, the unit's centre in
  // device units, the box's device width and height, two values not read, the paint kind, a
  // texture brush, the unit's two flags, a number not read and the record.
  using PaintFunction = int (*)(CDC* dc, int x, int y, int deviceWidth, int deviceHeight, int, int,
                                int paintKind, Gdiplus::TextureBrush* brush, bool first,
                                bool second, double, void* record);
  using FreeFunction = bool (*)(void* record);

  stuHostDrawPropery() = default;
  stuHostDrawPropery(const stuHostDrawPropery&) = delete;
  stuHostDrawPropery& operator=(const stuHostDrawPropery&) = delete;
  ~stuHostDrawPropery() {
    if (record != nullptr && free != nullptr) free(record);
  }

  double corners[4][2] = {};
  std::vector<double> clip;  // x, y pairs in logic units; fewer than three points: no clip
  void* record = nullptr;    // the picture, the owner-drawn record or the embedded document
  void* item = nullptr;      // the embedded object's client item, not owned
  FreeFunction free = nullptr;
  PaintFunction paint = nullptr;
  bool first = false;
  bool second = false;
  uint32_t color = 0;  // of a grip, as 0x00BBGGRR
  int32_t size = 0;    // a grip's half side in pixels
};

// The pieces of a text's strokes that a collector turns back into entities, in document
// coordinates: each an arc (centre, radius, start and end angle in radians) or a polyline.
struct SpaceData::stuCurvePiecesPropery {
  struct Piece {
    bool isArc = false;
    double centerX = 0.0, centerY = 0.0, radius = 0.0, startAngle = 0.0, endAngle = 0.0;
    std::vector<double> x, y;  // the polyline's points
  };
  std::vector<Piece> pieces;
};

// The contours of a text's glyphs, in device units of the writer's view: each a start point
// followed by groups of three points, the two control points and the end point of a cubic
// Bezier segment.
struct SpaceData::stuGlyphOutlinesPropery {
  struct Path {
    std::vector<double> x, y;
  };
  std::vector<Path> paths;
};
