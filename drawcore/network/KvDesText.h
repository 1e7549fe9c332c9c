#pragma once
// What the enciphered texts of the control and of its conversion service share: the key block of
// a key setting, the enciphering of a record's blocks, its stored length and its hexadecimal
// form.
#include <cstdint>
#include <string>

#include "platform/win/CString.h"

namespace KvDesText {

// The stored length of a record of n plain bytes: the whole 8-byte blocks that hold them plus
// two zero bytes, counted rather than found by looking for three zero bytes after the blocks: an
// enciphered block may itself hold such a run, and a length found by it would cut the block.
int StoredLength(int plainLength);
// The number of whole blocks that n plain bytes take.
inline int BlockCount(int plainLength) { return (plainLength + 7) / 8; }

// The key block of a key setting: its `length` characters as bytes, then zero bytes. False when
// the setting does not hold exactly `length` ASCII characters (1 to 127), or length exceeds 8.
bool MakeKeyBlock(const CString& key, int length, uint8_t block[8]);

// Enciphers or deciphers the leading blocks of a buffer in place under the key block, with the
// control's form of the cipher on a state of this call alone.
void EncipherBlocks(const uint8_t key[8], uint8_t* buffer, int blockCount);
void DecipherBlocks(const uint8_t key[8], uint8_t* buffer, int blockCount);

// Appends `count` bytes to a growing buffer held as a pointer from new[] and its length: a new
// buffer of the old length plus the count takes both and the old one is freed. A count of 0 or
// less appends nothing; std::bad_alloc when the length would pass the largest int32_t.
void AppendBytes(uint8_t*& data, int32_t& length, const void* bytes, int count);

// Every byte as two upper-case hexadecimal digits.
std::string ToHex(const uint8_t* bytes, int count);

}  // namespace KvDesText
