#pragma once
// The shape every built-in command table of the control shares: rows of a name and flags in the
// order they are registered, a callback for each (a row whose work is not there yet prints its
// cancellation), a test row that only a debug build registers, and the whole table entered into
// the command stack under its group, each row in place of one of the same name.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "cadapi/editor/QyEdCommandStack.h"
#include "drawcore/commands/KvDrawCommandConventions.h"

struct KvDrawCommandRow {
  const wchar_t* name;
  int32_t flags;
  QyRxFunctionPtr callback;
};

namespace KvDrawCommandTable {

struct Row {
  const wchar_t* name;
  int32_t flags;
};

template <const auto& Rows, size_t Index>
void Cancelled() {
  KvDrawCommand::PrintCancelled(Rows[Index].name);
}

template <const auto& Rows, size_t... Index>
constexpr std::array<QyRxFunctionPtr, sizeof...(Index)> CancelledCallbacks(
    std::index_sequence<Index...>) {
  return {&Cancelled<Rows, Index>...};
}

// The cancelled callback of each row.
template <const auto& Rows>
constexpr std::array<QyRxFunctionPtr, Rows.size()> CancelledRows() {
  return CancelledCallbacks<Rows>(std::make_index_sequence<Rows.size()>());
}

// The rows with their callbacks; the test row only with `withTestEntries`.
template <const auto& Rows, class CallbackOf>
std::vector<KvDrawCommandRow> Make(size_t testRow, bool withTestEntries, CallbackOf callbackOf) {
  std::vector<KvDrawCommandRow> table;
  for (size_t i = 0; i < Rows.size(); ++i) {
    if (i == testRow && !withTestEntries) continue;
    table.push_back({Rows[i].name, Rows[i].flags, callbackOf(i)});
  }
  return table;
}

// Enters the rows into the command stack; a failing row is not reported, the others are still
// registered.
void Register(const wchar_t* group, const std::vector<KvDrawCommandRow>& table);

}  // namespace KvDrawCommandTable
