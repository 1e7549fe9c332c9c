/*
 * Hands recognised tables to callers as flat lists of strings and integers. Each function takes
 * its corner points or options from the input, runs a search into local containers and then writes
 * the rows out, marking row ends either by an integer after the cells or by counts ahead of them.
 * A null output still lets the search run and its result be returned.
 */
#include "plugins/sampleapp/KvTableFunctions.h"

#include <vector>

#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/analysis/KvTableSearch.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/sampleapp/CSearchTable.h"
#include "plugins/sampleapp/CSearchTable2.h"

namespace sampleapp {
namespace {

void WriteRowsEndedByMinusOne(const TableRows& rows, KvResbuf* output) {
  if (output == nullptr) return;
  for (const std::vector<CString>& row : rows) {
    // An empty cell text is written too, so a row of "A", "" and "C" gives A, an empty string, C
    // and -1, and texts keep their column positions.
    for (const CString& text : row) output->AddString(text.GetString(), KvResbuf::kNoCode);
    output->AddLong(-1, KvResbuf::kNoCode);
  }
}

bool ReadCorners(const KvResbuf* input, QyGePoint3d& first, QyGePoint3d& second) {
  return input != nullptr && input->AtPoint(0, first) && input->AtPoint(1, second);
}

}  // namespace

bool SearchTableFunction(const KvResbuf* input, KvResbuf* output) {
  CString flag;
  if (input != nullptr && input->GetCount() >= 1) (void)input->AtString(0, flag);
  TableRows rows;
  TableTextIds ids;
  CSearchTable search;
  if (!search.Search(rows, ids)) return false;
  if (flag == _T("Y")) {
    for (const std::vector<QyDbObjectId>& row : ids) {
      for (const QyDbObjectId& id : row) (void)KvDraw::TwinkeEnt(id, -1);
    }
  }
  WriteRowsEndedByMinusOne(rows, output);
  return true;
}

bool GetTableFunction(const KvResbuf* input, KvResbuf* output) {
  if (input == nullptr || input->GetCount() < 2) return false;
  QyGePoint3d first, second;
  if (!ReadCorners(input, first, second)) return false;
  TableRows rows;
  CSearchTable2 search;
  if (!search.Search(first, second, rows, nullptr)) return false;
  WriteRowsEndedByMinusOne(rows, output);
  return true;
}

bool WdrpSearchTableFunction(const KvResbuf* input, KvResbuf* output) {
  // A missing or wrong corner is the origin.
  QyGePoint3d first(0, 0, 0), second(0, 0, 0);
  if (input != nullptr) {
    (void)input->AtPoint(0, first);
    (void)input->AtPoint(1, second);
  }
  TableRows rows;
  CSearchTable2 search;
  if (!search.Search(first, second, rows, nullptr)) return false;
  if (output != nullptr) {
    // The counts stand ahead of the data, so no end marker is needed: rows of three and two cells
    // give 2, 3, a, b, c, 2, d, e.
    output->AddLong(static_cast<int32_t>(rows.size()), KvResbuf::kNoCode);
    for (const std::vector<CString>& row : rows) {
      output->AddLong(static_cast<int32_t>(row.size()), KvResbuf::kNoCode);
      for (const CString& text : row) output->AddString(text.GetString(), KvResbuf::kNoCode);
    }
  }
  return true;
}

bool SearchTable2Function(const KvResbuf* input, KvResbuf* output) {
  QyGePoint3d first, second;
  if (!ReadCorners(input, first, second)) return false;
  std::vector<double> widths;
  double width = 0;
  // ReadCorners has already proved the input non-null. The widths end at the first item AtDouble
  // refuses, so anything after it is not read.
  for (int32_t i = 2; input->AtDouble(i, width); ++i) widths.push_back(width);
  if (widths.empty()) return false;
  // The rows arrive as heap vectors owned by this function, so each is deleted in the loop even
  // when there is no output. After that only the number of pointers may be used, which is all the
  // return value needs.
  std::vector<std::vector<CString>*> rows;
  (void)KvTableSearch::Do2(first, second, widths, rows);
  for (std::vector<CString>* row : rows) {
    if (output != nullptr) {
      for (const CString& text : *row) output->AddString(text.GetString(), KvResbuf::kNoCode);
      output->AddLong(-1, 5010);
    }
    delete row;
  }
  return !rows.empty();
}

}  // namespace sampleapp
