/*
 * Carries out the requests of a dimension layout through the builder in m_builder, which supplies
 * the record, the variable table, the database and the block. Measuring and naming calls give the
 * layout its text sizes and arrow names, while the Add calls put entities into the block and turn
 * the builder's result codes into true or false. AddArc is the exception: it creates its entity
 * here and appends it to the block directly.
 */
#include "cadapi/dimension/KvDimBuilderHost.h"

#include <cmath>
#include <string>

#include "cadapi/database/CKvSysVar.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/dimension/DimensionTextFormat.h"
#include "cadapi/dimension/KvDimArrowHead.h"
#include "cadapi/dimension/MakeDimensions.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/runtime/KvResbufNode.h"

namespace {
// The current CELWEIGHT of the database (-1, by layer, when it cannot be read).
int CurrentLineWeight(QyDbDatabase* database) {
  resbuf rb{};
  if (database == nullptr || CKvSysVar::qyedGetVar(_T("CELWEIGHT"), &rb, database) != KvRb::kNormal)
    return -1;
  // The value's union member depends on restype, so a short is read from rint and anything else
  // from rlong.
  return rb.restype == KvRb::kShort ? rb.resval.rint : rb.resval.rlong;
}
}  // namespace

CString KvDimBuilderHost::FormatMeasurement(double value, bool linear, const TCHAR* prefix) {
  std::string letter;
  // A null and an empty prefix both end up as a null pointer below. The string is a local because
  // its buffer has to last through the FormatDimensionText call.
  if (prefix != nullptr) letter = KvDimText::ToAnsi(CString(prefix));
  std::string out;
  FormatDimensionText(*m_builder.data(), &out, value, letter.empty() ? nullptr : letter.c_str(),
                      linear, m_builder.table());
  return KvDimText::FromAnsi(out);
}

// The builder takes height before rotation, the reverse of this signature. A failed measurement
// yields zero for both sizes, never a half-set pair.
void KvDimBuilderHost::MeasureText(const CString& text, int, double rotation, double height,
                                   double& width, double& extentHeight) {
  // The extents' size does not depend on the attachment, only their place does.
  if (!m_builder.MeasureText(text, height, rotation, m_builder.table()[kDIMTXSTY].id, width,
                             extentHeight))
    width = extentHeight = 0;
}

void KvDimBuilderHost::ResolveArrowNames(CString& first, CString& second) {
  Kv::GetDimArrowBlockName(m_builder.database(), m_builder.table(), first, second);
}

bool KvDimBuilderHost::OpenBlock() {
  QyDbBlockTableRecord* block = m_builder.Block();
  if (block == nullptr) return false;
  // With the base point at the origin, entity coordinates need no offset. The record is not closed
  // here, since the Add calls go on filling it.
  block->setOrigin(QyGePoint3d(0, 0, 0));
  return true;
}

bool KvDimBuilderHost::AddLine(int32_t colour, int32_t lineWeight, const QyGePoint3d& start,
                               const QyGePoint3d& end) {
  return m_builder.DimBlockAddLine(start, end, colour, lineWeight) == KvRb::kNormal;
}

bool KvDimBuilderHost::AddArc(int32_t colour, int32_t lineWeight, const QyGePoint3d& centre,
                              double radius, double startAngle, double endAngle) {
  QyDbBlockTableRecord* block = m_builder.Block();
  if (block == nullptr) return false;
  auto* arc = new QyDbArc(centre, radius, startAngle, endAngle);
  arc->setColorIndex(static_cast<uint16_t>(colour));
  arc->setLineWeight(static_cast<QyDb::LineWeight>(lineWeight));
  if (block->appendAcDbEntity(arc) != Qycore::eOk) {
    // The block did not take the arc, so it is still owned here.
    delete arc;
    return false;
  }
  // The layer is set by name after the append, when the arc belongs to a database in which that
  // name can be looked up, and before close ends write access.
  arc->setLayer(m_builder.layer().GetString());
  arc->close();
  return true;
}

// Definition points go on their own layer, DEFPOINTS, and take the current CELWEIGHT, whereas
// lines and arcs use the weight the layout passes.
bool KvDimBuilderHost::AddDefPoint(int32_t colour, const QyGePoint3d& position) {
  return m_builder.DimBlockAddPoint(position, colour, CurrentLineWeight(m_builder.database()),
                                    _T("DEFPOINTS")) == KvRb::kNormal;
}

bool KvDimBuilderHost::AddText(const QyGePoint3d& position, double rotation, double height,
                               const CString& contents) {
  const KvDimVarTable& table = m_builder.table();
  return m_builder.DimBlockAddText(position, contents, height, rotation, table[kDIMTXSTY].id,
                                   table.Text(kDIMTXSTY), table.Int(kDIMCLRT),
                                   m_builder.data()->lineWeight) == KvRb::kNormal;
}

// Rotation is in radians. At rotation 0 the tip points along +x and back is about (-1, 0, 0),
// which matches how the built-in blocks are drawn.
bool KvDimBuilderHost::AddArrow(int, const CString& name, const QyGePoint3d& tip, double rotation,
                                int directionFlag) {
  // The arrow's body lies behind its tip, half a turn from the rotation; the direction flag
  // turns a drawn arrow or tick the other way.
  const QyGeVector3d back(std::cos(rotation + 3.141592653589793),
                          std::sin(rotation + 3.141592653589793), 0);
  return m_builder.DimBlockAddArrowhead(QyGePoint3d(0, 0, 0), name, tip, back, rotation,
                                        directionFlag != 0) == KvRb::kNormal;
}
