#pragma once
// The control's cursors, two pattern brushes and the pick button's bitmap, loaded from the control
// library's resources at start-up. One per process, kept in the control's shared record; the
// cursors are handed out by kind. User-interface thread only.
#include <array>
#include <memory>

#include "drawcore/commands/KvInternalCursorType.h"
#include "platform/ui/CDC.h"
#include "platform/ui/GdiTypes.h"
#include "platform/win/WinTypes.h"

class KvResourcesManager {
 public:
  // Nothing is held until Load.
  explicit KvResourcesManager(HINSTANCE module) : m_module(module) {}
  ~KvResourcesManager() { FreeAll(); }
  KvResourcesManager(const KvResourcesManager&) = delete;
  KvResourcesManager& operator=(const KvResourcesManager&) = delete;

  // Releases what is held, then loads everything from the module. A resource the module does
  // not have leaves its handle null.
  void Load();
  // Destroys every cursor but the system arrow and deletes the brushes and the bitmap; every
  // handle becomes null.
  void FreeAll();

  // The cursor of the kind; null for a kind outside 1 to 30 or one that did not load.
  HCURSOR GetResource(int kind) const;
  // Read directly, not by kind: the splitters of the command line window and of the property
  // window, the pick button's bitmap (its greys in the screen's three-dimensional colours), the
  // checkerboard of 4-pixel squares and the all-white 8 x 8 pattern.
  HCURSOR CommandLineSplitterCursor() const { return m_commandLineSplitter; }
  HCURSOR PropertySplitterCursor() const { return m_propertySplitter; }
  CBitmap* PickButtonBitmap() const { return m_pickButton.get(); }
  CBrush* CheckerBrush() const { return m_checker.get(); }
  CBrush* SolidPatternBrush() const { return m_solid.get(); }
  HINSTANCE Module() const { return m_module; }

  // The library's resource numbers.
  static constexpr UINT kCommandLineSplitter = 4111;
  static constexpr UINT kPropertySplitter = 4121;
  static constexpr UINT kPickButton = 4129;
  // The cursor resource of a kind; 0 for the system arrow (kind 25) and for a kind outside 1 to
  // 30.
  static UINT ResourceOf(int kind);

 private:
  HINSTANCE m_module;
  std::array<HCURSOR, kLastInternalCursor + 1> m_cursors{};
  HCURSOR m_commandLineSplitter = nullptr;
  HCURSOR m_propertySplitter = nullptr;
  std::unique_ptr<CBitmap> m_pickButton;
  std::unique_ptr<CBrush> m_checker;
  std::unique_ptr<CBrush> m_solid;
};
