#pragma once
// Multileaders of the kit and their styles.
//
// A multileader holds its content (a multi-line text or a block), the leaders that run to it and
// the lines of each leader, nested in the file as parts that open and close with their own groups:
// the context data ("CONTEXT_DATA{" 300 … 301) of the entity, its leaders ("LEADER{" 302 … 303)
// and their lines ("LEADER_LINE{" 304 … 305). The kit keeps every part's groups in the order the
// file gives them and writes them back so, the references among them resolved to the objects
// read; a part that opens where it cannot (a line outside a leader, a second context), a closing
// group without its part, or an entity that ends inside a part ends the read.
//
// The entity's own values (leader type, colours, arrowhead, dogleg) fall back to the style's when
// the entity's groups leave them out.
#include <deque>

#include "dwgbridge/sdk/OdDbCurve.h"

// One group of a multileader as the file gave it: a number (integers and flags too), a text, a
// point or a reference, by the kind of its code.
struct OdDbMLeaderGroup {
  int code = 0;
  double number = 0.0;
  OdString text;
  OdGePoint3d point;
  int dims = 0;
  OdDbObjectId id;
};

// A part of a multileader: its groups, and the parts it holds, each standing in the groups where
// its opening group is.
struct OdDbMLeaderPart {
  std::deque<OdDbMLeaderGroup> groups;
  std::deque<OdDbMLeaderPart> parts;

  // The first group of the code, or null.
  const OdDbMLeaderGroup* find(int code) const;
  double number(int code, double fallback) const;
  OdGePoint3d point(int code, const OdGePoint3d& fallback) const;
  OdDbObjectId id(int code) const;
  OdString text(int code) const;
  // Every point of the code, in order.
  OdGePoint3dArray points(int code) const;
};

#define ODDB_MLEADERSTYLE_FIELDS(F, B, S, H)                                                      \
  S("AcDbMLeaderStyle")                                                                           \
  F(170, Int16, int16_t, contentType, setContentType, 2, false)                                   \
  F(173, Int16, int16_t, leaderLineType, setLeaderLineType, 1, false)                             \
  F(91, Int32, int32_t, leaderLineColor, setLeaderLineColor, -1056964608, false)                  \
  F(340, HardPointer, OdDbObjectId, leaderLineTypeId, setLeaderLineTypeId, OdDbObjectId(), false) \
  F(92, Int32, int32_t, leaderLineWeight, setLeaderLineWeight, -2, false)                         \
  F(290, Bool8, bool, enableLanding, setEnableLanding, true, false)                               \
  F(42, Double, double, landingGap, setLandingGap, 2.0, false)                                    \
  F(291, Bool8, bool, enableDogleg, setEnableDogleg, true, false)                                 \
  F(43, Double, double, doglegLength, setDoglegLength, 8.0, false)                                \
  F(3, String, OdString, description, setDescription, OdString(), true)                           \
  F(341, HardPointer, OdDbObjectId, arrowSymbolId, setArrowSymbolId, OdDbObjectId(), true)        \
  F(44, Double, double, arrowSize, setArrowSize, 4.0, false)                                      \
  F(300, String, OdString, defaultMText, setDefaultMText, OdString(), true)                       \
  F(342, HardPointer, OdDbObjectId, textStyleId, setTextStyleId, OdDbObjectId(), false)           \
  F(174, Int16, int16_t, textLeftAttachmentType, setTextLeftAttachmentType, 1, false)             \
  F(175, Int16, int16_t, textAngleType, setTextAngleType, 1, false)                               \
  F(176, Int16, int16_t, textAlignmentType, setTextAlignmentType, 0, false)                       \
  F(178, Int16, int16_t, textRightAttachmentType, setTextRightAttachmentType, 1, false)           \
  F(93, Int32, int32_t, textColor, setTextColor, -1056964608, false)                              \
  F(45, Double, double, textHeight, setTextHeight, 4.0, false)                                    \
  F(292, Bool8, bool, enableFrameText, setEnableFrameText, false, false)                          \
  F(343, HardPointer, OdDbObjectId, blockId, setBlockId, OdDbObjectId(), true)                    \
  F(94, Int32, int32_t, blockColor, setBlockColor, -1056964608, false)                            \
  F(47, Double, double, blockScaleX, setBlockScaleX, 1.0, false)                                  \
  F(49, Double, double, blockScaleY, setBlockScaleY, 1.0, false)                                  \
  F(140, Double, double, blockScaleZ, setBlockScaleZ, 1.0, false)                                 \
  F(141, Double, double, blockRotation, setBlockRotation, 0.0, false)                             \
  F(177, Int16, int16_t, blockConnectionType, setBlockConnectionType, 0, false)                   \
  F(142, Double, double, scale, setScale, 1.0, false)                                             \
  F(271, Int16, int16_t, textAttachmentDirection, setTextAttachmentDirection, 0, true)            \
  F(272, Int16, int16_t, textBottomAttachmentType, setTextBottomAttachmentType, 9, true)          \
  F(273, Int16, int16_t, textTopAttachmentType, setTextTopAttachmentType, 9, true)
// The style a multileader names: what its leaders, arrowheads, text and block take when the
// multileader does not say. Colours are colour words (method byte and value).
class OdDbMLeaderStyle : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbMLeaderStyle)
  ODDB_DECLARE_FIELDS(ODDB_MLEADERSTYLE_FIELDS)
};
using OdDbMLeaderStylePtr = OdSmartPtr<OdDbMLeaderStyle>;

#define ODDB_MLEADER_FIELDS(F, B, S, H) S("AcDbMLeader") H()
class OdDbMLeader : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbMLeader)
  ODDB_DECLARE_FIELDS(ODDB_MLEADER_FIELDS)
 public:
  enum ContentType { kNoneContent = 0, kBlockContent = 1, kMTextContent = 2 };
  enum LeaderType { kInVisibleLeader = 0, kStraightLeader = 1, kSplineLeader = 2 };

  // The groups of the entity, with the context data as its one part.
  const OdDbMLeaderPart& data() const { return m_data; }
  OdDbMLeaderPart& data() { return m_data; }
  // The context data, or null when the entity has none.
  const OdDbMLeaderPart* context() const;
  OdDbObjectId MLeaderStyle() const { return m_data.id(340); }
  ContentType contentType() const;
  LeaderType leaderLineType() const;
  int numLeaders() const;

  // The content first (a multi-line text, or a reference to the content block), then for each line
  // of each leader its arrowhead (a reference to the arrow block, or a filled triangle without
  // one) and its lines, or a spline through its vertices for a spline leader, ending in the
  // leader's dogleg when the text or block sits beside it. The pieces take the multileader's
  // layer; the leader pieces its leader colour, linetype and line weight. The kit lays no text
  // out, so the underline and overline some attachments draw along the text are left out. A
  // multileader scaled to nothing, or whose leaders are invisible, gives only what remains.
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;

 protected:
  friend struct OdDbMLeaderCodec;
  OdDbMLeaderPart m_data;
  // While the file is read: the parts open, innermost last.
  std::vector<OdDbMLeaderPart*> m_open;
};
using OdDbMLeaderPtr = OdSmartPtr<OdDbMLeader>;
