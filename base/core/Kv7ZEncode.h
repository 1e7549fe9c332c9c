#pragma once
// LZMA encoding of one file into another: the 13-byte header of the stand-alone LZMA format
// (properties byte, dictionary size, input size; little-endian) followed by the raw stream
// without end marker. Mode 1 is fast (level 0, 8 fast bytes); any other mode is level 6.
// The output is written under a temporary name in the same folder and renamed when complete,
// so a failed encoding leaves no partial file.
namespace KvT {
// 0 on success; 2 no memory, 5 properties refused, 8 read error, 9 write error, 30 the input
// cannot be opened, 31 the output cannot be created; other values are encoder error codes.
int Kv7ZEncode(const wchar_t* inPath, const wchar_t* outPath, int mode);
}  // namespace KvT
