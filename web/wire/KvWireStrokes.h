#pragma once
// The segment records of one block of an order-12 packet in the stroke form of its column
// packet. Text is drawn as the strokes of its glyphs, and the same glyph, word or line comes back
// many times at other places: a run of segments that is an earlier run of the block moved by a
// vector, give or take a few float steps per coordinate (glyphs placed in double precision
// round to floats a little differently at each place), goes as a reference to that run, where
// it starts and the small residuals, not as its coordinates. Nothing is rounded: the records
// read back are the records written.
//
// A block (n records) in the stroke form, all words little-endian:
//   word s, the number of steps in its low 29 bits (bit 31 set: the literals' coordinates are
//   differences, else as they are; bit 30 set: runs carry residuals; bit 29 set: the steps'
//   words are numbers, below); then s literal counts, s run lengths, s run sources, s start x
//   words and s start y words, or with bit 29 the same 5 s values as variable-length numbers
//   (7 bits a byte, the low ones first, the top bit set on every byte but a number's last; at
//   most 5 bytes, at most 32 bits), then zero bytes up to a multiple of 4 (the block's 4-byte
//   words go on from there). A step is its literal segments, then its run (length 0: none).
//   Blocks written before the numbers (stored files keep them) have bit 29 clear.
//   Then, over all L literal segments in order: L flag bytes (1: it starts at the end of the
//   segment before it in the block; never for the block's first), zero bytes up to a multiple
//   of 4, the x1 and the y1 words of the literals without the flag, the x2 and the y2 words of
//   every literal; then the colour words of all n segments; with bit 30 then a residual byte
//   for each coordinate of the records that come in runs, in order (x1, y1, x2, y2, but no x1
//   and y1 where the source record starts at the end of the one before it: there the run's
//   record starts at the end of the one before it too), and zero bytes up to a multiple of 4.
//   A run of length m from source j, at record i, stands for the records j .. j+m-1 (j+m <= i)
//   moved so that record j starts at the run's start: each coordinate c of a source record
//   becomes float(double(start) + (double(c) - double(source start))), the nearest float,
//   then with bit 30 moves by its residual byte r in order numbers (below): r / 2 up for an
//   even r, (r + 1) / 2 down for an odd one.
//   A run's start, and with bit 31 a literal's coordinates, are written as differences of
//   order numbers (the float's bits made to count upwards: sign clear, bit 31 set; sign set,
//   all bits flipped), zigzag-coded: a start from the end of the segment before it (0, 0 for
//   the block's first), a literal's end from its start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvwire {

// Appends the stroke form of the n records (20 bytes each) at `records`.
void StrokesToColumns(const std::uint8_t* records, std::size_t n, std::string& out);

// Reads the stroke form of a block of n records at `at` into `words` (5 per record) and moves
// `at` past it, in either form of the steps; false when it runs past `size` or does not stand
// for n records (a run from where no record is yet, a flag that is not 0 or 1, a join on the
// first, padding not zero, a step number of more than 32 bits or 5 bytes).
bool StrokesFromColumns(const std::uint8_t* bytes, std::size_t size, std::size_t& at, std::size_t n,
                        std::vector<std::uint32_t>& words);

}  // namespace kvwire
