// Linetypes, hatch patterns and dimension styles built from short definition texts.
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "base/core/CStrList.h"
#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/patterns/KvPatternFile.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGeVector2d.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawData.h"

// One line of a stored hatch pattern; the offset is in the line's own direction (x along it).
struct KvDrawPatternLine {
  double angle = 0.0;
  double baseX = 0.0;
  double baseY = 0.0;
  double offsetX = 0.0;
  double offsetY = 0.0;
  QyArray<double> dashes;
};

struct KvDrawPatternStore {
  // Names compare byte for byte, so "Brick" and "BRICK" are two patterns.
  std::map<std::string, std::vector<KvDrawPatternLine>> patterns;
};

namespace {

// What the list reader gives for an element that is no number.
constexpr double kNoReal = -999999999.0;
constexpr int kNoInt = -999999999;

bool IsNoReal(double value) { return std::fabs(value - kNoReal) <= KvBase::kDblEpsilon; }

KvDrawPatternStore& PatternStore() {
  KvDrawData& data = KvDrawData::Get();
  if (data.patterns == nullptr) data.patterns = new KvDrawPatternStore();
  return *data.patterns;
}

// One element of a linetype definition: a dash, a text or a shape.
struct LinetypeElement {
  enum Kind { kDash = 1, kText = 2, kShape = 3 };
  int kind = kDash;
  double length = 0.0;
  KvStringA text;
  QyDbObjectId style;
  double scale = 1.0;
  // 1 relative to the line, 0 absolute.
  int rotationKind = 1;
  double rotation = 0.0;
  double offsetX = 0.0;
  double offsetY = 0.0;
  int shapeNumber = 0;
};

// Applies the "key=value" members of a parenthesised group to the element; true when a "T=" or
// a positive "I=" made it a text or shape element.
bool ApplyGroup(const KvStringA& group, LinetypeElement& element) {
  CStrList members(group);
  bool used = false;
  const int count = members.GetCount();
  for (int i = 0; i < count; ++i) {
    const KvStringA member = members.GetStrAt(i);
    if (member.size() < 3) continue;
    const KvStringA key = KvStringA(member.substr(0, 2)).MakeUpper();
    const KvStringA value = member.substr(2);
    if (key == "T=") {
      element.text = value;
      element.shapeNumber = 0;
      element.kind = LinetypeElement::kText;
      used = true;
      continue;
    }
    if (!KvT::IsNumerical(value.c_str())) continue;
    const double number = std::atof(value.c_str());
    if (key == "I=") {
      element.shapeNumber = std::atoi(value.c_str());
      if (element.shapeNumber > 0) {
        element.text.clear();
        element.kind = LinetypeElement::kShape;
        used = true;
      }
    } else if (key == "X=") {
      element.offsetX = number;
    } else if (key == "Y=") {
      element.offsetY = number;
    } else if (key == "S=") {
      element.scale = number;
    } else if (key == "R=") {
      element.rotation = number * KvBase::kPIDiv180;
      element.rotationKind = 1;
    } else if (key == "A=") {
      element.rotation = number * KvBase::kPIDiv180;
      element.rotationKind = 0;
    } else if (key == "L=") {
      element.length = number;
    }
  }
  return used;
}

// The id of the named text style of the database; null when there is none.
QyDbObjectId FindTextStyle(QyDbDatabase* database, const char* styleName) {
  QyDbObjectId id;
  if (database == nullptr) return id;
  QyDbSymbolTable* table = nullptr;
  if (database->getTextStyleTable(table, QyDb::kForRead) != Qycore::eOk || table == nullptr)
    return id;
  QyDbObjectId found;
  if (table->getAt(styleName, found) == Qycore::eOk) id = found;
  table->close();
  return id;
}

}  // namespace

namespace Kv {

void FreePatternStore(KvDrawData& data) {
  delete data.patterns;
  data.patterns = nullptr;
}

}  // namespace Kv

QyDbLinetypeTableRecord* KvDraw::LoadLinetype(const KvStringA& name, const KvStringA& definition,
                                              double scale) {
  CStrList list(definition);
  std::vector<double> values;
  const int count = list.GetCount();
  for (int i = 0; i < count; ++i) {
    const double value = list.GetDoubleAt(i);
    if (!IsNoReal(value)) values.push_back(value);
  }
  if (values.empty()) return nullptr;
  auto* record = new QyDbLinetypeTableRecord();
  record->setName(name.c_str());
  record->setNumDashes(static_cast<int>(values.size()));
  for (size_t i = 0; i < values.size(); ++i)
    record->setDashLengthAt(static_cast<int>(i), scale * values[i]);
  return record;
}

QyDbLinetypeTableRecord* KvDraw::LoadLinetypeEx(const char* name, const char* definition,
                                                const char* styleName, QyDbDatabase* database) {
  if (name == nullptr || *name == '\0') return nullptr;
  const KvStringA text(definition);
  if (styleName == nullptr || *styleName == '\0') {
    QyDbLinetypeTableRecord* record = Kv::CreateLinetypeRecord(CString(text.c_str()), database);
    if (record != nullptr) record->setName(name);
    return record;
  }
  const QyDbObjectId style = FindTextStyle(database, styleName);
  if (style.isNull()) return nullptr;

  CStrList list(text);
  std::vector<LinetypeElement> elements;
  const int count = list.GetCount();
  for (int i = 0; i < count; ++i) {
    LinetypeElement element;
    element.style = style;
    const KvStringA item = list.GetStrAt(i);
    if (KvT::IsNumerical(item.c_str())) {
      element.length = std::atof(item.c_str());
      elements.push_back(element);
    } else if (item.size() >= 2 && item.front() == '(' && item.back() == ')') {
      if (ApplyGroup(item, element)) elements.push_back(element);
    }
  }
  if (elements.empty()) return nullptr;

  auto* record = new QyDbLinetypeTableRecord();
  record->setName(name);
  record->setNumDashes(static_cast<int>(elements.size()));
  for (size_t k = 0; k < elements.size(); ++k) {
    const LinetypeElement& element = elements[k];
    const int i = static_cast<int>(k);
    record->setDashLengthAt(i, element.length);
    if (element.kind == LinetypeElement::kDash) continue;
    record->setShapeStyleAt(i, element.style);
    record->setShapeNumberAt(i, element.shapeNumber);
    record->setShapeOffsetAt(i, QyGeVector2d(element.offsetX, element.offsetY));
    record->setShapeScaleAt(i, element.scale);
    record->setShapeRotationAt(i, element.rotation);
    record->setShapeIsUcsOrientedAt(i, element.rotationKind == 0);
    record->setTextAt(i, element.text.c_str());
  }
  return record;
}

bool KvDraw::AddPatternDefinition(KvStringA name, const KvStringA& definition) {
  KvDrawPatternStore& store = PatternStore();
  if (name.empty()) return false;
  if (store.patterns.count(name) != 0 || definition.empty()) return false;

  std::vector<KvDrawPatternLine> lines;
  CStrList groups(definition);
  const int count = groups.GetCount();
  for (int i = 0; i < count; ++i) {
    const KvStringA group = groups.GetStrAt(i);
    if (group.empty()) continue;
    CStrList numbers(group);
    const int available = numbers.GetCount();
    std::vector<double> values;
    for (int j = 0; j < available; ++j) {
      const double value = numbers.GetDoubleAt(j);
      if (IsNoReal(value)) break;
      values.push_back(value);
    }
    if (values.size() < 5) continue;
    KvDrawPatternLine line;
    line.angle = values[0] * KvBase::kPIDiv180;
    line.baseX = values[1];
    line.baseY = values[2];
    line.offsetX = values[3];
    line.offsetY = values[4];
    for (size_t k = 5; k < values.size(); ++k) line.dashes.append(values[k]);
    lines.push_back(line);
  }
  if (lines.empty()) return false;
  store.patterns.emplace(name, std::move(lines));
  return true;
}

bool KvDraw::SetHatchPatternDefinition(QyDbHatch* hatch, KvStringA name, double scale) {
  if (scale < 1e-5) scale = 1.0;
  KvDrawPatternStore& store = PatternStore();
  if (hatch == nullptr) return false;
  const std::vector<KvDrawPatternLine>* lines = nullptr;
  bool known = true;
  if (name.CompareNoCase("SOLID") != 0) {
    auto found = store.patterns.find(name);
    if (found != store.patterns.end()) {
      lines = &found->second;
    } else {
      name = "SOLID";
      known = false;
    }
  }
  hatch->setHatchStyle(QyDbHatch::kNormal);
  hatch->setHatchObjectType(QyDbHatch::kHatchObject);
  hatch->setPatternScale(1.0);
  hatch->setPattern(QyDbHatch::kPreDefined, name.c_str());
  // The lines of the pattern the hatch had before would otherwise be drawn with the new one.
  hatch->clearPatternDefinition();
  if (lines == nullptr) return known;
  for (const KvDrawPatternLine& line : *lines) {
    QyGePoint2d offset(line.offsetX, line.offsetY);
    offset.transformBy(QyGeMatrix2d::rotation(line.angle));
    QyArray<double> dashes;
    for (double dash : line.dashes) dashes.append(scale * dash);
    hatch->addPatternDefinition(line.angle, scale * line.baseX, scale * line.baseY,
                                scale * offset.x, scale * offset.y, dashes);
  }
  return true;
}

QyDbObjectId KvDraw::AddDimStyle(const char* name, const char* reals, const char* integers,
                                 const char* texts, const char* indexes) {
  if (name == nullptr || *name == '\0') return QyDbObjectId();
  QyDbDatabase* database = Kv::qydbCurDwg();
  // Nothing in the server links the CAD API's current drawing to the active document yet; the
  // active control object's drawing is the same drawing.
  if (database == nullptr) database = GetDatabase(nullptr);
  if (database == nullptr) return QyDbObjectId();

  QyDbSymbolTable* table = nullptr;
  if (database->getDimStyleTable(table, QyDb::kForRead) == Qycore::eOk && table != nullptr) {
    QyDbSymbolTableRecord* existing = nullptr;
    const Qycore::ErrorStatus status = table->getAt(name, existing, QyDb::kForWrite, true);
    table->close();
    if (status == Qycore::eOk && existing != nullptr) {
      if (existing->isErased()) existing->erase(false);
      const QyDbObjectId id = existing->objectId();
      existing->close();
      return id;
    }
  }

  table = nullptr;
  if (database->getDimStyleTable(table, QyDb::kForWrite) != Qycore::eOk || table == nullptr)
    return QyDbObjectId();
  auto* record = new QyDbDimStyleTableRecord();
  // Each list holds pairs: a group code, then its value; an odd last element is ignored.
  auto pairs = [](const char* text, auto&& apply) {
    if (text == nullptr) return;
    CStrList list{KvStringA(text)};
    const int count = list.GetCount();
    for (int i = 0; i < count - 1; i += 2) {
      const int code = list.GetIntAt(i);
      if (code == kNoInt) continue;
      apply(list, code, i + 1);
    }
  };
  pairs(reals, [&](CStrList& list, int code, int at) {
    const double value = list.GetDoubleAt(at);
    if (!IsNoReal(value)) record->SetDimVarDouble(code, value);
  });
  pairs(integers, [&](CStrList& list, int code, int at) {
    const int value = list.GetIntAt(at);
    if (value != kNoInt) record->SetDimVarInt(code, value);
  });
  pairs(texts, [&](CStrList& list, int code, int at) {
    record->SetDimVarString(code, list.GetStrAt(at).c_str());
  });
  pairs(indexes, [&](CStrList& list, int code, int at) {
    const KvStringA value = list.GetStrAt(at);
    if (!KvT::IsNumerical(value.c_str())) return;
    record->SetDimVarObjectId(
        code, KplDbgUtils::IdIndexToObjId(static_cast<uint32_t>(std::atoi(value.c_str()))));
  });
  record->setName(name);
  QyDbObjectId id;
  // The dimension style table's own add gives a record without a text style the current one.
  QyDbDimStyleTable* styles = QyDbDimStyleTable::cast(table);
  const Qycore::ErrorStatus status =
      styles != nullptr ? styles->add(id, record) : table->add(id, record);
  table->close();
  if (status != Qycore::eOk) {
    delete record;
    return QyDbObjectId();
  }
  record->close();
  return id;
}
