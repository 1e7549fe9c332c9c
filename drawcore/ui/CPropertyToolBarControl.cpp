#include "drawcore/ui/CPropertyToolBarControl.h"

#include <algorithm>
#include <map>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/ui/CLayerComboBox.h"
#include "drawcore/ui/CLineTypeComboBox.h"
#include "drawcore/ui/KvColorComboBox.h"
#include "drawcore/ui/KvLayerStateImages.h"
#include "platform/ui/UiResources.h"

namespace {

std::map<KvDocBase*, CPropertyToolBarControl*>& Controls() {
  static std::map<KvDocBase*, CPropertyToolBarControl*> controls;
  return controls;
}

// Adds the value unless the set holds it or holds two already: two tell that the values differ.
template <class T>
void Note(std::vector<T>& set, const T& value) {
  if (set.size() < 2 && std::find(set.begin(), set.end(), value) == set.end()) set.push_back(value);
}

CString RecordName(QyDbSymbolTableRecord* record) {
  const TCHAR* name = nullptr;
  if (record == nullptr || record->getName(name) != Qycore::eOk || name == nullptr)
    return CString();
  return CString(name);
}

}  // namespace

CPropertyToolBarControl::CPropertyToolBarControl(KvDocArx* document) : m_document(document) {
  Controls()[document] = this;
  if (document != nullptr && document->DataBase() != nullptr)
    document->DataBase()->addReactor(this);
}

CPropertyToolBarControl::~CPropertyToolBarControl() {
  if (m_document != nullptr && m_document->DataBase() != nullptr)
    m_document->DataBase()->removeReactor(this);
  auto found = Controls().find(m_document);
  if (found != Controls().end() && found->second == this) Controls().erase(found);
}

CPropertyToolBarControl* CPropertyToolBarControl::OfDocument(KvDocBase* document) {
  auto found = Controls().find(document);
  return found != Controls().end() ? found->second : nullptr;
}

bool CPropertyToolBarControl::MakeWindow(CComboBox& box, CWnd* toolbar, CFont* font, int width) {
  if (toolbar == nullptr ||
      !box.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, width, kDropHeight}, toolbar, kBoxId))
    return false;
  if (font != nullptr) box.SetFont(font, TRUE);
  return true;
}

KvColorComboBox* CPropertyToolBarControl::CreateColorComboBox(CWnd* toolbar, CFont* font) {
  if (m_colorBox != nullptr) return nullptr;
  auto box = std::make_unique<KvColorComboBox>(m_document);
  if (!MakeWindow(*box, toolbar, font, kColorWidth)) return nullptr;
  box->AppendStandardColors();
  m_colorBox = std::move(box);
  return m_colorBox.get();
}

CLayerComboBox* CPropertyToolBarControl::CreateLayerComboBox(CWnd* toolbar, CFont* font) {
  if (m_layerBox != nullptr) return nullptr;
  if (m_layerImages == nullptr) {
    m_layerImages = std::make_unique<CImageList>();
    KvLayerStateImages::Load(*m_layerImages);
  }
  auto box = std::make_unique<CLayerComboBox>();
  box->SetImageList(m_layerImages.get());
  box->SetDocument(m_document);
  if (!MakeWindow(*box, toolbar, font, kLayerWidth)) return nullptr;
  m_layerBox = std::move(box);
  return m_layerBox.get();
}

CLineTypeComboBox* CPropertyToolBarControl::CreateLineTypeComboBox(CWnd* toolbar, CFont* font) {
  if (m_lineTypeBox != nullptr) return nullptr;
  auto box = std::make_unique<CLineTypeComboBox>(m_document);
  if (!MakeWindow(*box, toolbar, font, kLineTypeWidth)) return nullptr;
  m_lineTypeBox = std::move(box);
  return m_lineTypeBox.get();
}

void CPropertyToolBarControl::DestroyBoxes() {
  m_layerBox.reset();
  m_colorBox.reset();
  m_lineTypeBox.reset();
}

void CPropertyToolBarControl::RefreshAll() {
  if (m_layerBox != nullptr) m_layerBox->Refresh();
  if (m_lineTypeBox != nullptr) m_lineTypeBox->OnCelTypeChanged();
  if (m_colorBox != nullptr) m_colorBox->ColorSysVarChanged();
}

void CPropertyToolBarControl::ShowSelectionProperties(const QyArray<QyDbObjectId>& ids) {
  // Before the bars are built there is nothing to show: the selection is not walked.
  if (m_layerBox == nullptr && m_colorBox == nullptr && m_lineTypeBox == nullptr) return;
  if (ids.isEmpty()) {
    if (m_layerBox != nullptr) m_layerBox->Select(CString(), true);
    if (m_colorBox != nullptr) m_colorBox->SelectColor(nullptr, true, QyDbObjectId());
    if (m_lineTypeBox != nullptr) m_lineTypeBox->SelectByName(CString(), true);
    return;
  }
  std::vector<CString> layers, linetypes;
  std::vector<uint32_t> colors;
  QyDbObjectId lastLayer;
  for (int i = 0; i < ids.length(); ++i) {
    CDesableNodifyObjectModify quiet;
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    Note(layers, entity->layerEx());
    Note(linetypes, entity->linetypeEx());
    Note(colors, entity->color().color());
    lastLayer = entity->layerId();
    if (layers.size() >= 2 && linetypes.size() >= 2 && colors.size() >= 2) break;
  }
  if (m_layerBox != nullptr) m_layerBox->Select(layers.size() == 1 ? layers[0] : CString(), false);
  if (m_colorBox != nullptr) {
    if (colors.size() == 1) {
      QyCmColor color;
      color.setColor(colors[0]);
      m_colorBox->SelectColor(&color, false, lastLayer);
    } else {
      m_colorBox->SelectColor(nullptr, false, QyDbObjectId());
    }
  }
  if (m_lineTypeBox != nullptr)
    m_lineTypeBox->SelectByName(linetypes.size() == 1 ? linetypes[0] : CString(), false);
}

void CPropertyToolBarControl::ClearMixedState() {
  if (m_layerBox != nullptr && m_layerBox->IsBlank()) m_layerBox->Select(CString(), true);
  if (m_colorBox != nullptr && m_colorBox->IsEmptyText())
    m_colorBox->SelectColor(nullptr, true, QyDbObjectId());
  if (m_lineTypeBox != nullptr && m_lineTypeBox->IsEmptyText())
    m_lineTypeBox->SelectByName(CString(), true);
}

void CPropertyToolBarControl::headerSysVarChanged(const QyDbDatabase*, LPCTSTR name, bool success) {
  if (!success || name == nullptr) return;
  const CString variable(name);
  if (variable == _T("CLAYER")) {
    // Without a layer box the colour box keeps its swatch until CECOLOR changes.
    if (m_layerBox == nullptr) return;
    m_layerBox->Refresh();
    if (m_colorBox != nullptr) m_colorBox->ColorSysVarChanged();
  } else if (variable == _T("CELTYPE")) {
    if (m_lineTypeBox != nullptr) m_lineTypeBox->OnCelTypeChanged();
  } else if (variable == _T("CECOLOR")) {
    if (m_colorBox != nullptr) m_colorBox->ColorSysVarChanged();
  }
}

void CPropertyToolBarControl::objectModified(const QyDbDatabase* database, QyDbObjectId id) {
  if (m_document == nullptr || database == nullptr || database != m_document->DataBase()) return;
  if (m_layerBox == nullptr && m_lineTypeBox == nullptr) return;
  KvIdListDirectReadObject read(id);
  QyDbObject* object = read.GetObjectW();
  if (object == nullptr) return;
  if (object->isA() == QyDbLayerTableRecord::desc()) {
    if (m_layerBox == nullptr || id != database->clayer()) return;
    auto* layer = static_cast<QyDbLayerTableRecord*>(object);
    m_layerBox->Fill(layer);
    m_layerBox->Select(RecordName(layer), false, layer);
    // A ByLayer swatch shows the layer's new colour.
    if (m_colorBox != nullptr) m_colorBox->Invalidate();
  } else if (object->isA() == QyDbLinetypeTableRecord::desc()) {
    if (m_lineTypeBox == nullptr || id != database->celtype()) return;
    auto* linetype = static_cast<QyDbLinetypeTableRecord*>(object);
    m_lineTypeBox->ClearBlank();
    if (m_lineTypeBox->IsUpdating()) return;
    m_lineTypeBox->FillLineType(linetype);
    m_lineTypeBox->SelectByName(RecordName(linetype), false, linetype);
  }
}
