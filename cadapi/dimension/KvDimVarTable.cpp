// The variable table of one dimension block build: its rows, how the style fills them and how
// the dimension's "DSTYLE" overrides replace them.
#include "cadapi/dimension/KvDimVarTable.h"

#include <cmath>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/dimension/QyDbDimension.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbHandle.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

// Value types of the rows, in the same numbers Kv::DXFToType returns, so an override node can be
// checked against its row.
constexpr int16_t kReal = 5001;
constexpr int16_t kInt = 5003;
constexpr int16_t kText = 5005;

// The fixed part of a row. Init copies it by position, so an entry out of place would give a
// variable another one's group code and type.
struct RowShape {
  const TCHAR* name;
  int16_t code;
  int16_t type;
};

// In the order of DimVar.
const RowShape kShapes[kDimVarCount] = {
    {_T("DIMADEC"), 179, kInt},    {_T("DIMALT"), 170, kInt},   {_T("DIMALTD"), 171, kInt},
    {_T("DIMALTF"), 143, kReal},   {_T("DIMALTTD"), 274, kInt}, {_T("DIMALTTZ"), 286, kInt},
    {_T("DIMALTU"), 273, kInt},    {_T("DIMALTZ"), 285, kInt},  {_T("DIMAPOST"), 4, kText},
    {_T("DIMASO"), 61, kInt},      {_T("DIMASZ"), 41, kReal},   {_T("DIMAUNIT"), 275, kInt},
    {_T("DIMBLK"), 5, kText},      {_T("DIMBLK1"), 6, kText},   {_T("DIMBLK2"), 7, kText},
    {_T("DIMCEN"), 141, kReal},    {_T("DIMCLRD"), 176, kInt},  {_T("DIMCLRE"), 177, kInt},
    {_T("DIMCLRT"), 178, kInt},    {_T("DIMDEC"), 271, kInt},   {_T("DIMDLE"), 46, kReal},
    {_T("DIMDLI"), 43, kReal},     {_T("DIMEXE"), 44, kReal},   {_T("DIMEXO"), 42, kReal},
    {_T("DIMFIT"), 287, kInt},     {_T("DIMGAP"), 147, kReal},  {_T("DIMJUST"), 280, kInt},
    {_T("DIMLDRBLK"), 341, kText}, {_T("DIMLFAC"), 144, kReal}, {_T("DIMLIM"), 72, kInt},
    {_T("DIMPOST"), 3, kText},     {_T("DIMRND"), 45, kReal},   {_T("DIMSAH"), 173, kInt},
    {_T("DIMSCALE"), 40, kReal},   {_T("DIMSD1"), 281, kInt},   {_T("DIMSD2"), 282, kInt},
    {_T("DIMSE1"), 75, kInt},      {_T("DIMSE2"), 76, kInt},    {_T("DIMSHO"), 89, kInt},
    {_T("DIMSOXD"), 175, kInt},    {_T("DIMSTYLE"), 2, kText},  {_T("DIMTAD"), 77, kInt},
    {_T("DIMTDEC"), 272, kInt},    {_T("DIMTFAC"), 146, kReal}, {_T("DIMTIH"), 73, kInt},
    {_T("DIMTIX"), 174, kInt},     {_T("DIMTM"), 48, kReal},    {_T("DIMTOFL"), 172, kInt},
    {_T("DIMTOH"), 74, kInt},      {_T("DIMTOL"), 71, kInt},    {_T("DIMTOLJ"), 283, kInt},
    {_T("DIMTP"), 47, kReal},      {_T("DIMTSZ"), 142, kReal},  {_T("DIMTVP"), 145, kReal},
    {_T("DIMTXSTY"), 340, kText},  {_T("DIMTXT"), 140, kReal},  {_T("DIMZIN"), 78, kInt},
    {_T("DIMUNIT"), 270, kInt},    {_T("DIMUPT"), 288, kInt},   {_T("DIMTZIN"), 284, kInt},
    {_T("DIMFRAC"), 276, kInt},    {_T("DIMLUNIT"), 277, kInt}, {_T("DIMATFIT"), 289, kInt},
    {_T("DIMTMOVE"), 279, kInt},   {_T("DIMAZIN"), 79, kInt},   {_T("DIMALTRND"), 148, kReal},
    {_T("DIMDSEP"), 278, kInt},    {_T("DIMLWD"), 371, kInt},   {_T("DIMLWE"), 372, kInt},
    {_T("DIMFXLON"), 290, kInt},   {_T("DIMFXL"), 49, kReal},
};

// By-layer becomes 256 and by-block 0; other colours are packed with red in the low byte and
// matched to an index. Red 255, green 128, blue 0 packs to 33023.
int ColorIndex(const QyCmColor& color) {
  if (color.isByLayer()) return 256;
  if (color.isByBlock()) return 0;
  const uint32_t rgb =
      uint32_t{color.red()} | (uint32_t{color.green()} << 8) | (uint32_t{color.blue()} << 16);
  return Kv::qyedRGB2Index(rgb, true);
}

// A null record, a failed read and a null name all give an empty string, which callers take as no
// name.
CString RecordName(const QyDbSymbolTableRecord* record) {
  const TCHAR* name = nullptr;
  if (record == nullptr || record->getName(name) != Qycore::eOk || name == nullptr) return {};
  return CString(name);
}

// The result is copied into a CString before the pointer to the open record goes out of scope. A
// null id or a record that does not open gives an empty name.
CString BlockNameOf(const QyDbObjectId& id) {
  if (id.isNull()) return {};
  QyDbObjectPointer<QyDbBlockTableRecord> block(id, QyDb::kForRead);
  return block.openStatus() == Qycore::eOk ? RecordName(block.object()) : CString();
}

CString TextStyleNameOf(const QyDbObjectId& id) {
  if (id.isNull()) return {};
  QyDbObjectPointer<QyDbTextStyleTableRecord> style(id, QyDb::kForRead);
  return style.openStatus() == Qycore::eOk ? RecordName(style.object()) : CString();
}

// Gives a null id for empty text, for no database and for a handle the database cannot resolve, so
// the result can go straight to the name lookups above.
QyDbObjectId IdOfHandleText(const CString& text, QyDbDatabase* database) {
  if (text.IsEmpty() || database == nullptr) return {};
  QyDbObjectId id;
  if (database->getAcDbObjectId(id, false, QyDbHandle(text.GetString())) != Qycore::eOk) return {};
  return id;
}

// Rows from the style record; false when the style cannot be opened as one.
bool LoadFromStyle(const QyDbDimension* dimension, KvDimVarTable& t) {
  QyDbObjectPointer<QyDbDimStyleTableRecord> style(dimension->dimensionStyle(), QyDb::kForRead);
  // Leaves before any row is written, so a style that does not open leaves the table as it was.
  if (style.openStatus() != Qycore::eOk) return false;
  const QyDbDimStyleTableRecord* s = style.object();
  // DIMASO, DIMSHO and DIMSTYLE are not taken from the style and keep what they held; DIMFIT and
  // DIMUNIT are filled by DeriveDimFitAndUnit.
  t[kDIMPOST].textValue = s->dimpost();
  t[kDIMAPOST].textValue = s->dimapost();
  struct Arrow {
    int row;
    QyDbObjectId id;
    const TCHAR* name;
  };
  const Arrow arrows[] = {{kDIMBLK, s->dimblk(), s->getDimblk()},
                          {kDIMBLK1, s->dimblk1(), s->getDimblk1()},
                          {kDIMBLK2, s->dimblk2(), s->getDimblk2()},
                          {kDIMLDRBLK, s->dimldrblk(), s->getDimldrblk()}};
  // A block id wins over the style's arrow name. The name serves when the id is null, and a null
  // name becomes empty text.
  for (const Arrow& a : arrows)
    t[a.row].textValue =
        a.id.isNull() ? CString(a.name != nullptr ? a.name : _T("")) : BlockNameOf(a.id);

  t[kDIMADEC].intValue = s->dimadec();
  t[kDIMALT].intValue = s->dimalt() ? 1 : 0;
  t[kDIMALTD].intValue = s->dimaltd();
  t[kDIMALTF].realValue = s->dimaltf();
  t[kDIMALTTD].intValue = s->dimalttd();
  t[kDIMALTTZ].intValue = s->dimalttz();
  t[kDIMALTU].intValue = s->dimaltu();
  t[kDIMALTZ].intValue = s->dimaltz();
  t[kDIMASZ].realValue = s->dimasz();
  t[kDIMAUNIT].intValue = s->dimaunit();
  t[kDIMCEN].realValue = s->dimcen();
  t[kDIMCLRD].intValue = ColorIndex(s->dimclrd());
  t[kDIMCLRE].intValue = ColorIndex(s->dimclre());
  t[kDIMCLRT].intValue = ColorIndex(s->dimclrt());
  t[kDIMDEC].intValue = s->dimdec();
  t[kDIMDLE].realValue = s->dimdle();
  t[kDIMDLI].realValue = s->dimdli();
  t[kDIMEXE].realValue = s->dimexe();
  t[kDIMEXO].realValue = s->dimexo();
  t[kDIMGAP].realValue = s->dimgap();
  t[kDIMJUST].intValue = s->dimjust();
  t[kDIMLFAC].realValue = s->dimlfac();
  t[kDIMLIM].intValue = s->dimlim() ? 1 : 0;
  t[kDIMRND].realValue = s->dimrnd();
  t[kDIMSAH].intValue = s->dimsah() ? 1 : 0;
  t[kDIMSCALE].realValue = s->dimscale();
  t[kDIMSD1].intValue = s->dimsd1() ? 1 : 0;
  t[kDIMSD2].intValue = s->dimsd2() ? 1 : 0;
  t[kDIMSE1].intValue = s->dimse1() ? 1 : 0;
  t[kDIMSE2].intValue = s->dimse2() ? 1 : 0;
  t[kDIMSOXD].intValue = s->dimsoxd() ? 1 : 0;
  t[kDIMTAD].intValue = s->dimtad();
  t[kDIMTDEC].intValue = s->dimtdec();
  t[kDIMTFAC].realValue = s->dimtfac();
  t[kDIMTIH].intValue = s->dimtih() ? 1 : 0;
  t[kDIMTIX].intValue = s->dimtix() ? 1 : 0;
  t[kDIMTM].realValue = s->dimtm();
  t[kDIMTOFL].intValue = s->dimtofl() ? 1 : 0;
  t[kDIMTOH].intValue = s->dimtoh() ? 1 : 0;
  t[kDIMTOL].intValue = s->dimtol() ? 1 : 0;
  t[kDIMTOLJ].intValue = s->dimtolj();
  t[kDIMTP].realValue = s->dimtp();
  t[kDIMTSZ].realValue = s->dimtsz();
  t[kDIMTVP].realValue = s->dimtvp();
  t[kDIMTXT].realValue = s->dimtxt();
  t[kDIMZIN].intValue = s->dimzin();
  t[kDIMUPT].intValue = s->dimupt() ? 1 : 0;
  t[kDIMTZIN].intValue = s->dimtzin();
  t[kDIMFRAC].intValue = s->dimfrac();
  t[kDIMLUNIT].intValue = s->dimlunit();
  t[kDIMATFIT].intValue = s->dimatfit();
  t[kDIMTMOVE].intValue = s->dimtmove();
  t[kDIMAZIN].intValue = s->dimazin();
  t[kDIMALTRND].realValue = s->dimaltrnd();
  // The separator is a character; the row holds its code, 46 for a point.
  t[kDIMDSEP].intValue = static_cast<int32_t>(s->dimdsep());
  t[kDIMLWD].intValue = s->dimlwd();
  t[kDIMLWE].intValue = s->dimlwe();
  t[kDIMFXLON].intValue = s->dimfxlon() ? 1 : 0;
  t[kDIMFXL].realValue = s->dimfxl();

  t[kDIMTXSTY].id = s->dimtxsty();
  // Looks the name up from the id just stored, so the two lines must keep their order.
  t[kDIMTXSTY].textValue = TextStyleNameOf(t[kDIMTXSTY].id);
  return true;
}

// Integers come as short nodes (5003) or long nodes (5010); both may fill an integer row.
bool IsIntNode(const resbuf* n) {
  const int type = Kv::DXFToType(n->restype);
  return type == 5003 || type == 5010;
}

// resval is a union, so the member read has to match the node's type. Call it after IsIntNode has
// accepted the node.
int32_t IntOf(const resbuf* n) {
  return Kv::DXFToType(n->restype) == 5010 ? n->resval.rlong : n->resval.rint;
}

bool MatchesRow(const resbuf* value, int16_t type) {
  switch (type) {
    case kReal:
      return Kv::DXFToType(value->restype) == 5001;
    case kInt:
      return IsIntNode(value);
    default:
      return Kv::DXFToType(value->restype) == 5005;
  }
}

// The override section of the chain: the node after its open node, or null without one.
const resbuf* FirstPairNode(const resbuf* chain, bool& found) {
  found = false;
  if (chain == nullptr) return nullptr;
  // The search starts at the second node, as the head of the chain names the application.
  const resbuf* n = chain->rbnext;
  for (; n != nullptr; n = n->rbnext) {
    if (n->restype == 1000 && n->resval.rstring != nullptr &&
        CString(n->resval.rstring).CompareNoCase(_T("DSTYLE")) == 0)
      break;
  }
  if (n == nullptr) return nullptr;
  // Skips to the next control node (1002), which opens the list of pairs.
  for (n = n->rbnext; n != nullptr && n->restype != 1002; n = n->rbnext) {
  }
  if (n == nullptr) return nullptr;
  // Set even when nothing follows the open node: an empty section still counts as present.
  found = true;
  return n->rbnext;
}

void ApplyPair(KvDimVarTable& t, const resbuf* codeNode, const resbuf* value,
               QyDbDatabase* database) {
  // Overrides carry the arrow blocks under 342 to 344, while the rows use 5 to 7; 342 - 337 is 5,
  // DIMBLK.
  int16_t code = static_cast<int16_t>(IntOf(codeNode));
  if (code >= 342 && code <= 344) code = static_cast<int16_t>(code - 337);
  const auto found = t.codeIndex().find(code);
  // An unknown group code or a value of the wrong type is passed over, and the row keeps its style
  // value.
  if (found == t.codeIndex().end()) return;
  DimVarRow& row = t[found->second];
  if (!MatchesRow(value, row.valueType)) return;
  switch (row.valueType) {
    case kReal:
      row.realValue = value->resval.rreal;
      // Sizes are multiplied by DIMSCALE, so an override of 0 would shrink arrows and text to
      // nothing; it is read as 1.
      if (found->second == kDIMSCALE && std::fabs(row.realValue) < 1e-11) row.realValue = 1.0;
      return;
    case kInt:
      // Keeps the low 16 bits, so a long value of 70000 would arrive as 4464.
      row.intValue = static_cast<int16_t>(IntOf(value));
      return;
    default:
      break;
  }
  const CString text = value->resval.rstring != nullptr ? value->resval.rstring : _T("");
  switch (found->second) {
    case kDIMTXSTY: {
      // The override is stored as the handle of the text style; a text that is no such
      // handle is taken as a style name, which the driver resolves.
      const QyDbObjectId id = IdOfHandleText(text, database);
      const CString name = TextStyleNameOf(id);
      // A name is found only when the id opened as a text style, so name and id are stored as a
      // pair.
      if (!name.IsEmpty()) {
        row.textValue = name;
        row.id = id;
      } else {
        row.textValue = text;
        row.id = QyDbObjectId();
      }
      return;
    }
    case kDIMPOST:
    case kDIMAPOST:
      row.textValue = text;
      return;
    default: {
      // The arrow rows arrive here. A text that leads to no block leaves the row's earlier value
      // standing instead of clearing it.
      const CString name = BlockNameFromHandle(text, database);
      if (!name.IsEmpty()) row.textValue = name;
    }
  }
}

// True when the section with its open node was there.
bool ReadOverrides(const QyDbDimension* dimension, KvDimVarTable& t, QyDbDatabase* database) {
  resbuf* chain = dimension->xData(_T("ACAD"));
  bool found = false;
  const resbuf* n = FirstPairNode(chain, found);
  // Takes two nodes per step, code then value. A pair that does not start with an integer is
  // skipped whole, and a last node without a partner, such as the closing one, ends the walk.
  while (n != nullptr && n->rbnext != nullptr) {
    const resbuf* value = n->rbnext;
    if (IsIntNode(n)) ApplyPair(t, n, value, database);
    n = value->rbnext;
  }
  // The whole chain is released here. The rows hold their own CString copies, so nothing points
  // into it afterwards.
  Kv::qyutRelRb(chain);
  return found;
}

}  // namespace

void KvDimVarTable::Init() {
  // Must run before the variables are loaded: overrides find their row through this index and are
  // checked against the row types set here.
  m_codes.clear();
  // The older variables are numbered in table order from 35659 on; DIMLDRBLK is a newer one.
  int32_t older = 35659;
  // Resets the full capacity, not just the named rows, so nothing is left from an earlier build.
  for (int i = 0; i < kCapacity; ++i) m_rows[i] = DimVarRow();
  for (int i = 0; i < kDimVarCount; ++i) {
    DimVarRow& row = m_rows[i];
    row.name = kShapes[i].name;
    row.groupCode = kShapes[i].code;
    row.valueType = kShapes[i].type;
    // DIMLDRBLK takes no number from the series: DIMJUST gets 35685 and DIMLFAC, two rows on,
    // 35686. Rows after DIMTZIN other than DIMFXL keep the default number.
    if (i == kDIMLDRBLK)
      row.variableNumber = 50210;
    else if (i == kDIMFXL)
      row.variableNumber = 50220;
    else if (i <= kDIMTZIN)
      row.variableNumber = older++;
    m_codes.emplace(row.groupCode, i);
  }
}

void DeriveDimFitAndUnit(KvDimVarTable& t) {
  const int32_t move = t[kDIMTMOVE].intValue;
  // A text move of 1 always leads to the text (4), and 2 leaves it in place (5); otherwise
  // DIMATFIT is the fit. Whatever DIMFIT held before is replaced.
  t[kDIMFIT].intValue = move == 1 ? 4 : move == 2 ? 5 : t[kDIMATFIT].intValue;
  const int32_t unit = t[kDIMLUNIT].intValue;
  int32_t derived = unit;
  // Units 4 and 5 become 6 and 7 with DIMFRAC 2. The next test looks at the original unit, so a 4
  // turned into 6 does not go on to 8.
  if ((unit == 4 || unit == 5) && t[kDIMFRAC].intValue == 2) derived = unit + 2;
  if (unit == 6) derived = 8;
  t[kDIMUNIT].intValue = derived;
}

CString BlockNameFromHandle(const CString& text, QyDbDatabase* database) {
  return BlockNameOf(IdOfHandleText(text, database));
}

void LoadDimensionVariables(const QyDbDimension* dimension, KvDimVarTable& table,
                            QyDbDatabase* database) {
  // Without a dimension or a readable style the table is left alone, and overrides are not looked
  // at either.
  if (dimension == nullptr || !LoadFromStyle(dimension, table)) return;
  DeriveDimFitAndUnit(table);
  // Pending block names are applied only when the dimension has an override section.
  if (!ReadOverrides(dimension, table, database)) return;
  // In the order of m_pendingBlocks; the index links the two arrays.
  static const int kPendingRows[4] = {kDIMBLK, kDIMBLK1, kDIMBLK2, kDIMLDRBLK};
  const QyDbDimensionImp* imp = dimension->dimensionImp();
  for (int which = 0; which < 4; ++which)
    if (!imp->m_pendingBlocks[which].IsEmpty())
      table[kPendingRows[which]].textValue = imp->m_pendingBlocks[which];
  // Overrides may have changed DIMTMOVE, DIMATFIT, DIMLUNIT or DIMFRAC, so the two derived rows
  // are worked out again. This also replaces a direct override of DIMFIT or DIMUNIT.
  DeriveDimFitAndUnit(table);
}
