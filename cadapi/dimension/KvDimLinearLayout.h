#pragma once
// The layout of a rotated or aligned dimension as an object whose stages run in a fixed order:
// each stage reads what the ones before it found and leaves its own result in the layout's
// state, so that a test can set a state up, run one stage and look at what it found. The
// builder runs them all through LayOutLinearDimension (MakeDimensions.h).
#include <cstdint>
#include <string>

#include "cadapi/dimension/MakeDimensions.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class QyDbDatabase;

// The bits of a dimension's type flags the layout reads and sets.
enum DimTypeFlags : int32_t {
  kDimKindMask = 7,               // the kind: 0 rotated, 1 aligned, ...
  kDimTextAtUserPosition = 0x80,  // the text stands where the user put it
};
enum DimKind : int32_t { kDimRotated = 0, kDimAligned = 1 };

// The drag mode of the dimension drag status while a grip of a dimension is dragged.
enum DimDragMode : int32_t {
  kDimNotDragged = 0,
  kDimTextDragged = 2,
  kDimExtension1Dragged = 4,
  kDimExtension2Dragged = 5,
};

// DIMJUST: where the text goes along the dimension line.
enum DimTextJustification : int32_t {
  kDimJustCentred = 0,
  kDimJustNextToExtension1 = 1,
  kDimJustNextToExtension2 = 2,
  kDimJustOverExtension1 = 3,
  kDimJustOverExtension2 = 4,
};

// DIMTAD: where the text goes across the dimension line.
enum DimTextVertical : int32_t {
  kDimTadCentred = 0,
  kDimTadAbove = 1,
  kDimTadOutside = 2,
  kDimTadAwayFromPoints = 3,
};

// DIMFIT: what moves out first when text and arrows do not fit between the extension lines.
enum DimFit : int32_t {
  kDimFitTextAndArrows = 0,
  kDimFitTextFirst = 1,
  kDimFitArrowsFirst = 2,
  kDimFitBest = 3,
  kDimFitTextOnLeader = 4,
};

// DIMTMOVE: what follows a text moved on its own.
enum DimTextMove : int32_t {
  kDimMoveLineWithText = 0,
  kDimMoveTextWithLeader = 1,
  kDimMoveTextAlone = 2,
};

// The direction a rotated dimension was given by its automatic orientation.
enum DimChosenOrientation : int32_t {
  kDimOrientationKept = 0,
  kDimOrientationHorizontal = 1,
  kDimOrientationVertical = 2,
};

class LinearDimensionLayout {
 public:
  // A point in the frame of the dimension: x along the dimension line, y across it.
  struct P {
    double x = 0, y = 0;
  };

  // The frame and the geometry worked out in it.
  struct Geometry {
    // Frame: origin at the first extension point, rotation r and its direction (ux, uy); the
    // length M, and the frame coordinates of the definition point (U, I), the second extension
    // point (M, H) and the text point (W, J). With flip the frame is mirrored (y negated).
    QyGePoint3d origin;
    double r = 0;
    double ux = 1, uy = 0;
    double M = 0, U = 0, I = 0, H = 0, W = 0, J = 0;
    bool flip = false;
    P ext1s, ext1e, ext2s, ext2e;
    P tip1, tip2;
    P part1s, part1e, part2s, part2e;
    bool part2Separate = true;
    P insideS, insideE;
    bool insideDrawn = false;
    // The inside line's second piece when a text on it opens it.
    P insideS2, insideE2;
    bool inside2Drawn = false;
    P leaderS, leaderE;
    bool leaderDrawn = false;
    P landingE;
    bool landingDrawn = false;
    P text;
    double boxW = 0, boxH = 0, turnW = 0, turnH = 0;
    bool arrowsInside = true, textInside = true;
    bool tick1 = false, tick2 = false;
    bool suppressed = false;  // DIMSOXD took the stubs and arrowheads
    bool onLeader = false;
    double c1 = 0, c2 = 0;
    bool crosses = false;

    // Sets the frame up along angle for the points of the description.
    void Frame(double angle, const DimensionDescription& d);
    QyGePoint3d World(const P& p) const;
  };

  LinearDimensionLayout(MakeDimensions& builder, DimensionDescription& d, int16_t firstBuild,
                        KvDimVarTable& t, QyDbDatabase* database);

  // Every stage in order, then the entities: 1 when they were appended, 0 when not.
  int Run();

  // The stages, in the order Run calls them.
  void ReadDragStatus();
  void ReadVariables();
  void FindTickEnds();
  void FindDirection();
  void PlaceUserText();
  void SetUpFrame(double angle);
  void ChooseOrientation();
  void PlaceExtensionLines();
  void SlantExtensionLines();
  void SetTextRotation();
  void FormatText();
  void MeasureTextBox();
  void PlaceTextOnFrame();
  void Justify();
  void SplitAtText();
  void DecideFit();
  void CorrectUserText();
  void FollowDraggedText();
  void SettleFitPlacement();
  void PlaceArrowsOutside();
  void PlaceArrowsAndTextInside();
  void PlaceTextOutsideArrowsInside();
  void PlaceOutsideText();
  void RaiseText();
  void PlaceOverExtensionLine();
  void MakeReadable();
  void KeepDraggedText();
  void WriteBack();

  // Helpers of the stages.
  double Middle() const { return x1 + (x2 - x1) / 2; }
  double LineAngle(double x) const;
  double Cross();
  void Split();
  bool Lifted() const;
  void LandHorizontalText(P& stub);
  void HangOnLeader(double from);
  bool NextToExtension() const {
    return just == kDimJustNextToExtension1 || just == kDimJustNextToExtension2;
  }
  bool OverExtension() const {
    return just == kDimJustOverExtension1 || just == kDimJustOverExtension2;
  }

  MakeDimensions& builder;
  DimensionDescription& d;
  int16_t firstBuild;
  KvDimVarTable& t;
  QyDbDatabase* database;

  Geometry L;
  // Stage 1 and the variables: the drag status, and a = arrow size, g = text gap, e and o =
  // extension beyond the line and offset from the points, dle = dimension-line extension,
  // v = vertical text position and h = text height, all scaled by DIMSCALE.
  int32_t kind = kDimRotated;
  int32_t dragMode = kDimNotDragged;
  bool noDrag = true;
  double ownTextRotation = 0;
  double scale = 1, a = 0, g = 0, e = 0, o = 0, dle = 0, v = 0, h = 0;
  int32_t tad = kDimTadCentred, just = kDimJustCentred, fit = kDimFitTextAndArrows;
  int32_t tmove = kDimMoveLineWithText;
  bool tih = false, toh = false, tix = false, upt = false;
  bool given = false;  // the text rotation was given
  bool userJust = false;
  // The frame's rotation before the automatic orientation, and after it.
  double rotationBefore = 0, r = 0;
  // Extension line 2's offset and extension with their sign; the ends of the dimension line.
  double op = 0, ep = 0;
  double x1 = 0, x2 = 0;
  P first, second;
  std::string narrow;
  CString text;
  bool blank = false;  // the text is empty or a single space
  bool atUser = false, dragged = false;
  // The covered length of the text on the line, the distance of its first crossing from the
  // text position, and what the correction found.
  double w = 0, w1 = 0;
  bool corrected = false, nearSide = false;
  double emitted = 0;  // the text angle the entities get
};
