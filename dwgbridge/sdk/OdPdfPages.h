#pragma once
// The number of pages of a PDF file, counted in its page tree.
#include "dwgbridge/sdk/OdStreamBuf.h"

// Counts the page leaves under the catalog's page tree of the PDF in the stream. The file is
// read once, up to kOdPdfMaxBytes; every object is looked up by its last definition in the
// file and every parse stays inside what was read. False (and 0) for a file that is larger, is
// no PDF, keeps its catalog or page tree in compressed object streams, or whose tree loops,
// nests deeper than 256 levels or names an object the file lacks.
constexpr uint64_t kOdPdfMaxBytes = 256ull << 20;
bool odPdfPageCount(OdStreamBuf* stream, int& pageCount);
