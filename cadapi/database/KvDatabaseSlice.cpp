/*
 * Describes to the start-up which classes the database folder registers and in what order. One
 * table holds the shared rows, and the family's rows are spliced in at a fixed index. A hook that
 * runs on the class descriptors and the link to the database complete the slice.
 */
#include "cadapi/database/KvDatabaseSlice.h"

#include "cadapi/database/KvDatabaseSliceFamily.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbPlotSettings.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/database/QyDbRegAppTable.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/database/QyDbSysVarUndoObject.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/runtime/QyRxClass.h"

namespace {

// A row holds only the address of a registration function, so nothing is registered by building
// the table. Row order and number are separate: the symbol table with 26 stands before the block
// table with 1.
constexpr KvClassRow kDatabaseClasses[] = {
    {&QyDbSymbolTable::rxInit, 26},
    {&QyDbBlockTable::rxInit, 1},
    {&QyDbLayerTable::rxInit, 2},
    {&QyDbLinetypeTable::rxInit, 3},
    {&QyDbTextStyleTable::rxInit, 4},
    {&QyDbAbstractViewTable::rxInit, 5},
    {&QyDbViewportTable::rxInit, 6},
    {&QyDbRegAppTable::rxInit, 7},
    {&QyDbDimStyleTable::rxInit, 8},
    // The record base has no number of its own.
    {&QyDbSymbolTableRecord::rxInit, 0},
    {&QyDbBlockTableRecord::rxInit, 9},
    {&QyDbLayerTableRecord::rxInit, 10},
    {&QyDbLinetypeTableRecord::rxInit, 11},
    {&QyDbTextStyleTableRecord::rxInit, 12},
    {&QyDbAbstractViewTableRecord::rxInit, 13},
    {&QyDbViewportTableRecord::Register, 14},
    {&QyDbRegAppTableRecord::rxInit, 15},
    {&QyDbDimStyleTableRecord::rxInit, 16},
    {&QyDbDictionary::rxInit, 17},
    {&QyDbDictionaryIterator::rxInit, 27},
    {&QyDbDictionaryIteratorImp::rxInit, 28},
    {&QyDbXrecord::rxInit, 29},
    {&QyDbRasterImageDef::rxInit, 30},
    {&QyDbDatabase::rxInit, 67},
    {&QyDbHostApplicationServices::rxInit, 68},
    {&QyDbPlotSettings::rxInit, 86},
    {&QyDbLayout::rxInit, 87},
    // The family's rows go here.
    {&QyDbSysVarUndoObject::Register, 97},
    {&QyDbFilter::rxInit, 99},
    {&QyDbSpatialFilter::rxInit, 100},
    {&QyDbViewTableRecord::Register, 102},
};
// The shared rows before the family's: those up to the layout.
constexpr std::size_t kFamilyAt = 27;
// Index 26 is the 27th row, the layout. A row added or removed above it without changing kFamilyAt
// stops the build here, instead of letting the family's rows slip to another place.
static_assert(kDatabaseClasses[kFamilyAt - 1].number == 87);

// Needs the descriptors, so it is handed over as a hook and not called here. The flag is set on
// the class, not on single records.
void ClassesRegistered() {
  QyDbLayerTableRecord::desc()->setUpgrade(true);
  QyDbDimStyleTableRecord::desc()->setUpgrade(true);
}

}  // namespace

KvStartSlice KvDatabaseSlice() {
  // Designated initializers must keep the order in which KvStartSlice declares its fields.
  return {.classes = kDatabaseClasses,
          .familyClasses = KvDatabaseSliceFamily::Classes(),
          .familyAt = kFamilyAt,
          .classesRegistered = &ClassesRegistered,
          .services = {.databaseLink = &QyDbDatabaseImp::ObjectLink()}};
}
