#pragma once
// The one table from X key symbols to virtual keys, and the character a symbol types.
#include <cstdint>

// The virtual key of a key symbol (the unshifted symbol of the key), 0 for keys without one.
int UiVirtualKeyOfKeysym(uint32_t keysym);
// The code point a symbol types: Latin-1 symbols are their code points, Unicode symbols
// (0x01000000 | code point) theirs, the editing keys their control characters; 0 for none.
uint32_t UiCharOfKeysym(uint32_t keysym);
