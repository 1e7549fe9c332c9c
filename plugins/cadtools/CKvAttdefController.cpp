#include "plugins/cadtools/CKvAttdefController.h"

#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/cadtools/CKvProOpDialog.h"
#include "plugins/cadtools/CKvProperty.h"
#include "plugins/cadtools/CKvPropertyDialog.h"
#include "plugins/cadtools/CKvTextOptionDialog.h"
#include "plugins/cadtools/CadToolsConvert.h"
#include "plugins/cadtools/CadToolsResources.h"
#include "plugins/common/KvCallerIds.h"

namespace cadtools {
namespace {

constexpr int kOldIdType = -8000;

}  // namespace

CKvAttdefController::CKvAttdefController(const QyDbObjectId& reference) : m_reference(reference) {}

CKvAttdefController::~CKvAttdefController() {
  delete m_dialog;
  delete m_sheet;
  delete m_attributePage;
  delete m_textPage;
}

AttributeRow* CKvAttdefController::current() {
  if (m_current < 0 || m_current >= static_cast<int>(m_rows.size())) return nullptr;
  return &m_rows[static_cast<size_t>(m_current)];
}

void CKvAttdefController::EnableApply(bool enable) {
  if (m_dialog == nullptr || m_dialog->GetSafeHwnd() == nullptr) return;
  if (CWnd* button = m_dialog->GetDlgItem(CKvProOpDialog::kApply))
    button->EnableWindow(enable ? TRUE : FALSE);
}

void CKvAttdefController::rowChanged() {
  if (m_textPage != nullptr && m_textPage->GetSafeHwnd() != nullptr) m_textPage->refresh();
  EnableApply(false);
}

void CKvAttdefController::modified() { EnableApply(true); }

bool CKvAttdefController::collect() {
  m_rows.clear();
  QyDbObjectPointer<QyDbBlockReference> reference(m_reference, QyDb::kForRead);
  if (reference.openStatus() != Qycore::eOk) return false;
  m_title.Format(
      _T("块名：%s"),
      KplDbgUtils::getSymbolTableRecordName(reference->blockTableRecord(), true).GetString());
  m_styles = GetTextStyleMap();
  for (const QyDbObjectId& id : reference->attributeIds()) {
    QyDbObjectPointer<QyDbAttribute> attribute(id, QyDb::kForRead);
    if (attribute.openStatus() != Qycore::eOk) continue;
    AttributeRow row;
    row.value = attribute->textStringConst();
    row.tag = attribute->tagConst();
    row.textStyleName = attribute->textStyleEx();
    row.height = attribute->height();
    row.widthFactor = attribute->widthFactor();
    row.rotation = attribute->rotation();
    row.oblique = attribute->oblique();
    row.color = attribute->color();
    row.id = id;
    m_rows.push_back(row);
  }
  return true;
}

void CKvAttdefController::apply() {
  for (const AttributeRow& row : m_rows) {
    QyDbObjectPointer<QyDbAttribute> attribute(row.id, QyDb::kForWrite);
    if (attribute.openStatus() != Qycore::eOk) continue;
    attribute->setTextString(row.value);
    const auto style = m_styles.find(row.textStyleName);
    if (style != m_styles.end()) attribute->setTextStyle(style->second);
    attribute->setHeight(row.height);
    attribute->setWidthFactor(row.widthFactor);
    attribute->setRotation(row.rotation);
    attribute->setOblique(row.oblique);
    attribute->setColor(row.color, true);
  }
  if (m_sheet != nullptr && m_sheet->GetSafeHwnd() != nullptr) m_sheet->refresh();
  EnableApply(false);
  Kv::Regen(static_cast<QyApDocument*>(nullptr), QyDbObjectId());
}

bool CKvAttdefController::run() {
  if (!collect()) return false;
  m_attributePage = new CKvPropertyDialog(this);
  m_textPage = new CKvTextOptionDialog(this);
  m_sheet = new CKvProperty(KvDraw::GetKvDrawWnd(nullptr));
  m_sheet->AddPage(m_attributePage);
  m_sheet->AddPage(m_textPage);
  QyApDocManager* manager = Kv::qyDocManager();
  if (manager != nullptr) manager->pushResourceHandle(CadToolsResources());
  m_dialog = new CKvProOpDialog(KvDraw::GetKvDrawWnd(nullptr), m_sheet, this);
  (void)m_dialog->DoModal();
  if (manager != nullptr) manager->popResourceHandle();
  return true;
}

void BlockPropertiesCommand() {
  const resbuf* first = Kv::qyedGetArgs();
  if (first == nullptr || first->restype != kOldIdType) return;
  const int64_t oldId = first->resval.mnLongPtr;
  QyDbObjectId id;
  if (!KvCallerIds::FromCaller(oldId, id)) return;
  CKvAttdefController controller(id);
  (void)controller.run();
}

}  // namespace cadtools
