// The palette's grid and type list, built from the manager's categories and counts.
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/QyRxClass.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/ML.h"
#include "plugins/propedit/CKvGridColorProperty.h"
#include "plugins/propedit/CKvGridCoordProperty.h"
#include "plugins/propedit/CKvGridVertexCoordProperty.h"
#include "plugins/propedit/CKvGridVertexProperty.h"
#include "plugins/propedit/CKvGridVertexWidthProperty.h"
#include "plugins/propedit/CKvLineWeightString.h"
#include "plugins/propedit/CMTextAttachmentPoint.h"
#include "plugins/propedit/CObjectPropertyData.h"
#include "plugins/propedit/CObjectPropertyDatas.h"
#include "plugins/propedit/CObjectPropertyDialog.h"
#include "plugins/propedit/CObjectPropertyManager.h"
#include "plugins/propedit/CoordinateGroup.h"
#include "plugins/propedit/PropertyMap.h"
#include "plugins/propedit/SameValueWalk.h"

namespace KvPropEdit {

namespace {

constexpr int kTooManyVertices = 3000;

CString Varies() { return ML::GetLanguageString("ID_ARXOPE_MUILTTYPE", L"*多种*"); }

enum class Table { Layers, Linetypes, TextStyles };

// The record names of one symbol table of the database, in table order; text styles without a
// name of their own (anonymous ones) are left out.
std::vector<CString> TableNames(QyDbDatabase* database, Table which) {
  std::vector<CString> names;
  if (database == nullptr) return names;
  QyDbSymbolTable* table = nullptr;
  Qycore::ErrorStatus opened = Qycore::eOk;
  if (which == Table::Layers) opened = database->getLayerTable(table, QyDb::kForRead);
  if (which == Table::Linetypes) opened = database->getLinetypeTable(table, QyDb::kForRead);
  if (which == Table::TextStyles) opened = database->getTextStyleTable(table, QyDb::kForRead);
  if (opened != Qycore::eOk || table == nullptr) return names;
  QyDbSymbolTableIterator* walk = nullptr;
  if (table->newIterator(walk) == Qycore::eOk && walk != nullptr) {
    for (walk->start(); !walk->done(); walk->step()) {
      QyDbSymbolTableRecord* record = nullptr;
      if (walk->getRecord(record, QyDb::kForRead) != Qycore::eOk || record == nullptr) continue;
      CString name;
      record->getNameEx(name);
      record->close();
      if (which == Table::TextStyles && (name.IsEmpty() || name[0] == _T('*'))) continue;
      names.push_back(name);
    }
  }
  delete walk;
  table->close();
  return names;
}

struct Labels {
  const char* key;
  const wchar_t* name;
  const wchar_t* description;
  const wchar_t* englishName = nullptr;
  const char* descriptionKey = nullptr;
  const wchar_t* englishDescription = nullptr;
};

void FixedLabels(const Labels& labels, CString& name, CString& description) {
  name = ML::GetLanguageString(labels.key, labels.name, labels.englishName);
  const char* key = labels.descriptionKey != nullptr ? labels.descriptionKey : labels.key;
  description = ML::GetLanguageString(key, labels.description, labels.englishDescription);
}

}  // namespace

CString FormatReal(double value) { return Kv::qydbRToS(value, -1, -1, false); }

void CObjectPropertyDialog::BuildGrid() {
  m_pendingColor = nullptr;
  m_pendingCoord = nullptr;
  if (m_manager->categoryOrder.empty()) {
    AddBaseCategory();
    return;
  }
  CompareRows();
  for (const auto& [level, category] : m_manager->categoryOrder) AddCategory(category);
  m_sameness.clear();
}

void CObjectPropertyDialog::CompareRows() {
  m_sameness.clear();
  BasicKeyReader keys;
  std::vector<std::pair<const CObjectPropertyData*, SameValueWalk>> walks;
  for (const auto& [level, category] : m_manager->categoryOrder) {
    auto rows = m_manager->categoryRows.find(category);
    if (rows == m_manager->categoryRows.end()) continue;
    for (CObjectPropertyData* row : rows->second) {
      // A point row is shown per axis and never asks for the whole value.
      const auto* merged = dynamic_cast<const CObjectPropertyDatas*>(row);
      if (merged != nullptr && row->GetKind() != kKindPoint)
        walks.emplace_back(row, SameValueWalk(*merged, keys));
    }
  }
  // Entity by entity through every row at once: the rows of one entity sit side by side in
  // the multi-rows, and its object is read for all of them while it is at hand.
  for (bool pending = true; pending;) {
    pending = false;
    for (auto& [row, walk] : walks) {
      if (!walk.Pending()) continue;
      if (!pending) {
        // The first walk still going asks ahead for the entities of the rounds to come.
        if (const CObjectPropertyData* soon = walk.Upcoming(8)) BasicKeyReader::Ahead(*soon, false);
        if (const CObjectPropertyData* next = walk.Upcoming(4)) BasicKeyReader::Ahead(*next, true);
      }
      walk.Step();
      pending = true;
    }
  }
  for (const auto& [row, walk] : walks) m_sameness.emplace(row, walk.Same());
}

void CObjectPropertyDialog::AddBaseCategory() {
  auto* category = new CMFCPropertyGridProperty(ML::GetLanguageString("ID_ARXOPE_BASE", L"基本"));
  CString title, details, version;
  bool showDetails = false;
  KvDraw::AboutInformation(title, details, version, showDetails);
  const CString name = ML::GetLanguageString("ID_KVDRAW_versionnum", L"版本号");
  const CString description =
      ML::GetLanguageString("ID_KVDRAW_versionnum", L"控件的版本版本号,由打包日期构成");
  auto* row = new CMFCPropertyGridProperty(name, COleVariant(version), description);
  row->AllowEdit(FALSE);
  row->Enable(FALSE);
  category->AddSubItem(row);
  m_entries.insert(category);
  m_entries.insert(row);
  m_grid.AddProperty(category, TRUE, TRUE);
}

CMFCPropertyGridProperty* CObjectPropertyDialog::AddEntry(CMFCPropertyGridProperty& category,
                                                          CMFCPropertyGridProperty* entry,
                                                          CObjectPropertyData* row) {
  entry->SetData(reinterpret_cast<DWORD_PTR>(row));
  category.AddSubItem(entry);
  m_entries.insert(entry);
  m_rows.insert(row);
  m_commandEntries.Add(entry, row);
  return entry;
}

void CObjectPropertyDialog::AddCategory(int number) {
  auto rows = m_manager->categoryRows.find(number);
  if (rows == m_manager->categoryRows.end()) return;
  auto named = m_manager->categoryNames.find(number);
  auto* category = new CMFCPropertyGridProperty(
      named != m_manager->categoryNames.end() ? named->second : CString());
  m_entries.insert(category);
  bool handled = false;
  for (CObjectPropertyData* row : rows->second)
    if (row != nullptr && AddRow(*category, *row)) handled = true;
  if (handled) {
    m_grid.AddProperty(category, TRUE, TRUE);
  } else {
    m_entries.erase(category);
    delete category;
  }
}

bool CObjectPropertyDialog::AddRow(CMFCPropertyGridProperty& category, CObjectPropertyData& row) {
  const int kind = row.GetKind();
  // A point row merges per axis; a kind without an editor still counts as handled. Neither
  // needs the whole value compared over the selection.
  if (kind == 1010) {
    AddPointRows(category, row);
    return true;
  }
  static constexpr int kKnown[] = {90, 91, 1062, 8, 6, 1040, 1000, 7, 1063, 370, 1061};
  if (std::find(std::begin(kKnown), std::end(kKnown), kind) == std::end(kKnown)) return true;
  const auto compared = m_sameness.find(&row);
  const bool same = compared != m_sameness.end() ? compared->second : row.IsSameValue();
  CString name, description;
  std::vector<CString> choices;
  bool editable = false;
  bool disable = row.IsReadOnly();
  bool listVaries = !same;
  const bool textValue = kind != 90 && kind != 1040 && kind != 91 && kind != 1061;
  CString value = same && textValue ? row.GetString() : Varies();
  QyDbDatabase* database = KvDraw::GetDatabase(m_control);
  switch (kind) {
    case 90:
    case 1040:
    case 1000:
      row.GetNameAndDescription(name, description);
      editable = row.IsEditable();
      listVaries = false;
      if (same && kind == 90) value.Format(_T("%d"), row.GetInt());
      if (same && kind == 1040) value = FormatReal(row.GetDouble(-1));
      break;
    case 91: {
      FixedLabels({"ID_ARXOPE_COLOR", L"颜色", L"修改对象的颜色"}, name, description);
      auto* colour = new CKvGridColorProperty(name, row.GetColor(), description);
      colour->AllowEdit(FALSE);
      colour->AddOption(_T("其它颜色..."));
      colour->varies = !same;
      AddEntry(category, colour, &row);
      return true;
    }
    case 1062:
      FixedLabels({"ID_ARXOPE_CLOSED", L"闭合", L"修改闭合属性"}, name, description);
      choices = {_T("是"), _T("否")};
      break;
    case 8:
      FixedLabels({"ID_ARXOPE_LAYER", L"图层", L"修改对象的图层"}, name, description);
      choices = TableNames(database, Table::Layers);
      break;
    case 6:
      FixedLabels({"ID_ARXOPE_LINETYPE", L"线型", L"修改对象的线型"}, name, description);
      choices = TableNames(database, Table::Linetypes);
      disable = false;
      break;
    case 7:
      row.GetNameAndDescription(name, description);
      choices = TableNames(database, Table::TextStyles);
      disable = false;
      break;
    case 1063:
      FixedLabels({"ID_ARXOPE_MTextAttachmentPoint1", L"文字对齐方式", L"修改文字对齐方式",
                   L"text alignment", "ID_ARXOPE_MTextAttachmentPoint2", L"Modify text alignment"},
                  name, description);
      choices = CMTextAttachmentPoint::Instance().Options();
      disable = false;
      break;
    case 370:
      FixedLabels({"ID_ARXOPE_LINEWEIGHT", L"线宽", L"修改对象的线宽"}, name, description);
      choices = CKvLineWeightString::Instance().Options();
      disable = false;
      break;
    case 1061:
      if (!same) return false;
      AddVertexRows(category, row);
      return true;
    default:
      // A kind the palette has no editor for still counts as handled.
      return true;
  }
  auto* entry = new CMFCPropertyGridProperty(name, COleVariant(value), description);
  if (listVaries) entry->AddOption(Varies());
  for (const CString& choice : choices) entry->AddOption(choice);
  entry->AllowEdit(editable ? TRUE : FALSE);
  if (disable) entry->Enable(FALSE);
  AddEntry(category, entry, &row);
  return true;
}

void CObjectPropertyDialog::AddPointRows(CMFCPropertyGridProperty& category,
                                         CObjectPropertyData& row) {
  CString name, description;
  row.GetNameAndDescription(name, description);
  const QyGePoint3d p = row.GetPoint(-1);
  const bool same[3] = {row.IsSameX(), row.IsSameY(), row.IsSameZ()};
  const double coordinates[3] = {p.x, p.y, p.z};
  const TCHAR* suffixes[3] = {_T("X"), _T("Y"), _T("Z")};
  CKvGridCoordProperty* entries[3] = {nullptr, nullptr, nullptr};
  for (int axis = 0; axis < 3; ++axis) {
    const CString text = same[axis] ? FormatReal(coordinates[axis]) : Varies();
    entries[axis] = new CKvGridCoordProperty(name + suffixes[axis], text, description, &row);
    entries[axis]->AllowEdit(row.IsEditable() ? TRUE : FALSE);
    if (row.IsReadOnly()) entries[axis]->Enable(FALSE);
    AddEntry(category, entries[axis], &row);
  }
  auto* group = new CoordinateGroup();
  entries[0]->ownsGroup = true;
  for (CKvGridCoordProperty* entry : entries) entry->group = group;
  group->x = entries[0];
  group->y = entries[1];
  group->z = entries[2];
}

void CObjectPropertyDialog::AddVertexRows(CMFCPropertyGridProperty& category,
                                          CObjectPropertyData& row) {
  CString name, description;
  row.GetNameAndDescription(name, description);
  int count = row.GetInt();
  CString value = _T("1");
  if (count < 1) value = _T("无端点");
  if (count >= kTooManyVertices) {
    value = _T("端点数太多");
    count = 0;
  }
  auto* selector = new CKvGridVertexProperty(name, COleVariant(value), description);
  selector->AllowEdit(FALSE);
  selector->palette = this;
  for (int i = 1; i <= count; ++i) {
    CString choice;
    choice.Format(_T("%d"), i);
    selector->AddOption(choice, FALSE);
  }
  AddEntry(category, selector, &row);
  if (count < 1) return;
  const QyGePoint3d p = row.GetPoint(0x1000);
  auto settle = [&](CMFCPropertyGridProperty* entry) {
    entry->AllowEdit(row.IsEditable() ? TRUE : FALSE);
    if (row.IsReadOnly()) entry->Enable(FALSE);
    AddEntry(category, entry, &row);
  };
  CKvGridVertexCoordProperty* coordinates[3] = {nullptr, nullptr, nullptr};
  const double values[3] = {p.x, p.y, p.z};
  const TCHAR* suffixes[3] = {_T("X"), _T("Y"), _T("Z")};
  for (int axis = 0; axis < 3; ++axis) {
    coordinates[axis] = new CKvGridVertexCoordProperty(name + suffixes[axis],
                                                       FormatReal(values[axis]), description, &row);
    coordinates[axis]->vertexProperty = selector;
    settle(coordinates[axis]);
  }
  auto* group = new CoordinateGroup();
  coordinates[0]->ownsGroup = true;
  for (CKvGridVertexCoordProperty* entry : coordinates) entry->group = group;
  group->x = coordinates[0];
  group->y = coordinates[1];
  group->z = coordinates[2];
  CString start, end;
  start.Format(ML::GetLanguageString("ID_ARXOPE_STARTWIDTH", L"%s起始线宽"), name.GetString());
  end.Format(ML::GetLanguageString("ID_ARXOPE_ENDWIDTH", L"%s终止线宽"), name.GetString());
  auto* startWidth = new CKvGridVertexWidthProperty(
      start, COleVariant(FormatReal(row.GetDouble(0x2000))), description);
  auto* endWidth = new CKvGridVertexWidthProperty(
      end, COleVariant(FormatReal(row.GetDouble(0x3000))), description);
  startWidth->vertexProperty = selector;
  endWidth->vertexProperty = selector;
  settle(startWidth);
  settle(endWidth);
  selector->xProperty = coordinates[0];
  selector->yProperty = coordinates[1];
  selector->zProperty = coordinates[2];
  selector->startWidthProperty = startWidth;
  selector->endWidthProperty = endWidth;
}

void CObjectPropertyDialog::FillTypeCombo() {
  m_typeCombo.ResetContent();
  if (m_manager->classCounts.empty()) {
    m_typeCombo.InsertString(0, ML::GetLanguageString("ID_ARXOPE_NOCHOICE", L"无选择"));
    m_typeCombo.SetItemData(0, 0);
    m_typeCombo.SetCurSel(0);
    return;
  }
  int total = 0;
  DWORD_PTR data = 0;
  for (const auto& [cls, count] : m_manager->classCounts) {
    CString display = cls != nullptr ? CString(cls->App()) : CString();
    if (display.IsEmpty() && cls != nullptr) display = cls->name();
    CString text;
    text.Format(_T("%s(%d)"), display.GetString(), count);
    // The list keeps its lines sorted by text; the data keep the order of the saved types.
    int at = 0;
    while (at < m_typeCombo.GetCount()) {
      CString other;
      m_typeCombo.GetLBText(at, other);
      if (text.CompareNoCase(other) < 0) break;
      ++at;
    }
    m_typeCombo.SetItemData(m_typeCombo.InsertString(at, text), ++data);
    total += count;
  }
  CString all;
  all.Format(ML::GetLanguageString("ID_ARXOPE_ALL", L"全部(%d)"), total);
  m_typeCombo.InsertString(0, all);
  m_typeCombo.SetItemData(0, 0);
  m_typeCombo.SetCurSel(0);
}

}  // namespace KvPropEdit
