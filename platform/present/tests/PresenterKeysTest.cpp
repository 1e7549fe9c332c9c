// The one table from X key symbols to virtual keys and typed characters.
#include <gtest/gtest.h>

#include "platform/present/PresenterKeys.h"
#include "platform/ui/WinMessage.h"

// Every row goes through both functions, and zero means no virtual key or no character. A letter's
// virtual key is its capital, so 'a' gives 'A' but types 'a'. Symbols such as 0xE9 are their own
// character code, while 0x01004E2D carries a Unicode code point in its low bits and gives 0x4E2D.
TEST(PresenterKeys, KeySymbolsMapToVirtualKeysAndCharacters) {
  struct Row {
    uint32_t keysym;
    int virtualKey;
    uint32_t character;
  };
  const Row rows[] = {
      {'a', 'A', 'a'},           {'Z', 'Z', 'Z'},         {'7', '7', '7'},
      {0xFFBE, VK_F1, 0},        {0xFFC9, VK_F12, 0},     {0xFF0D, VK_RETURN, '\r'},
      {0xFF1B, VK_ESCAPE, 0x1B}, {0xFF09, VK_TAB, '\t'},  {0xFF08, VK_BACK, '\b'},
      {0xFF51, VK_LEFT, 0},      {0xFF54, VK_DOWN, 0},    {0xFF55, VK_PRIOR, 0},
      {0xFF56, VK_NEXT, 0},      {0xFF50, VK_HOME, 0},    {0xFF57, VK_END, 0},
      {0xFF63, VK_INSERT, 0},    {0xFFFF, VK_DELETE, 0},  {0xFFE1, VK_SHIFT, 0},
      {0xFFE3, VK_CONTROL, 0},   {0xFFE9, VK_MENU, 0},    {0x00E9, 0, 0xE9},
      {0x01004E2D, 0, 0x4E2D},   {0x0020, VK_SPACE, ' '}, {0xFFFFFF, 0, 0},
  };
  for (const Row& r : rows) {
    // The symbol is printed in hexadecimal on failure, to match the table.
    EXPECT_EQ(UiVirtualKeyOfKeysym(r.keysym), r.virtualKey) << std::hex << r.keysym;
    EXPECT_EQ(UiCharOfKeysym(r.keysym), r.character) << std::hex << r.keysym;
  }
}
