#pragma once
// Turns a point list or a fill loop into a point array ready for drawing, clipping it first when
// it is large on the view. The server kernel draws nothing itself: the drawing operations only
// answer true.
#include <cstdint>
#include <vector>

#include "kernel/core/KvKernelGeometry.h"
#include "kernel/core/KvKernelPlatform.h"
#include "kernel/space/SpaceData.h"

class KvDrawGL;
class KvViewData;
#ifndef KV_SERVER_FAMILY
class CDC;
#endif

class GraphUnitDraw {
 public:
  // A box larger than this many view units is worth clipping; offered to callers, not read
  // here.
  static constexpr double kMustClipParam = 4.0;

  // Keeps the three pointers and the current camera's view size, truncated to integers.
  GraphUnitDraw(std::vector<SpaceData::stuGraphUnit*>& graphUnits, KvViewData& viewData,
                SpaceData* spaceData);
  GraphUnitDraw(const GraphUnitDraw& other) = default;
  GraphUnitDraw& operator=(const GraphUnitDraw& other) = default;
  virtual ~GraphUnitDraw() = default;

  bool GetParam(KvDrawGL* gl, bool first, bool second);
#ifndef KV_SERVER_FAMILY
  // The desktop kernel draws into a device context: every visible unit of the chains (heads
  // in display order, linked through resultNext), block references through the space data's
  // blocks, each vertex run in its own colour, at the view data's scale with one view unit a
  // pixel and y turned down. False for a null DC.
  bool NormalCDCDraw(CDC* dc);
  // The same with a thin dashed pen for every line when `dash` is set; the trailing values
  // are not read by this kernel.
  bool NormalCDCDraw(CDC* dc, bool dash, int, int, int);
  // Draws the units mixed into the picture by XOR with their colours: a second call with the
  // same units and view takes them off again. Fills are drawn without outlines and line ends
  // are not set apart, so that no pixel is covered twice by one unit. The DC's mix mode comes
  // back as it was. The last value is not read by this kernel.
  bool XorDraw(CDC* dc, bool dash, int);
  // Draws the units over the picture in the flash colour of the moment, every vertex run and
  // fill alike, and moves the colour sequence on by one. False for a null DC.
  bool TwinkeDraw(CDC* dc);
  // The next flash drawing takes the first colour of the sequence again.
  static void RetSetColorIndex();
  // The flash colour the next flash drawing takes.
  static uint32_t CurrentTwinkeColor();
  // Prints the units into a device context such as a printer's page: the matrix takes their
  // logic coordinates to the page's pixels (x to the right, y down as the matrix turns it), in
  // place of the view data. False for a null DC. The line scale, the scale, the print value,
  // the page size and the line-weight switch are not read by this kernel, which prints every
  // line one pixel wide. White prints black on the white paper, and everything prints black
  // while black-and-white printing is on (Kv::IsUseBlackAndWhitePrint).
  bool PrintDraw(double lineScale, const QyGeMatrix3d& logicToPage, double scale, double printValue,
                 CDC* dc, int width, int height, bool lineWeights);

  // What a solid XOR drawing of the units is made of, in the order the drawing takes them: the
  // two ends of every line segment as the units keep them (logic x and y), the colour of each
  // segment's first end (its pen), the number of segments of each vertex run, and a box of
  // pixels that holds every end's pixel (the very box of them under a view that does not turn).
  struct LineOutline {
    std::vector<float> ends;       // x and y of the start, then of the end, of every segment
    std::vector<uint32_t> colors;  // the 4 colour bytes of each segment's start
    std::vector<uint32_t> runs;
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // pixels; empty outline: all 0
  };
  // The outline of the units. False when their image is not made from the rounded ends alone:
  // a unit other than lines, a block's transform, an end that is not finite, or a view with
  // perspective.
  bool GetLineOutline(LineOutline& outline);
  // Whether the units are those of `kept` (an outline the same view took) moved by whole
  // pixels, `dx` to the right and `dy` down: the same runs, colours and number of ends, and every
  // end within `tolerance` pixels of its kept place moved so. Such units draw the kept image's
  // pixels moved, but for ends that near a pixel border, which may fall on either side of it.
  bool IsLineOutlineMoved(const LineOutline& kept, double tolerance, int& dx, int& dy);
#endif

  // The point list (logic units) as integer points from the pool allocator, 8 bytes a point,
  // owned by the caller (MemPoolAlloc::deallocate with count * 8). When the box (logic
  // units) is larger on the view than `threshold`, the points are clipped to the rectangle
  // first, after truncation to integer values when `truncate` is set; a clip that leaves
  // fewer than 3 points answers false with a null array and the count it found. Coordinates
  // beyond the 32-bit range are held at its ends.
  static bool GetClipRegenForDraw(const double* xs, const double* ys, uint32_t count,
                                  double boxMinX, double boxMinY, double boxMaxX, double boxMaxY,
                                  double clipMinX, double clipMinY, double clipMaxX,
                                  double clipMaxY, double threshold, bool truncate,
                                  KvPoint*& points, uint32_t& pointCount,
                                  const KvViewData& viewData);
  // The loop's points in logic units as a new array (delete[]), clipped to the rectangle
  // (logic units) when the loop's box is larger on the view than `threshold`. The loop keeps
  // document coordinates; they are converted with the view data's document-to-logic map and,
  // when the loop's integer flag is set, truncated to integer values afterwards. Null with a
  // count of 0 for a null or empty loop, a clip that leaves fewer than 3 points, or a failed
  // allocation.
  static Kv2dPoint* CreateFillPointFromLoop(const SpaceData::stuLoopData* loop, double clipMinX,
                                            double clipMinY, double clipMaxX, double clipMaxY,
                                            double threshold, const KvViewData& viewData,
                                            int32_t& count);

  std::vector<SpaceData::stuGraphUnit*>* graphUnits;
  KvViewData* viewData;
  int32_t viewWidth;
  int32_t viewHeight;
  SpaceData* spaceData;

 protected:
  bool DrawNormal(KvDrawGL* gl, bool first, bool second);
};

#ifndef KV_SERVER_FAMILY
namespace Kv {
// The colours (0x00BBGGRR) the flash drawing cycles through, process-wide; an empty list keeps
// the one before. The sequence starts again at its first colour.
void SetTwinkeColor(const std::vector<unsigned long>& colours);
}  // namespace Kv
#endif
