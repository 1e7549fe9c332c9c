#pragma once
// OLE frames of the kit: an embedded or linked document placed in a rectangle of four corners,
// with the OLE item's aspects, identifiers and size and the item's compound document as bytes.
// The file keeps the upper left and lower right corners (the other two follow from them),
// the type and the document as a byte count (90) and chunks of at most 127 bytes (310),
// closed by "OLE" (1); a count beyond the data left and chunks beyond the count are refused.
// The item's other values live with the frame in memory only.
#include <cstdint>
#include <vector>

#include "dwgbridge/sdk/OdDbObject.h"
#include "dwgbridge/sdk/OdStreamBuf.h"

struct OdRectangle3d {
  OdGePoint3d upLeft, upRight, lowRight, lowLeft;
};

#define ODDB_OLE2FRAME_FIELDS(F, B, S, H)                                      \
  S("AcDbOle2Frame")                                                           \
  F(70, Int16, int16_t, oleVersion, setOleVersion, 2, false)                   \
  F(3, String, OdString, userType, setUserType, OdString(), true)              \
  F(10, Point3d, OdGePoint3d, upperLeft, setUpperLeft, OdGePoint3d(), false)   \
  F(11, Point3d, OdGePoint3d, lowerRight, setLowerRight, OdGePoint3d(), false) \
  F(71, Int16, int16_t, oleType, setOleType, 2, false)                         \
  F(72, Int16, int16_t, tileMode, setTileMode, 0, false)                       \
  H()

class OdDbOle2Frame : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbOle2Frame)
  ODDB_DECLARE_FIELDS(ODDB_OLE2FRAME_FIELDS)
 public:
  // Corners 1 to 4; a frame read from a file has the rectangle of its two corners.
  void position(OdRectangle3d& rectangle) const;
  void setPosition(const OdRectangle3d& rectangle);

  // The compound document written to the stream from its current place.
  void getCompoundDocument(OdStreamBuf& stream) const;
  // The document of size bytes from the stream: eInvalidInput (the frame unchanged) when the
  // stream holds fewer bytes from its current place.
  void setCompoundDocument(uint32_t size, OdStreamBuf& stream);
  uint32_t compoundDocumentSize() const { return static_cast<uint32_t>(m_document.size()); }

  int32_t unhandled_unknown0() const { return m_unknown0; }
  uint8_t unhandled_unknown1() const { return m_unknown1; }
  uint8_t unhandled_unknown2() const { return m_unknown2; }
  void unhandled_setUnknown(int32_t unknown0, uint8_t unknown1, uint8_t unknown2) {
    m_unknown0 = unknown0;
    m_unknown1 = unknown1;
    m_unknown2 = unknown2;
  }
  uint16_t unhandled_himetricWidth() const { return m_himetricWidth; }
  uint16_t unhandled_himetricHeight() const { return m_himetricHeight; }
  void unhandled_setHimetricSize(uint16_t width, uint16_t height) {
    m_himetricWidth = width;
    m_himetricHeight = height;
  }
  int32_t outputQuality() const { return m_outputQuality; }
  void setOutputQuality(int32_t quality) { m_outputQuality = quality; }
  int32_t drawAspect() const { return m_drawAspect; }
  void setDrawAspect(int32_t aspect) { m_drawAspect = aspect; }
  uint32_t itemId() const { return m_itemId; }
  void setItemId(uint32_t id) { m_itemId = id; }
  int32_t adviseType() const { return m_adviseType; }
  void setAdviseType(int32_t type) { m_adviseType = type; }
  bool monikerAssigned() const { return m_monikerAssigned; }
  void setMonikerAssigned(bool on) { m_monikerAssigned = on; }

 protected:
  friend struct OdDbOle2FrameCodec;
  std::vector<uint8_t> m_document;
  std::size_t m_declared = 0;  // the count the file gave, while it is read
  // The corners the frame was given; a frame read from a file has none.
  bool m_haveCorners = false;
  OdGePoint3d m_upperRight, m_lowerLeft;
  int32_t m_unknown0 = 0;
  uint8_t m_unknown1 = 0, m_unknown2 = 0;
  uint16_t m_himetricWidth = 0, m_himetricHeight = 0;
  int32_t m_outputQuality = 0;
  int32_t m_drawAspect = 1;
  uint32_t m_itemId = 0;
  int32_t m_adviseType = 1;
  bool m_monikerAssigned = false;
};

using OdDbOle2FramePtr = OdSmartPtr<OdDbOle2Frame>;
