/*
 * Maps DWG code-page names to Windows code-page numbers from one fixed row list, which fills the
 * map behind Find at construction and also supplies the name list in row order.
 */
#include "cadapi/runtime/CDwgCodePage.h"

namespace {

struct Row {
  const TCHAR* name;
  int32_t codePage;
};

// "iso8859_8" stands for 1255, not 28598.
const Row kRows[] = {
    {_T("undefined"), 1252},  {_T("ascii"), 1252},      {_T("iso8859_1"), 1252},
    {_T("iso8859_2"), 28592}, {_T("iso8859_3"), 28593}, {_T("iso8859_4"), 28594},
    {_T("iso8859_5"), 28595}, {_T("iso8859_6"), 28596}, {_T("iso8859_7"), 28597},
    {_T("iso8859_8"), 1255},  {_T("iso8859_9"), 28599}, {_T("dos437"), 437},
    {_T("dos850"), 850},      {_T("dos852"), 852},      {_T("dos855"), 855},
    {_T("dos857"), 857},      {_T("dos860"), 860},      {_T("dos861"), 861},
    {_T("dos863"), 863},      {_T("dos864"), 864},      {_T("dos865"), 865},
    {_T("dos869"), 869},      {_T("dos932"), 932},      {_T("mac-roman"), 10001},
    {_T("big5"), 950},        {_T("ksc5601"), 949},     {_T("johab"), 1361},
    {_T("dos866"), 866},      {_T("gb2312"), 936},      {_T("ansi_1250"), 1250},
    {_T("ansi_1251"), 1251},  {_T("ansi_1252"), 1252},  {_T("ansi_1253"), 1253},
    {_T("ansi_1254"), 1254},  {_T("ansi_1255"), 1255},  {_T("ansi_1256"), 1256},
    {_T("ansi_1257"), 1257},  {_T("ansi_874"), 874},    {_T("ansi_932"), 932},
    {_T("ansi_936"), 936},    {_T("ansi_949"), 949},    {_T("ansi_950"), 950},
    {_T("ansi_1361"), 1361},  {_T("ansi_1200"), 1200},  {_T("ansi_1258"), 1258},
};

// Shared with gb2312 and ansi_936, so an answer of 936 does not tell a caller whether the name was
// found.
constexpr int32_t kUnknownCodePage = 936;

}  // namespace

CDwgCodePage::CDwgCodePage() {
  // emplace keeps the first of two equal names, so row names must stay unique for the map and
  // Names to agree.
  for (const Row& row : kRows) m_map.emplace(CString(row.name), row.codePage);
}

CDwgCodePage& CDwgCodePage::Get() {
  static CDwgCodePage table;
  return table;
}

int32_t CDwgCodePage::Find(const CString& name) const {
  auto it = m_map.find(name);
  return it != m_map.end() ? it->second : kUnknownCodePage;
}

const TCHAR* const* CDwgCodePage::Names(int& count) {
  // Static, so the answered pointer outlives the call; there is one slot per row, and each call
  // fills in the same name pointers.
  static const TCHAR* names[sizeof(kRows) / sizeof(kRows[0])];
  count = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));
  for (int i = 0; i < count; ++i) names[i] = kRows[i].name;
  return names;
}
