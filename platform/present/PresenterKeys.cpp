/*
 * Translates X key symbols in two independent ways: into the virtual key for key messages, and
 * into the code point for character messages. Either lookup gives 0 when it has nothing, so OnKey
 * can post a key without a character or a character without a key.
 */
#include "platform/present/PresenterKeys.h"

#include "platform/ui/WinMessage.h"

namespace {

struct KeyRow {
  uint32_t keysym;
  int virtualKey;
};

// The keys that are not letters, digits or function keys, by their X symbols.
constexpr KeyRow kKeys[] = {
    {0xFF0D, VK_RETURN},  {0xFF8D, VK_RETURN}, {0xFF1B, VK_ESCAPE}, {0xFF09, VK_TAB},
    {0xFE20, VK_TAB},     {0xFF08, VK_BACK},   {0x0020, VK_SPACE},  {0xFF51, VK_LEFT},
    {0xFF52, VK_UP},      {0xFF53, VK_RIGHT},  {0xFF54, VK_DOWN},   {0xFF50, VK_HOME},
    {0xFF57, VK_END},     {0xFF55, VK_PRIOR},  {0xFF56, VK_NEXT},   {0xFF63, VK_INSERT},
    {0xFFFF, VK_DELETE},  {0xFFE1, VK_SHIFT},  {0xFFE2, VK_SHIFT},  {0xFFE3, VK_CONTROL},
    {0xFFE4, VK_CONTROL}, {0xFFE9, VK_MENU},   {0xFFEA, VK_MENU},   {0xFE03, VK_MENU},
    {0xFFE5, VK_CAPITAL},
};

}  // namespace

int UiVirtualKeyOfKeysym(uint32_t keysym) {
  // Letters have one virtual key for both cases, the upper-case ASCII code: 'a' (0x61) gives 0x41.
  if (keysym >= 'a' && keysym <= 'z') return static_cast<int>(keysym - 'a' + 'A');
  if (keysym >= 'A' && keysym <= 'Z') return static_cast<int>(keysym);
  if (keysym >= '0' && keysym <= '9') return static_cast<int>(keysym);
  // Both ranges are contiguous, so the offset carries over: 0xFFC0 is 2 past 0xFFBE and gives
  // VK_F1 + 2, which is VK_F3.
  if (keysym >= 0xFFBE && keysym <= 0xFFC9) return VK_F1 + static_cast<int>(keysym - 0xFFBE);
  for (const KeyRow& row : kKeys)
    if (row.keysym == keysym) return row.virtualKey;
  return 0;
}

uint32_t UiCharOfKeysym(uint32_t keysym) {
  switch (keysym) {
    case 0xFF0D:
    case 0xFF8D:
      return '\r';
    case 0xFF1B:
      return 0x1B;
    case 0xFF08:
      return '\b';
    case 0xFF09:
      return '\t';
    default:
      break;
  }
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) return keysym;
  if ((keysym & 0xFF000000u) == 0x01000000u) return keysym & 0x00FFFFFFu;
  return 0;
}
