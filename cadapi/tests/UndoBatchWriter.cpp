// Writes one undo batch file through the file store and copies it to the path given, so that a
// reader that knows only the file layout can check it (undo_batch_reader.py).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "cadapi/database/KvUndoDataTempFile.h"

namespace {
using Unit = KvUndo::stuUdUnit;

// Takes the tail as a reference to the address of the pointer to fill next: first the unit's
// state, then the last node's rbnext. The first node needs no case of its own, and the order of
// calls is the order of the chain.
resbuf* Append(resbuf**& tail, int code) {
  resbuf* node = Kv::qyutNewRb(code);
  *tail = node;
  tail = &node->rbnext;
  return node;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s output-file\n", argv[0]);
    return 2;
  }
  KvUndoDataTempFile store;
  store.BeginSpill();

  Unit* boundary = new Unit(Unit::kBoundary);
  boundary->name = CString(CStringW(L"MOVE 移动"));
  boundary->flags = Unit::kJoinSameName;
  store.SpillUnit(boundary);

  Unit* edit = new Unit(Unit::kFullState);
  edit->object.setFromOldId(0x123456789A);
  resbuf** tail = &edit->state;
  Append(tail, 1040)->resval.rreal = 1.5;
  resbuf* point = Append(tail, 1010);
  point->resval.rpoint[0] = 1;
  point->resval.rpoint[1] = -2;
  point->resval.rpoint[2] = 3.25;
  Append(tail, 1070)->resval.rint = -2;
  // The CString is a temporary that ends with this statement, so the node cannot hold its buffer.
  Append(tail, 1000)->resval.rstring = Kv::NewString(CString(CStringW(L"层 layer")).GetString());
  // The halves differ, 5 above and 7 below, so a reader that swaps or drops one gets another
  // number.
  Append(tail, -1)->resval.mnLongPtr = 0x0000000500000007;
  Append(tail, 1071)->resval.rlong = 70000;
  Append(tail, -8003)->resval.mnLongPtr = 0x7FAABBCCDD;
  resbuf* chunk = Append(tail, 310);
  chunk->resval.rbinary.clen = 3;
  chunk->resval.rbinary.buf = static_cast<char*>(std::malloc(3));
  // The data begins with a zero byte, so its length must come from clen; a string copy would stop
  // at once.
  std::memcpy(chunk->resval.rbinary.buf, "\x00\x01\x02", 3);
  Append(tail, 5004)->resval.rreal = 0.5;
  store.SpillUnit(edit);

  Unit* added = new Unit(Unit::kAdded);
  added->object.setFromOldId(0x42);
  store.SpillUnit(added);

  if (!store.EndSpill() || store.batchFiles().size() != 1) {
    std::fprintf(stderr, "the batch was not written\n");
    return 1;
  }
  std::ifstream in(store.batchFiles().back().path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A batch file that could not be opened gives no bytes, so an empty copy counts as failure.
  return bytes.empty() || !out ? 1 : 0;
}
