#pragma once
// Arrowheads of dimension lines. An end carries one of the built-in arrow blocks (made in the
// drawing's block table on first use), a user block that already exists, or, when no block is
// named, the default closed filled arrow that the builder draws as a solid. Every built-in
// block is drawn for an arrow of size 1 with its tip at the origin pointing along +x.
#include "platform/win/CString.h"

class QyDbDatabase;
class KvDimVarTable;

namespace Kv {

// The built-in arrow block names, "_NONE" first.
constexpr int kDimArrowNameCount = 17;
extern const TCHAR* const kDimArrowNames[kDimArrowNameCount];

// Whether the name is a built-in arrow block's (whole names, any case).
bool IsDimArrowName(const CString& name);
// Whether an end with this arrow is a tick end for the layout ("_OBLIQUE", "_ARCHTICK",
// "_INTEGRAL", "_NONE"; any case).
bool IsDimTickArrowName(const CString& name);
// The value that stands for the default arrow, which has no block.
bool IsDefaultArrowName(const CString& name);

// Makes the built-in arrow block of the name exist in the database (its name in upper case;
// "_DOTSMALL" takes the colour index). 1 when the block exists afterwards, 0 when the name is
// empty or no built-in name and no block has it, or when the block could not be made whole.
int MakeArrowBlock(QyDbDatabase* database, const CString& name, int dimclrd);

// The arrow names of the two ends: DIMBLK1 / DIMBLK2 when DIMSAH is set and the name is not
// empty, else DIMBLK; the default arrow's value becomes the empty name. Every named built-in
// block is made to exist.
void GetDimArrowBlockName(QyDbDatabase* database, const KvDimVarTable& table, CString& end1,
                          CString& end2);

}  // namespace Kv
