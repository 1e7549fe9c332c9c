#include "cadapi/editor/QyEdJigPopMenu.h"

#include "cadapi/editor/QyEdJig.h"
#include "kernel/desktop/KvLanguage.h"

void QyEdJigPopMenuBarCustom::AddMenuItems(CMenu* menu, UINT baseId, UINT /*lastId*/, bool withOk,
                                           bool withCancel, bool withKeywords) {
  m_items.clear();
  m_baseId = baseId;
  if (!menu) return;
  const auto& pairs = m_jig->m_public->GetKeyWordToString();
  if (withKeywords && !pairs.empty()) {
    // Each insert goes to the top, so the keywords end up last to first between separators.
    menu->InsertMenu(0, MF_BYPOSITION | MF_SEPARATOR);
    for (size_t i = 0; i < pairs.size(); ++i) {
      const UINT offset = static_cast<UINT>(i) + 3;
      menu->InsertMenu(0, MF_BYPOSITION | MF_STRING, baseId + offset, pairs[i].second.GetString());
      m_items[offset] = pairs[i].first;
    }
    menu->InsertMenu(0, MF_BYPOSITION | MF_SEPARATOR);
  }
  if (withCancel)
    menu->InsertMenu(0, MF_BYPOSITION | MF_STRING, baseId + 2,
                     Kv::GetLanguageString("ID_ARX_CANCLE", L"取消").GetString());
  if (withOk)
    menu->InsertMenu(0, MF_BYPOSITION | MF_STRING, baseId + 1,
                     Kv::GetLanguageString("ID_ARX_OK", L"确定").GetString());
}

void QyEdJigPopMenuBarCustom::OnMenuCommand(UINT id) {
  QyEdImpJigCyc* cycle = m_jig->Cycle();
  const UINT offset = id - m_baseId;
  if (offset == 1) {
    if (cycle) cycle->OnEnter(2);
  } else if (offset == 2) {
    if (cycle) cycle->OnCancel();
  } else {
    auto it = m_items.find(offset);
    if (it != m_items.end()) m_jig->PostKeyWord(it->second);
  }
}

QyEdJigRightKeyOsmodeSetPopMenu::QyEdJigRightKeyOsmodeSetPopMenu(QyEdImpJig* jig) : m_jig(jig) {
  const struct {
    const wchar_t* text;
    int mask;
  } items[] = {{L"捕捉端点", 0x1},     {L"捕捉中点", 0x2},    {L"捕捉交点", 0x20},
               {L"捕捉最近点", 0x200}, {L"捕捉插入点", 0x40}, {L"捕捉垂足", 0x80},
               {L"捕捉切点", 0x100},   {L"关闭捕捉", 0x4000}};
  UINT number = 1;
  for (const auto& item : items) {
    m_texts[number] = item.text;
    m_masks[number] = item.mask;
    ++number;
  }
}

void QyEdJigRightKeyOsmodeSetPopMenu::FillMenu(CMenu* menu) const {
  for (const auto& [number, text] : m_texts)
    menu->AppendMenu(MF_STRING, kFirstId + number, text.GetString());
}

void QyEdJigRightKeyOsmodeSetPopMenu::OnMenuCommand(UINT id) {
  auto it = m_masks.find(id - kFirstId);
  if (it != m_masks.end() && m_jig->Cycle()) m_jig->Cycle()->SetOsnapOverrideMask(it->second);
}
