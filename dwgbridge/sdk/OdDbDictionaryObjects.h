#pragma once
// The objects of the well-known dictionaries: groups of entities, multiline styles and raster
// image definitions.
#include <cstdint>
#include <deque>
#include <vector>

#include "dwgbridge/sdk/OdDbObject.h"

using OdDbObjectIdArray = std::vector<OdDbObjectId>;

#define ODDB_GROUP_FIELDS(F, B, S, H)                                       \
  S("AcDbGroup")                                                            \
  F(300, String, OdString, description, setDescription_, OdString(), false) \
  F(70, Int16, int16_t, unnamedFlag, setUnnamedFlag, 0, false)              \
  F(71, Int16, int16_t, selectableFlag, setSelectableFlag, 1, false)        \
  H()
class OdDbGroup : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbGroup)
  ODDB_DECLARE_FIELDS(ODDB_GROUP_FIELDS)
 public:
  void setDescription(const OdString& text) { m_description = text; }
  bool isAnonymous() const { return m_unnamedFlag != 0; }
  void setAnonymous() { m_unnamedFlag = 1; }
  bool isSelectable() const { return m_selectableFlag != 0; }
  void setSelectable(bool on) { m_selectableFlag = on ? 1 : 0; }
  // The members, in order; ids of erased or missing entities are left out.
  void allEntityIds(OdDbObjectIdArray& ids) const;
  unsigned numEntities() const;
  // Appends a member once; a null id or one already there is ignored.
  void append(OdDbObjectId id);
  void clear() { m_members.clear(); }

 protected:
  friend struct OdDbGroupCodec;
  std::deque<OdDbObjectId> m_members;  // stable addresses for the reader's references
};
using OdDbGroupPtr = OdSmartPtr<OdDbGroup>;

// One line of a multiline style.
struct OdDbMlineStyleElement {
  double offset = 0.0;
  OdCmColor color;
  OdDbObjectId linetype;
};

#define ODDB_MLINESTYLE_FIELDS(F, B, S, H)                                \
  S("AcDbMlineStyle")                                                     \
  F(2, String, OdString, name, setName_, OdString(), false)               \
  F(70, Int16, int16_t, styleFlags, setStyleFlags, 0, false)              \
  F(3, String, OdString, description, setDescription_, OdString(), false) \
  H()
class OdDbMlineStyle : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbMlineStyle)
  ODDB_DECLARE_FIELDS(ODDB_MLINESTYLE_FIELDS)
 public:
  // The flags of group 70.
  enum Flags {
    kFillOn = 1,
    kShowMiters = 2,
    kStartSquareCap = 16,
    kStartInnerArcs = 32,
    kStartRoundCap = 64,
    kEndSquareCap = 256,
    kEndInnerArcs = 512,
    kEndRoundCap = 1024,
  };
  // The kit's defaults: no flags, no description, by-layer fill, right angles, no elements.
  void initMlineStyle();
  // eInvalidName for a name with characters symbol names refuse or longer than 31 bytes.
  void setName(const OdString& name);
  void setDescription(const OdString& text) { m_description = text; }
  bool showMiters() const { return flag(kShowMiters); }
  void setShowMiters(bool on) { setFlag(kShowMiters, on); }
  bool startSquareCap() const { return flag(kStartSquareCap); }
  void setStartSquareCap(bool on) { setFlag(kStartSquareCap, on); }
  bool startRoundCap() const { return flag(kStartRoundCap); }
  void setStartRoundCap(bool on) { setFlag(kStartRoundCap, on); }
  bool startInnerArcs() const { return flag(kStartInnerArcs); }
  void setStartInnerArcs(bool on) { setFlag(kStartInnerArcs, on); }
  bool endSquareCap() const { return flag(kEndSquareCap); }
  void setEndSquareCap(bool on) { setFlag(kEndSquareCap, on); }
  bool endRoundCap() const { return flag(kEndRoundCap); }
  void setEndRoundCap(bool on) { setFlag(kEndRoundCap, on); }
  bool endInnerArcs() const { return flag(kEndInnerArcs); }
  void setEndInnerArcs(bool on) { setFlag(kEndInnerArcs, on); }
  bool filled() const { return flag(kFillOn); }
  void setFilled(bool on) { setFlag(kFillOn, on); }
  OdCmColor fillColor() const { return m_fillColor; }
  void setFillColor(const OdCmColor& color) { m_fillColor = color; }
  // Radians; eInvalidInput outside 10 to 170 degrees.
  double startAngle() const { return m_startAngle; }
  void setStartAngle(double angle);
  double endAngle() const { return m_endAngle; }
  void setEndAngle(double angle);
  int numElements() const { return static_cast<int>(m_elements.size()); }
  // eInvalidIndex outside the elements.
  void getElementAt(int index, double& offset, OdCmColor& color, OdDbObjectId& linetype) const;
  // Adds an element in offset order and gives its index; at most 16 (eInvalidInput past that).
  // With checkIfReferenced the style must not be one a multiline uses; nothing here uses one.
  int addElement(double offset, const OdCmColor& color, OdDbObjectId linetype,
                 bool checkIfReferenced = true);

 protected:
  friend struct OdDbMlineStyleCodec;
  bool flag(int bit) const { return (m_styleFlags & bit) != 0; }
  void setFlag(int bit, bool on) {
    m_styleFlags = static_cast<int16_t>(on ? (m_styleFlags | bit) : (m_styleFlags & ~bit));
  }
  OdCmColor m_fillColor;
  double m_startAngle = 1.5707963267948966;
  double m_endAngle = 1.5707963267948966;
  std::deque<OdDbMlineStyleElement> m_elements;
  bool m_readCount = false;  // the reader is past the element count
};
using OdDbMlineStylePtr = OdSmartPtr<OdDbMlineStyle>;

#define ODDB_IMAGEDEF_FIELDS(F, B, S, H)                                                     \
  S("AcDbRasterImageDef")                                                                    \
  F(90, Int32, int32_t, classVersion, setClassVersion, 0, false)                             \
  F(1, String, OdString, sourceFileName, setSourceFileName, OdString(), false)               \
  F(10, Point2d, OdGePoint2d, sizePoint_, setSizePoint_, OdGePoint2d(1, 1), false)           \
  F(11, Point2d, OdGePoint2d, pixelSizePoint_, setPixelSizePoint_, OdGePoint2d(1, 1), false) \
  F(280, Bool8, bool, isLoaded, setLoaded_, false, false)                                    \
  F(281, Int16, int16_t, resolutionUnits, setResolutionUnits, 0, false)
class OdDbRasterImageDef : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbRasterImageDef)
  ODDB_DECLARE_FIELDS(ODDB_IMAGEDEF_FIELDS)
 public:
  // The size in pixels (1 by 1 until an image is loaded or read).
  OdGePoint2d size() const { return m_sizePoint_; }
  // Reads the size from the header of the source file (PNG, BMP, GIF, JPEG); no pixel is
  // read. eFileNotFound when it does not open, eInvalidInput for another format.
  void load();
  // The size in pixels of an image file from its header; false when the file does not open
  // or is not one of the four formats.
  static bool readImageSize(const OdString& path, int32_t& width, int32_t& height);
};
using OdDbRasterImageDefPtr = OdSmartPtr<OdDbRasterImageDef>;
