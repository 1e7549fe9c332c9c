/*
 * Fills a linetype table with the built-in patterns, each under a fixed handle. BuildAll drives
 * the work: it turns the rows of the static tables into records, then builds by hand one linetype
 * with text and one with a shape. Every record ends in AddAndClose, which either hands it to the
 * table or deletes it. A record that cannot be added is dropped without a report, and the build
 * functions still return true. m_table and m_database are used unchecked, so both must be set
 * before a build.
 */
#include "cadapi/database/KvBulidDefaultLinetype.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "kernel/core/KernelData.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "platform/win/KvFamily.h"

namespace {

// One row of the tables below. In dashes a positive number is a drawn length, a negative one a gap
// and zero a dot: {12, -3, 0, -3} draws 12, skips 3, sets a dot and skips 3 again. The handle must
// differ from that of any other row added in the same build.
struct BuiltInLinetype {
  const TCHAR* name;
  const TCHAR* description;
  std::vector<double> dashes;
  uint32_t handle;
};

// The ISO patterns, stored as written.
const BuiltInLinetype kIsoLinetypes[] = {
    {_T("ACAD_ISO02W100"), _T("ISO dash- - - "), {12, -3}, 0x1012},
    {_T("ACAD_ISO03W100"),
     _T("ISO dash space __    __    __    __    __    __"),
     {12, -18},
     0x1031},
    {_T("ACAD_ISO04W100"), _T("ISO long dash dot- - - "), {24, -3, 0, -3}, 0x1013},
    {_T("ACAD_ISO05W100"),
     _T("ISO long-dash double-dot ____ .. ____ .. ____ . "),
     {24, -3, 0, -3, 0, -3},
     0x1032},
    {_T("ACAD_ISO06W100"),
     _T("ISO long-dash triple-dot ____ ... ____ ... ____"),
     {24, -3, 0, -3, 0, -3, 0, -3},
     0x1033},
    {_T("ACAD_ISO07W100"), _T("ISO dot . . . . . . . . . . . . . . . . . . . . "), {0, -3}, 0x1034},
    {_T("ACAD_ISO08W100"),
     _T("ISO long-dash short-dash ____ __ ____ __ ____ _"),
     {24, -3, 6, -3},
     0x1035},
    {_T("ACAD_ISO09W100"),
     _T("ISO long-dash double-short-dash ____ __ __ ____"),
     {24, -3, 6, -3, 6, -3},
     0x1036},
    {_T("ACAD_ISO10W100"),
     _T("ISO dash dot __ . __ . __ . __ . __ . __ . __ . "),
     {12, -3, 0, -3},
     0x1037},
    {_T("ACAD_ISO11W100"),
     _T("ISO double-dash dot __ __ . __ __ . __ __ . __ _"),
     {12, -3, 12, -3, 0, -3},
     0x1038},
    {_T("ACAD_ISO12W100"),
     _T("ISO dash double-dot __ . . __ . . __ . . __ . . "),
     {12, -3, 0, -3, 0, -3},
     0x1039},
    {_T("ACAD_ISO13W100"),
     _T("ISO double-dash double-dot __ __ . . __ __ . . _"),
     {12, -3, 12, -3, 0, -3, 0, -3},
     0x103a},
    {_T("ACAD_ISO14W100"),
     _T("ISO dash triple-dot __ . . . __ . . . __ . . . _"),
     {12, -3, 0, -3, 0, -3, 0, -3},
     0x103b},
    {_T("ACAD_ISO15W100"),
     _T("ISO double-dash triple-dot __ __ . . . __ __ . ."),
     {12, -3, 12, -3, 0, -3, 0, -3, 0, -3},
     0x103c},
};

// The server family's standard ISO linetypes and their fixed handles, in the order they are
// added. Their names are also rows of kIsoLinetypes, which the server family leaves to these.
const BuiltInLinetype kStandardIsoLinetypes[] = {
    {_T("ACAD_ISO02W100"), nullptr, {12, -3}, 0x12},
    {_T("ACAD_ISO03W100"), nullptr, {12, -18}, 0x4A},
    {_T("ACAD_ISO04W100"), nullptr, {24, -3, 0, -3}, 0x13},
    {_T("ACAD_ISO05W100"), nullptr, {24, -3, 0, -3, 0, -3}, 0x4B},
    {_T("ACAD_ISO06W100"), nullptr, {24, -3, 0, -3, 0, -3, 0, -3}, 0x4C},
};

// Building a CString makes this a comparison of the text, not of the pointers; it is
// case-sensitive, so names must be spelled alike in both tables.
bool IsStandardIso(const TCHAR* name) {
  for (const BuiltInLinetype& row : kStandardIsoLinetypes)
    if (CString(row.name) == name) return true;
  return false;
}

// The classic patterns, given in tenths of their stored lengths.
const BuiltInLinetype kClassicLinetypes[] = {
    {_T("BORDER"),
     _T("Border __ __ . __ __ . __ __ . __ __ . __ __ ."),
     {0.5, -0.25, 0.5, -0.25, 0, -0.25},
     0x1018},
    {_T("CENTER"),
     _T("Center ____ _ ____ _ ____ _ ____ _ ____ _ ____"),
     {1.25, -0.25, 0.25, -0.25},
     0x101c},
    {_T("DASHDOT"),
     _T("dot __ . __ . __ . __ . __ . __ . __ . __"),
     {0.5, -0.25, 0, -0.25},
     0x101f},
    {_T("DASHED"), _T("Dashed __ __ __ __ __ __ __ __ __ __ __ __ __ _"), {0.5, -0.25}, 0x1022},
    {_T("DIVIDE"),
     _T("Divide ____ . . ____ . . ____ . . ____ . . ____"),
     {0.5, -0.25, 0, -0.25, 0, -0.25},
     0x1025},
    {_T("DOT"), _T("Dot . . . . . . . . . . . . . . . . . . . . . . . ."), {0, -0.25}, 0x1028},
    {_T("HIDDEN"), _T("Hidden __ __ __ __ __ __ __ __ __ __ __ __ __ __"), {0.25, -0.125}, 0x102b},
    {_T("PHANTOM"),
     _T("PHANTOM,Phantom ______  __  __  ______  __  __  ______ "),
     {1.25, -0.25, 0.25, -0.25, 0.25, -0.25},
     0x102e},
};

// Returns a new record that belongs to the caller until it goes to AddAndClose. The comment (the
// name at first) and the pattern length 1.0 are starting values that callers may replace. The
// factor scales each dash: with 10.0 the DASHED row {0.5, -0.25} is stored as {5, -2.5}.
QyDbLinetypeTableRecord* NewPattern(LPCTSTR name, const std::vector<double>& dashes,
                                    double factor) {
  auto* record = new QyDbLinetypeTableRecord();
  record->setName(name);
  record->setComments(name);
  record->setPatternLength(1.0);
  // The count is set before the lengths, which are then written at the indexes 0 to count - 1.
  record->setNumDashes(static_cast<int>(dashes.size()));
  for (size_t i = 0; i < dashes.size(); ++i)
    record->setDashLengthAt(static_cast<int>(i), factor * dashes[i]);
  return record;
}

// Whether the kernel's font manager has the shape file loaded.
bool KnowsShapeFile(const char* name) {
  // Without a font manager the answer is false, so the linetype that needs the shape file is left
  // out.
  KvShxFilesManage* manager = KernelData::Instance().m_shxFilesManager.get();
  return manager != nullptr && manager->GetIdForShxFileName(KvStringA(name)) != 0;
}

}  // namespace

// Takes over the record: it is deleted if the table refuses it and closed if the table accepts it.
// Callers must finish all settings first and must not touch the pointer afterwards.
void KvBulidDefaultLinetype::AddAndClose(QyDbLinetypeTableRecord* record, uint32_t handle) {
  QyDbObjectId id;
  {
    // Has to exist before add, so that the record gets the given handle when it enters the
    // database. The inner block ends its effect before the record is closed.
    CSetObjectFixHandle fixed(record, QyDbHandle(handle, 0), m_database);
    if (m_table->add(id, record) != Qycore::eOk) {
      delete record;
      return;
    }
  }
  record->close();
}

bool KvBulidDefaultLinetype::AddLinetype(LPCTSTR name, LPCTSTR firstComment, double patternLength,
                                         const std::vector<double>& dashes, LPCTSTR description,
                                         uint32_t handle, double factor) {
  // The later calls replace the starting values from NewPattern. Of the two comments the
  // description is set last and is the one that stays.
  QyDbLinetypeTableRecord* record = NewPattern(name, dashes, factor);
  record->setComments(firstComment);
  record->setPatternLength(patternLength);
  record->setComments(description);
  AddAndClose(record, handle);
  return true;
}

bool KvBulidDefaultLinetype::BuildStandardIsoLinetypes() {
  for (const BuiltInLinetype& row : kStandardIsoLinetypes) {
    // Built without NewPattern, because these rows have no description (it is null) and leave the
    // comment and the pattern length as the record's constructor set them.
    auto* record = new QyDbLinetypeTableRecord();
    record->setName(row.name);
    record->setNumDashes(static_cast<int>(row.dashes.size()));
    for (size_t i = 0; i < row.dashes.size(); ++i)
      record->setDashLengthAt(static_cast<int>(i), row.dashes[i]);
    AddAndClose(record, row.handle);
  }
  return true;
}

bool KvBulidDefaultLinetype::BuildAll(const QyDbObjectId& shapeStyleId) {
  // Must agree with the name test in the loop below: the server family adds the five standard rows
  // here and skips the same names there. ACAD_ISO02W100 therefore gets handle 0x12 on the server
  // family and 0x1012 elsewhere, and is added once in either case.
  if constexpr (kv::kServerFamily) BuildStandardIsoLinetypes();
  for (const BuiltInLinetype& row : kIsoLinetypes)
    if (!kv::kServerFamily || !IsStandardIso(row.name))
      AddLinetype(row.name, row.name, 1.0, row.dashes, row.description, row.handle, 1.0);
  // The factor 10.0 brings the classic rows to their stored size: CENTER, given as {1.25, -0.25,
  // 0.25, -0.25}, becomes {12.5, -2.5, 2.5, -2.5}.
  for (const BuiltInLinetype& row : kClassicLinetypes)
    AddLinetype(row.name, row.name, 1.0, row.dashes, row.description, row.handle, 10.0);

  QyDbLinetypeTableRecord* hotWater = NewPattern(_T("HOT_WATER_"), {10, -4, -4}, 1.0);
  // Index 1 is the second element, the first gap of -4. The text, style, offset, scale and
  // rotation must all use this index to describe the same element.
  hotWater->setTextAt(1, _T("HW"));
  // Stays null when the style table cannot be opened; the linetype is then still added, only
  // without an explicit text style.
  QyDbObjectId standard;
  QyDbSymbolTable* styles = nullptr;
  if (m_database->database()->getTextStyleTable(styles, QyDb::kForRead) == Qycore::eOk) {
    styles->getAt(_T("Standard"), standard);
    styles->close();
  }
  if (!standard.isNull()) hotWater->setShapeStyleAt(1, standard);
  hotWater->setShapeOffsetAt(1, QyGeVector2d(-2, -1));
  hotWater->setShapeScaleAt(1, 2.0);
  hotWater->setShapeRotationAt(1, 0.0);
  hotWater->setComments(_T("Hot water supply ---- HW ---- HW ---- HW ----"));
  AddAndClose(hotWater, 0x103d);

  // Leaves before the record is created, so nothing has to be freed. The result is true here as
  // well, so a caller cannot tell from it whether FENCELINE1 was added.
  if (!KnowsShapeFile("ltypeshp.shx")) return true;
  QyDbLinetypeTableRecord* fence = NewPattern(_T("FENCELINE1"), {5, -2, -2, 2}, 1.0);
  // Here the element at index 1 carries a shape chosen by number instead of a text.
  fence->setShapeNumberAt(1, 133);
  // With a null id the linetype is still added, but the shape gets no explicit style.
  if (!shapeStyleId.isNull()) fence->setShapeStyleAt(1, shapeStyleId);
  fence->setShapeOffsetAt(1, QyGeVector2d(-2, 0));
  fence->setShapeScaleAt(1, 2.0);
  fence->setShapeRotationAt(1, 0.0);
  fence->setComments(_T("Fenceline circle ----0-----0----0-----0----0-----0--"));
  AddAndClose(fence, 0x103e);
  return true;
}
