// The status bar's right-button menus of the object snap, polar tracking and grid panes.
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvDraftingSettings.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/core/ML.h"
#include "drawcore/ui/CKvDrawStatusBar.h"
#include "platform/ui/CMenu.h"

namespace {

// The menus' commands.
constexpr UINT kOsnapSettings = 32779;
constexpr UINT kOsnapOn = 32781;
constexpr UINT kOsnapOffCommand = 32783;
constexpr UINT kPolarOn = 32785;
constexpr UINT kPolarOff = 32787;
constexpr UINT kPolarSettings = 32788;
constexpr UINT kGridSettings = 32790;
constexpr UINT kGridOn = 32792;
constexpr UINT kGridOff = 32794;
// The drafting settings' pages.
constexpr int kOsnapPage = 0;
constexpr int kPolarPage = 1;
constexpr int kGridPage = 2;
// OSMODE's bit that takes snapping off, and AUTOSNAP's bit of polar tracking.
constexpr int kOsnapOffBit = 0x4000;
constexpr int kPolarBit = 8;

struct MenuItem {
  UINT id;  // 0: a separator
  const wchar_t* text;
  const char* key;
};

void Fill(CMenu& menu, std::initializer_list<MenuItem> items) {
  menu.CreatePopupMenu();
  for (const MenuItem& item : items) {
    if (item.id == 0) {
      menu.AppendMenu(MF_SEPARATOR);
      continue;
    }
    menu.AppendMenu(MF_STRING, item.id, item.text);
    ML::SetMenuItemText(&menu, static_cast<int>(item.id), item.key, item.text);
  }
}

}  // namespace

void CKvDrawStatusBar::OnRightButton(POINT point) {
  const CXTPStatusBarPane* pane = HitTest(point);
  if (pane == nullptr) return;
  if (pane->GetID() == kOsnapPane) {
    m_osnapPoint = point;
    SetTimer(kOsnapMenuTimer, kMenuDelay, nullptr);
  } else if (pane->GetID() == kPolarPane) {
    m_polarPoint = point;
    SetTimer(kPolarMenuTimer, kMenuDelay, nullptr);
  } else if (pane->GetID() == kGridPane) {
    m_gridPoint = point;
    SetTimer(kGridMenuTimer, kMenuDelay, nullptr);
  }
}

std::unique_ptr<CMenu> CKvDrawStatusBar::MakePaneMenu(UINT_PTR timer) const {
  auto menu = std::make_unique<CMenu>();
  if (timer == kOsnapMenuTimer) {
    Fill(*menu, {{kOsnapSettings, L"设置(&S)...", "ID_SET_OSMODE_POPMENU"},
                 {0, nullptr, nullptr},
                 {kOsnapOn, L"开(&O)", "ID_OPEN_OSMODE_POPMENU"},
                 {kOsnapOffCommand, L"关(&F)", "ID_CLOSE_OSMODE_POPMENU"}});
    int mode = 0;
    if (m_menuDocument != nullptr && m_menuDocument->GetDatabase() != nullptr)
      mode = m_menuDocument->GetDatabase()->imp()->SysVar().GetOSmode();
    const bool on = mode != 0 && (mode & kOsnapOffBit) == 0;
    menu->EnableMenuItem(kOsnapOn, on ? MF_GRAYED : MF_ENABLED);
    menu->EnableMenuItem(kOsnapOffCommand, on ? MF_ENABLED : MF_GRAYED);
  } else if (timer == kPolarMenuTimer) {
    Fill(*menu, {{kPolarSettings, L"设置(&S)...", "IDR_SET_POLOARTRACE_POPMENU"},
                 {kPolarOn, L"开(&O)", "ID_OPEN_POLOARTRACE_POPMENU"},
                 {kPolarOff, L"关(&F)", "ID_CLOSE_POLOARTRACE_POPMENU"}});
  } else if (timer == kGridMenuTimer) {
    Fill(*menu, {{kGridSettings, L"设置(&S)...", "ID_SET_GRID_POPMENU"},
                 {kGridOn, L"开(&O)", "ID_OPEN_GRID_POPMENU"},
                 {kGridOff, L"关(&F)", "ID_CLOSE_GRID_POPMENU"}});
  } else {
    return nullptr;
  }
  return menu;
}

void CKvDrawStatusBar::OnMenuTimer(UINT_PTR timer) {
  KillTimer(timer);
  std::unique_ptr<CMenu> menu = MakePaneMenu(timer);
  if (!menu) return;
  POINT at = timer == kOsnapMenuTimer   ? m_osnapPoint
             : timer == kPolarMenuTimer ? m_polarPoint
                                        : m_gridPoint;
  ClientToScreen(&at);
  // The choice comes back to the bar as a command.
  menu->TrackPopupMenuEx(TPM_LEFTALIGN, at.x, at.y, GetSafeHwnd());
}

bool CKvDrawStatusBar::OnMenuCommand(UINT id) {
  const bool known = id == kOsnapSettings || id == kOsnapOn || id == kOsnapOffCommand ||
                     id == kPolarOn || id == kPolarOff || id == kPolarSettings ||
                     id == kGridSettings || id == kGridOn || id == kGridOff;
  if (!known) return false;
  QyDbDatabase* database = m_menuDocument != nullptr ? m_menuDocument->GetDatabase() : nullptr;
  if (database == nullptr) return true;
  KvDabebaseSystemVariable& variables = database->imp()->SysVar();
  auto settings = [this](int page) {
    KvDrawServices::DraftingSettings().DoModal(page, m_menuDocument, m_menuControl);
  };
  int autosnap = 0;
  switch (id) {
    case kOsnapSettings:
      settings(kOsnapPage);
      break;
    case kOsnapOn: {
      const int mode = variables.GetOSmode();
      variables.SetOSmode(mode & ~kOsnapOffBit);
      if (mode == 0 || mode == kOsnapOffBit) settings(kOsnapPage);
      break;
    }
    case kOsnapOffCommand:
      variables.SetOSmode(variables.GetOSmode() | kOsnapOffBit);
      break;
    case kPolarSettings:
      settings(kPolarPage);
      break;
    case kPolarOn:
    case kPolarOff:
      variables.GetSysVar(L"AUTOSNAP", autosnap);
      autosnap = id == kPolarOn ? (autosnap | kPolarBit) : (autosnap & ~kPolarBit);
      if (variables.SetSysVar(L"AUTOSNAP", autosnap)) Kv::SetAutoOsnap(autosnap);
      break;
    case kGridSettings:
      settings(kGridPage);
      break;
    default:
      if (variables.SetSysVar(L"GRIDMODE", id == kGridOn ? 1 : 0)) Kv::SetGridMode(id == kGridOn);
      break;
  }
  return true;
}
