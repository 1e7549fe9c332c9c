// Result-buffer lists: value kinds, building, freeing, copying single nodes and lists, and
// their diagnostic text. The sanitizer run checks that nothing leaks on the failure roads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbTypes.h"

namespace {

// Exercises result-buffer chains from building to release. Most lists come from code and value
// pairs ended by a 0 code, while binary chunks and kinds the builder refuses are made node by node
// and linked by hand. The tests then walk rbnext, compare values and give each list back through
// qyutRelRb. A call that refuses returns null or false, so the caller has only its own inputs to
// release. The last test swaps the shared allocator and has to put the previous one back before it
// ends.
int Count(const resbuf* chain) {
  int n = 0;
  for (; chain != nullptr; chain = chain->rbnext) ++n;
  return n;
}

// The first code travels as a named argument and the cursor starts just after it, so the callee
// receives that code separately and reads the rest from the cursor.
resbuf* BuildWithCursor(int code, ...) {
  va_list cursor;
  va_start(cursor, code);
  resbuf* list = Kv::qyutBuildListImp(code, cursor);
  va_end(cursor);
  return list;
}

// The bytes are copied to the heap so that the node owns its buffer and a literal is never handed
// to the release. With length 0 the buffer stays as the new node has it.
resbuf* Chunk(int code, const char* bytes, short length) {
  resbuf* node = Kv::qyutNewRb(code);
  node->resval.rbinary.clen = length;
  if (length > 0) {
    node->resval.rbinary.buf = static_cast<char*>(std::malloc(static_cast<size_t>(length)));
    std::memcpy(node->resval.rbinary.buf, bytes, static_cast<size_t>(length));
  }
  return node;
}

TEST(KvResbufNode, ValueKindOfEveryCodeRange) {
  // Each row is a code and its expected kind, taken mostly at the edges of a range: 10 and 17 give
  // 5009, while 18 already gives 5000. Codes 310, 319 and 1004 come back as themselves.
  const int rows[][2] = {
      {-1, 5006},   {-9001, 5005}, {0, 5005},    {9, 5005},      {10, 5009},    {17, 5009},
      {18, 5000},   {20, 5000},    {37, 5000},   {38, 5001},     {59, 5001},    {60, 5003},
      {79, 5003},   {80, 5000},    {90, 5010},   {99, 5010},     {100, 5005},   {103, 5000},
      {105, 5005},  {106, 5000},   {110, 5005},  {112, 5005},    {113, 5000},   {140, 5001},
      {149, 5001},  {150, 5000},   {170, 5003},  {179, 5003},    {180, 5000},   {210, 5009},
      {219, 5009},  {220, 5000},   {270, 5003},  {299, 5003},    {300, 5005},   {309, 5005},
      {310, 310},   {319, 319},    {320, 5006},  {369, 5006},    {370, 5003},   {389, 5003},
      {390, 5006},  {399, 5006},   {400, 5003},  {409, 5003},    {410, 5005},   {419, 5005},
      {420, 5000},  {998, 5000},   {999, 5005},  {1003, 5005},   {1004, 1004},  {1005, 5005},
      {1009, 5005}, {1010, 5009},  {1013, 5009}, {1014, 5000},   {1037, 5000},  {1038, 5001},
      {1059, 5001}, {1060, 5003},  {1070, 5003}, {1071, 5010},   {1072, 5000},  {4999, 5000},
      {5000, 5000}, {5004, 5004},  {5019, 5019}, {5021, 5021},   {-2, -2},      {-3, -3},
      {-4, -4},     {-5, -5},      {-6, -6},     {-8000, -8000}, {-8004, -8004}};
  for (const auto& row : rows) EXPECT_EQ(Kv::DXFToType(row[0]), row[1]) << row[0];
}

TEST(KvResbufNode, BuildsListsAndRefusesKindsWithoutAValueForm) {
  // A list that begins with 5000 or with the end code 0 has no nodes, and an empty list is a null
  // pointer.
  EXPECT_EQ(Kv::qyutBuildList(5000), nullptr);
  EXPECT_EQ(Kv::qyutBuildList(0), nullptr);

  const double point[3] = {1.5, -2.5, 3.25};
  const int32_t name[2] = {0x1234, 0x5678};
  // Variadic arguments are not converted to the type the builder reads, hence the casts on the
  // null text and the pointer-sized value. 5016 and 5017 carry no value, so the argument after
  // each is already the next code. That makes nine nodes: 1, 10, 70, 5004, -1, 5016, 1000, 5017,
  // -8000.
  resbuf* list = Kv::qyutBuildList(1, _T("abc"), 10, point, 70, 70000, 5004, 0.5, -1, name, 5016,
                                   1000, static_cast<const TCHAR*>(nullptr), 5017, -8000,
                                   static_cast<intptr_t>(0x7766), 0);
  // An assertion that stops the test, because the lines below follow links that a shorter list
  // would not have.
  ASSERT_EQ(Count(list), 9);
  EXPECT_EQ(list->restype, 1);
  EXPECT_EQ(CString(list->resval.rstring), CString(_T("abc")));
  const resbuf* second = list->rbnext;
  EXPECT_EQ(second->restype, 10);
  EXPECT_EQ(second->resval.rpoint[0], 1.5);
  EXPECT_EQ(second->resval.rpoint[1], -2.5);
  EXPECT_EQ(second->resval.rpoint[2], 3.25);
  // 70000 is 0x11170; its low 16 bits are 0x1170, which is 4464.
  EXPECT_EQ(second->rbnext->resval.rint, 4464);  // a short node sees the low 16 bits
  EXPECT_EQ(second->rbnext->rbnext->resval.rreal, 0.5);
  const resbuf* entity = second->rbnext->rbnext->rbnext;
  EXPECT_EQ(entity->resval.rlname[0], 0x1234);
  EXPECT_EQ(entity->resval.rlname[1], 0x5678);
  // Steps over the 5016 node to reach the 1000 node.
  const resbuf* empty = entity->rbnext->rbnext;
  ASSERT_NE(empty->resval.rstring, nullptr);  // a null text gives an empty one
  EXPECT_EQ(empty->resval.rstring[0], 0);
  EXPECT_EQ(Kv::GetLastResBuf(list)->resval.mnLongPtr, 0x7766);
  Kv::qyutRelRb(list);

  // Kinds without a value form free what was built (strings included) and give null.
  for (int refused : {5019, 5021, 5000 + 8, 20, -2, -5, -6, 310, 1004})
    EXPECT_EQ(Kv::qyutBuildList(1, _T("kept"), refused, 0, 0), nullptr) << refused;
  // The cursor form takes nil without a value.
  resbuf* nil = BuildWithCursor(5019, 0);
  ASSERT_EQ(Count(nil), 1);
  EXPECT_EQ(nil->restype, 5019);
  Kv::qyutRelRb(nil);
  // Unlike nil, 5021 is refused in the cursor form too, and the text node built before it must be
  // freed inside the call.
  EXPECT_EQ(BuildWithCursor(1, _T("x"), 5021, 0), nullptr);
}

TEST(KvResbufNode, DuplicatesKeepEveryValueThatHasAKind) {
  const double point[3] = {1, 2, 3};
  resbuf* list = Kv::qyutBuildList(5004, 1.25, 5001, 2.5, 1000, _T("text"), 5016, 5017, 0);
  resbuf* tail = Kv::GetLastResBuf(list);
  // Appends at the tail: the new node is linked first, then becomes the tail. These nodes are made
  // singly because the builder gives no list for such codes.
  for (int code : {5019, 5021, 5000, -5, -6, 5008}) tail = tail->rbnext = Kv::qyutNewRb(code);
  tail = tail->rbnext = Chunk(310, "\x01\xAB", 2);
  tail = tail->rbnext = Chunk(1004, nullptr, 0);
  tail->rbnext = Kv::qyutBuildList(5009, point, 0);

  resbuf* copy = Kv::DuplicateResBuf(list);
  // Angles copy as reals, nil and T as nodes without a value; 5000, -5, -6, 5008 are left out.
  const int expected[] = {5004, 5001, 1000, 5016, 5017, 5019, 5021, 310, 1004, 5009};
  // The source has 14 nodes: five built, six appended, two chunks and the final point. Four are
  // left out, so ten remain. Stopping here on a mismatch also keeps the loop below inside the
  // expected array.
  ASSERT_EQ(Count(copy), 10);
  int k = 0;
  for (const resbuf* r = copy; r != nullptr; r = r->rbnext) EXPECT_EQ(r->restype, expected[k++]);
  EXPECT_EQ(copy->resval.rreal, 1.25);
  const resbuf* text = copy->rbnext->rbnext;
  const resbuf* source = list->rbnext->rbnext;
  // The copy needs its own text, since both lists are released below and a shared string would be
  // freed twice.
  EXPECT_NE(text->resval.rstring, source->resval.rstring);
  EXPECT_EQ(CString(text->resval.rstring), CString(_T("text")));
  const resbuf* chunk = Kv::GetLastResBuf(copy);
  // Links run forward only, so each step back searches again from the head: from the last node,
  // 5009, to 1004 and then to 310.
  for (int back = 0; back < 2; ++back) {
    const resbuf* r = copy;
    while (r->rbnext != chunk) r = r->rbnext;
    chunk = r;
  }
  ASSERT_EQ(chunk->restype, 310);
  EXPECT_EQ(chunk->resval.rbinary.clen, 2);
  EXPECT_EQ(std::memcmp(chunk->resval.rbinary.buf, "\x01\xAB", 2), 0);
  // A chunk of length 0 with no buffer is a valid value and copies as such.
  EXPECT_EQ(chunk->rbnext->resval.rbinary.buf, nullptr);
  EXPECT_EQ(Kv::GetLastResBuf(copy)->resval.rpoint[2], 3.0);
  Kv::qyutRelRb(copy);
  Kv::qyutRelRb(list);
  EXPECT_EQ(Kv::DuplicateResBuf(nullptr), nullptr);
  EXPECT_EQ(Kv::qyutRelRb(nullptr), 5100);
}

TEST(KvResbufNode, RefusesChunksWhoseLengthIsNegativeOrWithoutBytes) {
  resbuf* negative = Chunk(1004, nullptr, 0);
  // The buffer is real, so the negative length alone must cause the refusal.
  negative->resval.rbinary.clen = -2;
  negative->resval.rbinary.buf = static_cast<char*>(std::malloc(4));
  EXPECT_EQ(Kv::DuplicateResBufNode(negative), nullptr);
  resbuf* target = Chunk(1004, "abcd", 4);
  EXPECT_FALSE(Kv::CopyResBufNode(negative, target));
  // The source has to be checked before the target's old bytes are freed; otherwise a refused copy
  // would already have lost them.
  EXPECT_EQ(target->resval.rbinary.clen, 4);
  EXPECT_EQ(std::memcmp(target->resval.rbinary.buf, "abcd", 4), 0);
  EXPECT_EQ(Kv::DuplicateResBuf(negative), nullptr);

  resbuf* missing = Chunk(311, nullptr, 0);
  // A null buffer is accepted only with length 0; here eight bytes are claimed and none exist.
  missing->resval.rbinary.clen = 8;
  EXPECT_EQ(Kv::DuplicateResBufNode(missing), nullptr);
  Kv::qyutRelRb(missing);
  Kv::qyutRelRb(negative);
  Kv::qyutRelRb(target);
}

TEST(KvResbufNode, CopyAndSetIntoExistingNodes) {
  resbuf* real = Kv::qyutBuildList(40, 2.5, 0);
  resbuf* text = Kv::qyutBuildList(1, _T("old"), 0);
  resbuf* other = Kv::qyutBuildList(1000, _T("new"), 0);
  // Different kinds: false and nothing changes.
  EXPECT_FALSE(Kv::CopyResBufNode(real, text));
  EXPECT_EQ(CString(text->resval.rstring), CString(_T("old")));
  // Same kind: the value moves, the target keeps its code and link.
  text->rbnext = real;
  // Codes 1 and 1000 differ but both have kind 5005, and it is the kind that must match.
  EXPECT_TRUE(Kv::CopyResBufNode(other, text));
  EXPECT_EQ(text->restype, 1);
  EXPECT_EQ(text->rbnext, real);
  EXPECT_EQ(CString(text->resval.rstring), CString(_T("new")));
  // Chunks free the old bytes.
  resbuf* a = Chunk(310, "xyz", 3);
  resbuf* b = Chunk(310, "q", 1);
  // The target held one byte and receives three, so its old buffer cannot be reused.
  EXPECT_TRUE(Kv::CopyResBufNode(a, b));
  EXPECT_EQ(b->resval.rbinary.clen, 3);
  // Value-less kinds copy nothing and succeed; refused kinds fail.
  resbuf* nilA = Kv::qyutNewRb(5019);
  resbuf* nilB = Kv::qyutNewRb(5019);
  EXPECT_TRUE(Kv::CopyResBufNode(nilA, nilB));
  resbuf* noneA = Kv::qyutNewRb(5000);
  resbuf* noneB = Kv::qyutNewRb(20);
  // Codes 5000 and 20 share kind 5000, yet equal kinds are not enough here because that kind is
  // refused.
  EXPECT_FALSE(Kv::CopyResBufNode(noneA, noneB));

  // Set cuts the target from its list and gives it the source's value kind as its code.
  EXPECT_TRUE(Kv::SetResBufNode(other, text));
  // The new code is the kind of 1000, so it is neither the target's old 1 nor the source's 1000.
  EXPECT_EQ(text->restype, 5005);
  // Cutting the link does not free the node behind it. The real node is still held by its own
  // variable, and the loop at the end can release each node separately.
  EXPECT_EQ(text->rbnext, nullptr);
  EXPECT_EQ(CString(text->resval.rstring), CString(_T("new")));

  // Freeing one node's value keeps the node.
  EXPECT_EQ(Kv::DeleteRbMem(a), 5100);
  // Pointer and length are cleared together, so the later release of this node finds nothing to
  // free again.
  EXPECT_EQ(a->resval.rbinary.buf, nullptr);
  EXPECT_EQ(a->resval.rbinary.clen, 0);
  EXPECT_EQ(Kv::DeleteRbMem(nullptr), 5100);
  for (resbuf* node : {real, text, other, a, b, nilA, nilB, noneA, noneB}) Kv::qyutRelRb(node);
}

TEST(KvResbufNode, DiagnosticTextOfEachKind) {
  const double point[3] = {1, 2.5, -3};
  const int32_t name[2] = {0xABC, 0};
  struct Row {
    resbuf* node;
    const TCHAR* code;
    const TCHAR* value;
  };
  // Made directly because the builder turns a null text into an empty one, which would never show
  // as (NULL).
  resbuf* stringNull = Kv::qyutNewRb(1);
  const Row rows[] = {
      {Kv::qyutBuildList(40, 0.5, 0), _T("40"), _T("0.5")},
      {Kv::qyutBuildList(5002, point, 0), _T("5002"), _T("(1, 2.5)")},
      {Kv::qyutBuildList(10, point, 0), _T("10"), _T("(1, 2.5, -3)")},
      {Kv::qyutBuildList(70, -3, 0), _T("70"), _T("-3")},
      {Kv::qyutBuildList(90, 70000, 0), _T("90"), _T("70000")},
      {Kv::qyutBuildList(1, _T("a%sb"), 0), _T("1"), _T("\"a%sb\"")},
      {stringNull, _T("1"), _T("(NULL)")},
      {Kv::qyutBuildList(399, name, 0), _T("399"), _T("<Entity Name:      abc>")},
      {Kv::qyutBuildList(398, name, 0), _T("398"), _T("<Hard Pointer:      abc>")},
      {Kv::qyutBuildList(330, name, 0), _T("330"), _T("<Soft Pointer:      abc>")},
      {Kv::qyutBuildList(350, name, 0), _T("350"), _T("<Soft Ownership:      abc>")},
      {Kv::qyutBuildList(360, name, 0), _T("360"), _T("<Hard Ownership:      abc>")},
      {Kv::qyutBuildList(-1, name, 0), _T("-1"), _T("<Entity Name:      abc>")},
      {Kv::qyutBuildList(5007, name, 0), _T("5007"), _T("<Selection Set:      abc>")},
      {Kv::qyutBuildList(-4, _T("<or"), 0), _T("-4"), _T("Conditional Operator: \"<or\"")},
      {Kv::qyutBuildList(-3, 5016, 5017, 0), _T("-3"), _T("Start of Xdata")},
      {Kv::qyutNewRb(5016), _T("5016"), _T("List Begin")},
      {Kv::qyutNewRb(5017), _T("5017"), _T("List End")},
      {Kv::qyutNewRb(5019), _T("5019"), _T("NIL")},
      {Kv::qyutNewRb(5021), _T("5021"), _T("T")},
      {Kv::qyutNewRb(-5), _T("-5"), _T("Persistent Reactors")},
      {Kv::qyutNewRb(-6), _T("-6"), _T("Extension Dictionary")},
      {Kv::qyutNewRb(-2), _T("-2"), _T("<Entity Name Reference:        0>")},
      {Kv::qyutBuildList(5004, 1.0, 0), _T("5004"), _T("*Unknown*")},
      {Kv::qyutBuildList(5020, _T("x"), 0), _T("5020"), _T("*Unknown*")},
      {Kv::qyutNewRb(5000), _T("5000"), _T("*Unknown*")},
      {Chunk(310, "\x00\x7F\xFF", 3), _T("310"), _T("Binary Chunk: \"007FFF\"")},
  };
  for (const Row& row : rows) {
    CString code, value;
    Kv::DxfToStr(row.node, code, value);
    // Both sides are compared as CString, so the text counts and not the pointer.
    EXPECT_EQ(code, CString(row.code));
    EXPECT_EQ(value, CString(row.value)) << row.code;
    // The checks above do not stop the test on failure, so every row's node is still released.
    Kv::qyutRelRb(row.node);
  }
  // Starts with old text to show that the result replaces it. 0x0A keeps its leading zero, and a
  // negative count gives an empty text.
  CString hex(_T("old"));
  const unsigned char bytes[] = {0x0A, 0xF0};
  EXPECT_EQ(CString(Kv::BytesToHexStr(bytes, 2, hex)), CString(_T("0AF0")));
  EXPECT_EQ(CString(Kv::BytesToHexStr(bytes, -1, hex)), CString());
}

void* NoMemory(size_t) { return nullptr; }

TEST(KvResbufNode, HeapStringsAndTheirFailure) {
  TCHAR* copy = nullptr;
  EXPECT_EQ(Kv::qyutNewString(nullptr, &copy), 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy[0], 0);
  // The call sets the caller's pointer to null, which lets the second call below do nothing.
  Kv::qyutDelString(copy);
  EXPECT_EQ(copy, nullptr);
  Kv::qyutDelString(copy);
  TCHAR* buffer = nullptr;
  EXPECT_EQ(Kv::qyutNewBuffer(&buffer, 6), 0);
  EXPECT_EQ(std::memcmp(buffer, "\0\0\0\0\0\0", 6), 0);
  Kv::qycore_free(buffer);

  // An exhausted heap is an error, never a success with a null string.
  const Kv::KvRbAllocator previous = Kv::SetResBufAllocatorForTest(NoMemory);
  EXPECT_EQ(Kv::qyutNewString(_T("abc"), &copy), Qycore::eOutOfMemory);
  EXPECT_EQ(copy, nullptr);
  // The pointer still holds the address freed above, so the null checked next must have been
  // written by the failing call.
  EXPECT_EQ(Kv::qyutNewBuffer(&buffer, 16), Qycore::eOutOfMemory);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(Kv::qyutBuildList(1, _T("abc"), 0), nullptr);
  // The real allocator is needed to build the text; the failure is then switched on for the
  // duplicate alone.
  Kv::SetResBufAllocatorForTest(previous);
  resbuf* text = Kv::qyutBuildList(1, _T("abc"), 0);
  Kv::SetResBufAllocatorForTest(NoMemory);
  EXPECT_EQ(Kv::DuplicateResBufNode(text), nullptr);
  // The setting outlives this test, so it is restored before later tests allocate nodes.
  Kv::SetResBufAllocatorForTest(previous);
  Kv::qyutRelRb(text);
}

}  // namespace
