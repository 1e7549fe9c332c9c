// The dimension variables of a dimension: the override section in the extended data of the
// application "ACAD" (1001 "ACAD", 1000 "DSTYLE", 1002 "{", pairs of a 1070 code and its value,
// 1002 "}"), the style record behind it, and the accessors by variable and by group code.
// Nothing is cached: every getter reads the section again and every setter rewrites it.
#include <cstdint>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/dimension/QyDbDimension.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbHandle.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

using Qycore::ErrorStatus;

namespace {
constexpr int kDimblkCode = 342;
constexpr int kDimblk1Code = 343;
constexpr int kDimblk2Code = 344;
constexpr int kDimsahCode = 173;
constexpr int kArrowCodes[4] = {342, 343, 344, 341};

enum class Kind { kInt, kReal, kText, kOther };

Kind KindOf(const resbuf* node) {
  switch (Kv::DXFToType(node->restype)) {
    case 5003:
    case 5010:
      return Kind::kInt;
    case 5001:
      return Kind::kReal;
    case 5005:
      return Kind::kText;
    default:
      return Kind::kOther;
  }
}

int IntOf(const resbuf* node) {
  return Kv::DXFToType(node->restype) == 5010 ? static_cast<int16_t>(node->resval.rlong)
                                              : node->resval.rint;
}

resbuf* TextNode(int code, const TCHAR* text) {
  resbuf* node = Kv::qyutNewRb(code);
  node->resval.rstring = Kv::NewString(text);
  return node;
}

resbuf* IntNode(int code, int value) {
  resbuf* node = Kv::qyutNewRb(code);
  node->resval.rint = static_cast<short>(value);
  return node;
}

// A new section: 1001 "ACAD", 1000 "DSTYLE", 1002 "{", 1002 "}".
resbuf* NewSection() {
  resbuf* head = TextNode(1001, _T("ACAD"));
  resbuf* name = TextNode(1000, _T("DSTYLE"));
  resbuf* open = TextNode(1002, _T("{"));
  resbuf* close = TextNode(1002, _T("}"));
  head->rbnext = name;
  name->rbnext = open;
  open->rbnext = close;
  return head;
}

const resbuf* FindNamed(const resbuf* chain) {
  const resbuf* node = chain;
  while (node != nullptr && node->restype != 1001) node = node->rbnext;
  if (node == nullptr) return nullptr;
  for (node = node->rbnext; node != nullptr; node = node->rbnext) {
    if (node->restype == 1000 && node->resval.rstring != nullptr &&
        CString(node->resval.rstring).CompareNoCase(_T("DSTYLE")) == 0)
      return node;
  }
  return nullptr;
}

// The open node of the section: the first 1002 after the first "DSTYLE" after the first 1001.
resbuf* FindOpen(resbuf* chain) {
  const resbuf* named = FindNamed(chain);
  for (resbuf* node = named != nullptr ? named->rbnext : nullptr; node != nullptr;
       node = node->rbnext) {
    if (node->restype == 1002) return node;
  }
  return nullptr;
}

// The value node of the first pair with the code and a value of the kind.
resbuf* FindPair(resbuf* open, int code, Kind kind, bool* codeSeen = nullptr) {
  if (open == nullptr) return nullptr;
  for (resbuf* node = open->rbnext; node != nullptr && node->rbnext != nullptr;
       node = node->rbnext->rbnext) {
    if (KindOf(node) != Kind::kInt || IntOf(node) != code) continue;
    if (codeSeen != nullptr) *codeSeen = true;
    if (KindOf(node->rbnext) == kind) return node->rbnext;
  }
  return nullptr;
}

// The section of the dimension as a list to update; the caller writes it back and frees it.
resbuf* FetchSection(const QyDbDimension* dimension) {
  resbuf* chain = dimension->entityImp()->xData(_T("ACAD"));
  if (chain == nullptr) return NewSection();
  const resbuf* first = chain;
  while (first != nullptr && first->restype != 1001) first = first->rbnext;
  if (first == nullptr) {
    Kv::qyutRelRb(chain);
    return NewSection();
  }
  if (FindOpen(chain) != nullptr) return chain;
  if (FindNamed(chain) == nullptr) {
    resbuf* last = chain;
    while (last->rbnext != nullptr) last = last->rbnext;
    last->rbnext = NewSection();
    if (FindOpen(chain) != nullptr) return chain;
  }
  // A "DSTYLE" name with no open node after it: the application's data starts again.
  Kv::qyutRelRb(chain);
  return NewSection();
}

// Inserts the pair directly after the open node.
void InsertPair(resbuf* open, resbuf* code, resbuf* value) {
  code->rbnext = value;
  value->rbnext = open->rbnext;
  open->rbnext = code;
}

void WriteBack(QyDbDimension* dimension, resbuf* chain) {
  dimension->entityImp()->setXData(chain);
  Kv::qyutRelRb(chain);
}

// Reads a value of the section in place (the getters only look): the found value node
// handed to `take`, or false.
template <class Take>
bool ReadPair(const QyDbDimension* dimension, int code, Kind kind, Take take) {
  const KvEntityXDataMap& map = dimension->entityImp()->m_xdata;
  const auto found = map.find(CString(_T("ACAD")));
  if (found == map.end() || found->second == nullptr) return false;
  resbuf* value = FindPair(FindOpen(found->second), code, kind);
  if (value != nullptr) take(value);
  return value != nullptr;
}

QyDbObjectId IdOfHandleText(const QyDbDimension* dimension, const CString& text) {
  QyDbDatabase* db = dimension->database();
  if (db == nullptr || text.IsEmpty()) return QyDbObjectId();
  QyDbObjectId id;
  if (db->getAcDbObjectId(id, false, QyDbHandle(text.GetString())) != Qycore::eOk)
    return QyDbObjectId();
  return id;
}

CString HandleTextOf(const QyDbObjectId& id) {
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, id, QyDb::kForRead) != Qycore::eOk || object == nullptr)
    return CString();
  QyDbHandle handle;
  object->getAcDbHandle(handle);
  object->close();
  TCHAR buffer[17] = {0};
  handle.getIntoAsciiBuffer(buffer);
  return CString(buffer);
}

int ColorToIndex(const QyCmColor& color) {
  if (color.isByLayer()) return 256;
  if (color.isByBlock()) return 0;
  const uint32_t rgb =
      uint32_t{color.red()} | (uint32_t{color.green()} << 8) | (uint32_t{color.blue()} << 16);
  return Kv::qyedRGB2Index(rgb, true);
}

QyCmColor IndexToColor(int index) {
  QyCmColor color;
  color.setColorIndex(static_cast<uint16_t>(index));
  return color;
}
}  // namespace

// --- Lookups and stores ---
int QyDbDimensionImp::LookupInt(int code) const {
  int result = 0;
  if (ReadPair(m_owner, code, Kind::kInt, [&](const resbuf* v) { result = IntOf(v); }))
    return result;
  QyDbObjectPointer<QyDbDimStyleTableRecord> style(m_dimStyle, QyDb::kForRead);
  return style.openStatus() == Qycore::eOk ? style->GetDimVarInt(code) : 0;
}

double QyDbDimensionImp::LookupDouble(int code) const {
  double result = 0.0;
  if (ReadPair(m_owner, code, Kind::kReal, [&](const resbuf* v) { result = v->resval.rreal; }))
    return result;
  QyDbObjectPointer<QyDbDimStyleTableRecord> style(m_dimStyle, QyDb::kForRead);
  return style.openStatus() == Qycore::eOk ? style->GetDimVarDouble(code) : 0.0;
}

CString QyDbDimensionImp::LookupString(int code) const {
  if (code == kDimblkCode) return m_pendingBlocks[0];
  CString result;
  if (ReadPair(m_owner, code, Kind::kText, [&](const resbuf* v) {
        result = v->resval.rstring != nullptr ? v->resval.rstring : _T("");
      }))
    return result;
  QyDbObjectPointer<QyDbDimStyleTableRecord> style(m_dimStyle, QyDb::kForRead);
  if (style.openStatus() != Qycore::eOk) return CString();
  const TCHAR* text = style->GetDimVarString(code);
  return CString(text != nullptr ? text : _T(""));
}

QyDbObjectId QyDbDimensionImp::LookupObjectId(int code) const {
  CString text;
  if (ReadPair(m_owner, code, Kind::kText, [&](const resbuf* v) {
        text = v->resval.rstring != nullptr ? v->resval.rstring : _T("");
      }))
    return IdOfHandleText(m_owner, text);
  QyDbObjectPointer<QyDbDimStyleTableRecord> style(m_dimStyle, QyDb::kForRead);
  return style.openStatus() == Qycore::eOk ? style->GetDimVarObjectId(code) : QyDbObjectId();
}

void QyDbDimensionImp::StoreInt(int code, int value) {
  resbuf* chain = FetchSection(m_owner);
  resbuf* open = FindOpen(chain);
  bool seen = false;
  if (resbuf* found = FindPair(open, code, Kind::kInt, &seen)) {
    if (Kv::DXFToType(found->restype) == 5010)
      found->resval.rlong = static_cast<int16_t>(value);
    else
      found->resval.rint = static_cast<short>(value);
  } else if (!seen) {
    InsertPair(open, IntNode(1070, code), IntNode(1070, value));
  }
  WriteBack(m_owner, chain);
}

void QyDbDimensionImp::StoreDouble(int code, double value) {
  resbuf* chain = FetchSection(m_owner);
  resbuf* open = FindOpen(chain);
  bool seen = false;
  if (resbuf* found = FindPair(open, code, Kind::kReal, &seen)) {
    found->resval.rreal = value;
  } else if (!seen) {
    resbuf* real = Kv::qyutNewRb(1040);
    real->resval.rreal = value;
    InsertPair(open, IntNode(1070, code), real);
  }
  WriteBack(m_owner, chain);
}

namespace {
// Replaces the text of the first pair with the code and a text value, or inserts a new pair
// with the value group when the code is not there at all.
void StoreText(QyDbDimension* owner, int code, const TCHAR* text, int valueGroup) {
  resbuf* chain = FetchSection(owner);
  resbuf* open = FindOpen(chain);
  bool seen = false;
  if (resbuf* found = FindPair(open, code, Kind::kText, &seen)) {
    Kv::qyutDelString(found->resval.rstring);
    found->resval.rstring = Kv::NewString(text);
  } else if (!seen) {
    InsertPair(open, IntNode(1070, code), TextNode(valueGroup, text));
  }
  WriteBack(owner, chain);
}
}  // namespace

void QyDbDimensionImp::StoreObjectId(int code, const QyDbObjectId& value) {
  const CString handle = HandleTextOf(value);
  StoreText(m_owner, code, handle.GetString(), 1005);
}

void QyDbDimensionImp::StoreString(int code, const TCHAR* value) {
  const TCHAR* text = value != nullptr ? value : _T("");
  switch (code) {
    case kDimblkCode:
      m_pendingBlocks[2] = text;
      m_pendingBlocks[1] = text;
      StoreObjectId(kDimblkCode, QyDbObjectId());
      SetArrowByName(0, text);
      StoreInt(kDimsahCode, 0);
      return;
    case kDimblk1Code:
      StoreInt(kDimsahCode, 1);
      StoreObjectId(kDimblk1Code, QyDbObjectId());
      SetArrowByName(1, text);
      SetArrowByName(0, _T(""));
      StoreObjectId(kDimblkCode, QyDbObjectId());
      StoreObjectId(kDimblk2Code, QyDbObjectId());
      SetArrowByName(2, _T(""));
      return;
    case kDimblk2Code:
      StoreObjectId(kDimblk2Code, QyDbObjectId());
      SetArrowByName(2, text);
      SetArrowByName(0, _T(""));
      StoreObjectId(kDimblkCode, QyDbObjectId());
      return;
    default:
      StoreText(m_owner, code, text, 1000);
      return;
  }
}

ErrorStatus QyDbDimensionImp::SetArrowByName(int which, const TCHAR* name) {
  QyDbObjectId found;
  QyDbDatabase* db = m_owner->database();
  if (db != nullptr && name != nullptr && name[0] != 0) {
    QyDbSymbolTable* table = nullptr;
    if (db->getBlockTable(table, QyDb::kForRead) == Qycore::eOk && table != nullptr) {
      QyDbBlockTableRecord* record = nullptr;
      if (static_cast<QyDbBlockTable*>(table)->getAt(name, record, QyDb::kForRead, true) ==
              Qycore::eOk &&
          record != nullptr) {
        found = record->objectId();
        record->close();
      }
      table->close();
    }
  }
  if (found.isNull()) {
    m_pendingBlocks[which] = name != nullptr ? name : _T("");
    return Qycore::eOk;
  }
  m_pendingBlocks[which].Empty();
  StoreObjectId(kArrowCodes[which], found);
  return Qycore::eOk;
}

// --- The implementation object's accessors ---
namespace {
int AsInt(int v) { return v; }
}  // namespace
#define KV_DIMVAR_GET_Int(code) LookupInt(code)
#define KV_DIMVAR_GET_Bool(code) (LookupInt(code) == 1)
#define KV_DIMVAR_GET_Double(code) LookupDouble(code)
#define KV_DIMVAR_GET_Id(code) LookupObjectId(code)
#define KV_DIMVAR_GET_Color(code) IndexToColor(LookupInt(code))
#define KV_DIMVAR_GET_LineWeight(code) static_cast<QyDb::LineWeight>(LookupInt(code))
#define KV_DIMVAR_SET_Int(code, v) StoreInt(code, AsInt(v))
#define KV_DIMVAR_SET_Bool(code, v) StoreInt(code, (v) ? 1 : 0)
#define KV_DIMVAR_SET_Double(code, v) StoreDouble(code, v)
#define KV_DIMVAR_SET_Id(code, v) StoreObjectId(code, v)
#define KV_DIMVAR_SET_Color(code, v) StoreInt(code, ColorToIndex(v))
#define KV_DIMVAR_SET_LineWeight(code, v) StoreInt(code, static_cast<int>(v))
#define KV_DIMVAR_IMP_DEFINE(kind, get, set, code)                                            \
  KV_DIMVAR_VALUE_##kind QyDbDimensionImp::get() const { return KV_DIMVAR_GET_##kind(code); } \
  ErrorStatus QyDbDimensionImp::set(KV_DIMVAR_ARG_##kind value) {                             \
    KV_DIMVAR_SET_##kind(code, value);                                                        \
    return Qycore::eOk;                                                                       \
  }
KV_DIMENSION_VARIABLES_FIRST(KV_DIMVAR_IMP_DEFINE)
KV_DIMENSION_VARIABLES_SECOND(KV_DIMVAR_IMP_DEFINE)
#undef KV_DIMVAR_IMP_DEFINE

ErrorStatus QyDbDimensionImp::setDimpost(const TCHAR* value) {
  StoreString(3, value);
  return Qycore::eOk;
}

// --- The public accessors ---
#define KV_DIMVAR_DEFINE(kind, get, set, code)                 \
  KV_DIMVAR_VALUE_##kind QyDbDimension::get() const {          \
    assertReadEnabled();                                       \
    return m_dimImp->get();                                    \
  }                                                            \
  ErrorStatus QyDbDimension::set(KV_DIMVAR_ARG_##kind value) { \
    AssertWrite(ChangeKind::kGraphics);                        \
    return m_dimImp->set(value);                               \
  }
KV_DIMENSION_VARIABLES_FIRST(KV_DIMVAR_DEFINE)
KV_DIMENSION_VARIABLES_SECOND(KV_DIMVAR_DEFINE)
#undef KV_DIMVAR_DEFINE

ErrorStatus QyDbDimension::setDimpost(const TCHAR* value) {
  AssertWrite(ChangeKind::kGraphics);
  return m_dimImp->setDimpost(value);
}

const TCHAR* QyDbDimension::dimpost() const {
  assertReadEnabled();
  m_dimImp->m_postText[0] = m_dimImp->LookupString(3);
  return m_dimImp->m_postText[0].GetString();
}

const TCHAR* QyDbDimension::dimapost() const {
  assertReadEnabled();
  m_dimImp->m_postText[1] = m_dimImp->LookupString(4);
  return m_dimImp->m_postText[1].GetString();
}

TCHAR QyDbDimension::dimdsep() const {
  assertReadEnabled();
  return static_cast<TCHAR>(m_dimImp->LookupInt(278));
}

ErrorStatus QyDbDimension::setDimapost(const TCHAR* value) {
  AssertWrite(ChangeKind::kGraphics);
  m_dimImp->StoreString(4, value);
  return Qycore::eOk;
}

ErrorStatus QyDbDimension::setDimdsep(TCHAR value) {
  AssertWrite(ChangeKind::kGraphics);
  m_dimImp->StoreInt(278, static_cast<int>(value));
  return Qycore::eOk;
}

int QyDbDimension::GetDimVarInt(int code) const {
  assertReadEnabled();
  return m_dimImp->LookupInt(code);
}

void QyDbDimension::SetDimVarInt(int code, int value) {
  AssertWrite(ChangeKind::kGraphics);
  m_dimImp->StoreInt(code, value);
}

double QyDbDimension::GetDimVarDouble(int code) const {
  assertReadEnabled();
  return m_dimImp->LookupDouble(code);
}

void QyDbDimension::SetDimVarDouble(int code, double value) {
  AssertWrite(ChangeKind::kGraphics);
  m_dimImp->StoreDouble(code, value);
}

CString QyDbDimension::GetDimVarString(int code) const {
  assertReadEnabled();
  return m_dimImp->LookupString(code);
}

void QyDbDimension::SetDimVarString(int code, const TCHAR* value) {
  AssertWrite(ChangeKind::kGraphics);
  m_dimImp->StoreString(code, value);
}

QyDbObjectId QyDbDimension::GetDimVarObjectId(int code) const {
  assertReadEnabled();
  return m_dimImp->LookupObjectId(code);
}

void QyDbDimension::SetDimVarObjectId(int code, QyDbObjectId value) {
  AssertWrite(ChangeKind::kGraphics);
  m_dimImp->StoreObjectId(code, value);
}

#define KV_DIM_ARROW(setter, getter, which)              \
  ErrorStatus QyDbDimension::setter(const TCHAR* name) { \
    AssertWrite(ChangeKind::kGraphics);                  \
    return m_dimImp->SetArrowByName(which, name);        \
  }                                                      \
  const TCHAR* QyDbDimension::getter() const {           \
    assertReadEnabled();                                 \
    return m_dimImp->m_pendingBlocks[which].GetString(); \
  }
KV_DIM_ARROW(setDimblk, getDimblk, 0)
KV_DIM_ARROW(setDimblk1, getDimblk1, 1)
KV_DIM_ARROW(setDimblk2, getDimblk2, 2)
KV_DIM_ARROW(setDimldrblk, getDimldrblk, 3)
#undef KV_DIM_ARROW
