#pragma once
// The multi-line text of the kit: its contents with their format codes, the frame it flows in
// and its style. The kit lays no text out: the fragment explosion answers eNotImplemented
// (a subclass may deliver fragments of its own).
#include <vector>

#include "dwgbridge/sdk/OdDbObject.h"
#include "geometry/kit/OdGeMatrix3d.h"

// One laid-out run of text, as the fragment explosion hands it to its callback.
struct OdDbMTextFragment {
  OdGePoint3d location;
  OdString text;
  OdString font;
  OdString bigfont;
  double extents[2] = {0.0, 0.0};
  double capsHeight = 0.0, widthFactor = 1.0, obliqueAngle = 0.0, trackingFactor = 1.0;
  OdCmEntityColor color;
  bool stackTop = false, stackBottom = false, underlined = false, overlined = false;
  OdGePoint3d underPoints[2], overPoints[2];
  OdString fontname;
  bool bold = false, italic = false;
};
// The columns a text flows in, as the file gives them: type 0 none, 1 static (a fixed count of
// columns of the defined height), 2 dynamic (columns of the defined height as many as the
// contents need, or of the heights listed).
struct OdDbMTextColumns {
  int type = 0;
  int count = 0;
  double width = 0.0;
  double gutter = 0.0;
  double definedHeight = 0.0;
  bool autoHeight = false;
  bool reversed = false;
  std::vector<double> heights;
};

// The mask behind a text: flags 1 fill with the colour, 2 with the drawing's background, 16 a
// frame; the colour index (63) or true colour (421, -1 for none); the scale of the margin
// around the text in text heights (45).
struct OdDbMTextBackground {
  int flags = 0;
  int colorIndex = 256;
  int32_t trueColor = -1;
  double scale = 1.5;
  int transparency = -1;
};

// Called once per fragment; a return of 0 stops the explosion.
using OdDbMTextEnum = int (*)(OdDbMTextFragment* fragment, void* param);

#define ODDB_MTEXT_FIELDS(F, B, S, H)                                                 \
  S("AcDbMText")                                                                      \
  F(10, Point3d, OdGePoint3d, location, setLocation, OdGePoint3d(), false)            \
  F(40, Double, double, textHeight, setTextHeight, 1.0, false)                        \
  F(41, Double, double, width, setWidth, 0.0, false)                                  \
  F(71, Int16, int16_t, attachment, setAttachment, 1, false)                          \
  F(72, Int16, int16_t, flowDirection, setFlowDirection, 1, false)                    \
  H()                                                                                 \
  F(7, TextStyleName, OdDbObjectId, textStyle, setTextStyle, OdDbObjectId(), false)   \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)      \
  F(11, Vector3d, OdGeVector3d, direction, setDirection, OdGeVector3d(1, 0, 0), true) \
  F(50, Angle, double, rotation, setRotation, 0.0, true)                              \
  F(73, Int16, int16_t, lineSpacingStyle, setLineSpacingStyle, 1, true)               \
  F(44, Double, double, lineSpacingFactor, setLineSpacingFactor, 1.0, true)
class OdDbMText : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbMText)
  ODDB_DECLARE_FIELDS(ODDB_MTEXT_FIELDS)
 public:
  enum AttachmentPoint { kTopLeft = 1, kBottomRight = 9 };
  enum FlowDirection { kLtoR = 1, kByStyle = 5 };
  // The raw contents with their format codes.
  OdString contents() const { return m_contents; }
  void setContents(const OdString& text) { m_contents = text; }
  // The columns and the background mask the file's groups give: the embedded object of newer
  // files or the "ACAD" extended data of older ones.
  OdDbMTextColumns columns() const;
  OdDbMTextBackground background() const;
  // Replace them: written with the text's groups (the mask among them, the columns as the
  // embedded object after them); a type 0 or flags 0 removes them.
  void setColumns(const OdDbMTextColumns& columns);
  void setBackground(const OdDbMTextBackground& background);
  // Moves, turns and scales the text with the transform: the location and the X axis follow it,
  // the normal is the transformed X axis crossed with the transformed Y axis, the width scales
  // with the X axis and the height with the distance the Y axis keeps from it. A transform that
  // flattens the text's plane changes nothing and answers eInvalidInput.
  OdResult transformBy(const OdGeMatrix3d& transform);
  // The kit lays no text out: eNotImplemented, and the callback is never called.
  virtual void explodeFragments(OdDbMTextEnum callback, void* param) const;

 protected:
  friend struct OdDbMTextCodec;
  OdString m_contents;
  // The 3 groups read so far, before the contents' 1 group.
  std::string m_pendingChunks;
};
using OdDbMTextPtr = OdSmartPtr<OdDbMText>;
