#pragma once
// The custom functions that give the recognition of tables drawn with lines and texts, and of
// tables of texts read by column widths, to scripts and other modules.

class KvResbuf;

namespace sampleapp {

// In: optional "Y" to flash the texts read. Out: per row its cell strings, then the integer -1.
bool SearchTableFunction(const KvResbuf* input, KvResbuf* output);
// In: two corner points. Out as above.
bool GetTableFunction(const KvResbuf* input, KvResbuf* output);
// In: two corner points (missing ones read as the origin). Out: the row count, then per row
// its cell count and its cell strings.
bool WdrpSearchTableFunction(const KvResbuf* input, KvResbuf* output);
// In: two corner points, then the column widths as reals. Out: per row its cell strings, then
// the integer -1 with the type code 5010.
bool SearchTable2Function(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
