/*
 * Copies drawing variables between the kit database header and the QyDb system variable store, one
 * table row at a time. A row pairs a name, used on both sides, with a kind, and the kind chooses
 * the accessors, the narrowing and the translation of object ids. Each direction walks the table
 * in order and hands every row to one switch; ids pass through the two lookups at the end. A new
 * variable takes one row, while a new kind takes a case in both switches and, when it holds an id,
 * in both lookups.
 */
#include "dwgbridge/KvOptSysVar.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "dwgbridge/KvColorConvert.h"
#include "dwgbridge/KvOdText.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "platform/win/Debug.h"

namespace {

using Kind = KvOptSysVar::Kind;

// The transfer list, in its order. The QyDb name and the kit name are one.
const KvOptSysVar::Variable kVariables[] = {
#define V(name, kind) {name, Kind::kind},
    V("DIMAPOST", kText) V("DIMBLK", kBlockId)
        V("DIMBLK1", kBlockId)
            V("DIMBLK2", kBlockId) V("DIMLDRBLK", kBlockId) V("DIMPOST", kText) V("HYPERLINKBASE", kText) V("DWGCODEPAGE", kText) V("CELTYPE", kCurrentLinetype) V("CLAYER", kCurrentLayer) V("CMLSTYLE", kMlineStyleId) V("DIMTXSTY", kTextStyleId) V("DIMSTYLE", kDimStyleId) V("TEXTSTYLE", kCurrentTextStyle) V("DIMDSEP", kInt16) V("CECOLOR", kCurrentColor) V("DIMASO",
                                                                                                                                                                                                                                                                                                                                                                     kFlag) V("DIMASSOC", kInt16) V("DIMALT",
                                                                                                                                                                                                                                                                                                                                                                                                    kFlag) V("DIMALTD", kInt16) V("DIMALTTZ", kByte) V("DIMALTZ", kByte) V("DIMATFIT",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                           kInt16) V("DIMTMOVE",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                     kInt16) V("DIMLUNIT", kInt16) V("DIMFRAC", kInt16) V("DIMLIM",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                          kFlag) V("DIMSAH",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                   kFlag) V("DIMSD1", kFlag) V("DIMSD2", kFlag) V("DIMSHO",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                  kFlag) V("DIMSOXD", kFlag) V("DIMTAD", kInt16) V("DIMTIH",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                   kFlag) V("DIMTIX",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                            kFlag) V("DIMTOFL",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                     kFlag) V("DIMTOH", kFlag) V("DIMTOL", kFlag) V("DIMTOLJ",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                    kByte) V("DIMTZIN", kByte) V("DIMUPT",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 kFlag) V("DIMZIN",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                          kByte) V("DISPSILH",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                   kFlag) V("PELLIPSE",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                            kFlag) V("PROXYGRAPHICS",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                     kInt16) V("MIRRTEXT", kFlag) V("ORTHOMODE", kFlag) V("PDMODE", kInt16) V("PLIMCHECK",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                              kPaperLimitsCheck) V("PLINEGEN",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                   kFlag) V("PSLTSCALE", kFlag) V("QTEXTMODE", kFlag) V("REGENMODE", kFlag) V("SHADEDGE", kInt16) V("SHADEDIF", kInt16) V("SKPOLY",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                          kFlag) V("SPLFRAME", kFlag) V("SPLINESEGS", kInt16) V("SPLINETYPE", kInt16) V("SURFTAB1", kInt16) V("SURFTAB2", kInt16) V("SURFTYPE",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                    kInt16) V("SURFU",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                              kInt16) V("SURFV", kInt16) V("DIMTDEC", kInt16) V("ANGDIR",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                kFlag) V("ATTMODE", kInt16) V("AUNITS", kInt16) V("AUPREC", kInt16) V("CMLJUST", kInt16) V("DIMALTTD", kInt16) V("DIMALTU", kInt16) V("DIMAUNIT", kInt16) V("DIMCLRD", kColorIndex) V("DIMCLRE", kColorIndex) V("DIMCLRT", kColorIndex) V("DIMDEC", kInt16) V("FILLMODE", kFlag) V("ISOLINES",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                   kInt16) V("LIMCHECK", kFlag) V("LUNITS", kInt16) V("LUPREC", kUnitPrecision) V("MAXACTVP",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                  kInt16) V("TILEMODE",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                            kFlag) V("TEXTQLTY",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                     kInt16) V("TREEDEPTH",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                               kInt16) V("UNITMODE",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                         kInt16) V("USRTIMER", kFlag) V("WORLDVIEW",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                        kFlag) V("USERI1", kInt16) V("USERI2", kInt16) V("USERI3",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                         kInt16) V("USERI4", kInt16) V("USERI5", kInt16) V("MEASUREMENT", kInt32) V("DIMADEC",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                    kInt16) V("DIMAZIN", kInt16) V("CELWEIGHT",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                   kCurrentLineWeight) V("DIMLWD",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                         kInt32) V("DIMLWE",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                   kInt32) V("LWDISPLAY", kFlag) V("PSTYLEMODE",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                   kFlag) V("EXTNAMES",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                            kFlag) V("INSUNITS",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                     kInt32) V("DIMSE1", kFlag) V("DIMSE2", kFlag) V("HALOGAP", kInt16) V("INDEXCTL",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                          kInt16) V("XCLIPFRAME",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                    kInt16) V("XEDIT", kFlag) V("HIDETEXT", kFlag) V("TSTACKSIZE",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                     kInt16) V("TSTACKALIGN", kInt16) V("ANGBASE",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                        kReal) V("CHAMFERA", kReal) V("CELTSCALE",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                      kCurrentLinetypeScale) V("CHAMFERB",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                               kReal)
                V("CHAMFERC", kReal) V("CHAMFERD", kReal) V("CMLSCALE", kReal) V("DIMALTF", kReal) V("DIMASZ", kReal) V("DIMCEN", kReal) V(
                    "DIMDLE",
                    kReal) V("DIMDLI",
                             kReal) V("DIMEXE", kReal)
                    V("DIMEXO", kReal) V("DIMGAP", kReal) V("DIMLFAC", kReal) V("DIMRND", kReal) V("DIMSCALE", kReal) V("DIMTFAC", kReal) V(
                        "DIMTM",
                        kReal) V("DIMTP",
                                 kReal) V("DIMTSZ", kReal)
                        V("DIMTVP", kReal) V("DIMTXT", kReal) V("FACETRES", kReal) V("FILLETRAD", kReal) V("LTSCALE", kLinetypeScale) V("PDSIZE", kReal) V(
                            "PLINEWID",
                            kReal) V("SKETCHINC",
                                     kReal) V("TEXTSIZE", kReal)
                            V("THICKNESS", kReal) V("TRACEWID", kReal) V("USERR1", kReal) V(
                                "USERR2",
                                kReal) V("USERR3",
                                         kReal) V("USERR4", kReal)
                                V("USERR5", kReal) V("P_ELEVATION", kReal) V("ELEVATION", kReal) V("DIMALTRND", kReal) V(
                                    "PSVPSCALE",
                                    kReal) V("LIMMIN",
                                             kPoint2d) V("LIMMAX",
                                                         kPoint2d) V("P_LIMMIN",
                                                                     kPoint2d) V("P_LIMMAX", kPoint2d) V("EXTMIN",
                                                                                                         kPoint3d)
                                    V("EXTMAX", kPoint3d) V("INSBASE", kInsertionBase) V(
                                        "P_EXTMIN",
                                        kPoint3d) V("P_EXTMAX", kPoint3d)
                                        V("P_INSBASE", kPoint3d) V("P_UCSORG", kPoint3d) V(
                                            "P_UCSXDIR", kVector3d) V("P_UCSYDIR", kVector3d)
                                            V("UCSORG", kPoint3d) V("UCSXDIR", kVector3d) V(
                                                "UCSYDIR", kVector3d) V("ENDCAPS", kInt32)
                                                V("JOINSTYLE", kInt32) V("FINGERPRINTGUID", kText) V(
                                                    "VERSIONGUID",
                                                    kText) V("PUCSORGBACK",
                                                             kPoint3d) V("PUCSORGFRONT", kPoint3d)
                                                    V("PUCSORGLEFT", kPoint3d) V("PUCSORGRIGHT", kPoint3d) V("PUCSORGTOP", kPoint3d) V(
                                                        "UCSORGBACK",
                                                        kPoint3d) V("UCSORGBOTTOM", kPoint3d)
                                                        V("UCSORGFRONT", kPoint3d) V("UCSORGLEFT", kPoint3d) V("UCSORGRIGHT", kPoint3d) V(
                                                            "UCSORGTOP",
                                                            kPoint3d) V("CAMERADISPLAY", kFlag)
                                                            V("CAMERAHEIGHT", kReal) V("CSHADOW", kInt32) V("DIMARCSYM", kInt16) V(
                                                                "DIMFXL",
                                                                kReal) V("DIMFXLON", kFlag)
                                                                V("DIMJOGANG",
                                                                  kReal) V("DIMTFILL",
                                                                           kInt16) V("DIMTFILLCLR",
                                                                                     kColorIndex) V("DWFFRAME", kByte)
                                                                    V("LIGHTGLYPHDISPLAY", kByte) V(
                                                                        "LOFTANG1",
                                                                        kReal) V("LOFTANG2", kReal)
                                                                        V("LOFTMAG1", kReal) V(
                                                                            "LOFTMAG2",
                                                                            kReal) V("LOFTNORMALS",
                                                                                     kInt32) V("LOF"
                                                                                               "TPA"
                                                                                               "RA"
                                                                                               "M",
                                                                                               kInt32)
                                                                            V("LONGITUDE", kReal) V(
                                                                                "NORTHDIRECTION",
                                                                                kReal) V("SHADOWPLA"
                                                                                         "NELOCATIO"
                                                                                         "N",
                                                                                         kReal)
                                                                                V("SHOWHIST", kByte) V(
                                                                                    "SOLIDHIST",
                                                                                    kByte) V("STEPS"
                                                                                             "IZE",
                                                                                             kReal) V("STEPSPERSEC", kReal)
                                                                                    V("LATITUDE", kReal) V(
                                                                                        "PSOLHEIGH"
                                                                                        "T",
                                                                                        kReal) V("P"
                                                                                                 "S"
                                                                                                 "O"
                                                                                                 "L"
                                                                                                 "W"
                                                                                                 "I"
                                                                                                 "D"
                                                                                                 "T"
                                                                                                 "H",
                                                                                                 kReal)
                                                                                        V(
                                                                                            "TIMEZO"
                                                                                            "NE",
                                                                                            kInt32) V("DIMLTEX1",
                                                                                                      kLinetypeId)
                                                                                            V("DIML"
                                                                                              "TEX"
                                                                                              "2",
                                                                                              kLinetypeId) V("DIMLTYPE",
                                                                                                             kLinetypeId)
                                                                                                V("3DDWFPREC",
                                                                                                  kReal) V("OBSCUREDCOLOR",
                                                                                                           kInt16)
                                                                                                    V("OBSCUREDLTYPE",
                                                                                                      kInt16)
                                                                                                        V("PROJECTNAME",
                                                                                                          kText)
                                                                                                            V("DGNFRAME",
                                                                                                              kByte)
                                                                                                                V("WIPEOUTFRAME",
                                                                                                                  kInt16)
#undef V
};

// Widens a table name for the QyDb side and the debug output. The kit's header functions take the
// narrow name as it stands, so a row such as CLAYER is used in both forms. The result is a CString
// of its own, not a view of the table's text.
CString Name(const char* name) { return KvOdText::ToCString(OdString(name)); }

// The CString made here is a temporary that lives until the call has returned, which is long
// enough for the pointer the output function gets.
void DebugLine(const char* text) { OutputDebugString(Name(text)); }

}  // namespace

// Hands out the table itself, not a copy. It has static storage, so the pointer stays good as long
// as the program runs, there is nothing to free, and the rows cannot be changed through it. The
// rows stand in transfer order, from DIMAPOST to WIPEOUTFRAME, the same order both passes follow.
const KvOptSysVar::Variable* KvOptSysVar::variables(int& count) {
  // The size is worked out from the array, so a row added to or taken from the table needs no
  // change here. This works only where kVariables is visible as an array; on the returned pointer
  // sizeof would measure the pointer, which is why the count goes out beside it.
  count = static_cast<int>(sizeof kVariables / sizeof kVariables[0]);
  return kVariables;
}

// Reads every row from the kit header into the QyDb store. The result says that the pass ran to
// its end, not that each variable was set: a null id is skipped, a current layer without a
// counterpart is skipped, and what the setters return is not looked at.
bool KvOptSysVar::Od2Qy() {
  // Both pointers are used without a test in readOne, so this is the place that keeps a missing
  // one out. It comes before anything is changed, so false means the store was not touched.
  if (!m_converter || !m_variables) return false;
  // This object and the next must be named variables. As unnamed temporaries they would be gone at
  // the end of their own statements, and the loop would run without them.
  KvDabebaseSystemVariableNoFireEvent quiet(m_variables);
  // Destroyed before the one above it, as locals go in reverse order, and after the last row has
  // been set. Code added between the loop and the return still runs under both of them.
  KvDabebaseSystemVariableAutoCreateSysVar create(m_variables);
  // There is no guard per row here, unlike in Qy2Od: an exception out of readOne ends the pass and
  // goes on to the caller. The rows before it stay set, the ones after it are not read, and the
  // two objects above are still destroyed on the way out.
  for (const Variable& v : kVariables) readOne(v);
  return true;
}

// Writes every row from the QyDb store into the kit header. Unlike the reading pass it keeps going
// past a row that throws, so true is returned even when some variables were refused. The debug
// output is the one place where such a refusal shows.
bool KvOptSysVar::Qy2Od() {
  // False is given before the header has been touched. writeOne relies on this test, as it uses
  // both pointers directly.
  if (!m_converter || !m_variables) return false;
  for (const Variable& v : kVariables) {
    // Each variable its own guard: one refused value must not cost the ones after it.
    try {
      // One row makes at most one call that sets a header value, and it sets it under the row's
      // own name. A row that throws therefore leaves the values written by the rows before it as
      // they are.
      writeOne(v);
    } catch (...) {
      // The handler takes any type of exception and does not pass it on, so nothing about its
      // cause is kept. The row's name follows the fixed text, which is what tells a maintainer
      // which variable was refused.
      DebugLine("SetSysVar Error!");
      DebugLine(v.name);
    }
  }
  return true;
}

// Moves one variable from the kit header to the store. The header is asked by the narrow name, the
// value is brought into the form its kind calls for, and the store gets it under the widened name.
// The type of the argument selects the SetSysVar overload, so the casts and the constructed points
// below decide more than the value: changing one can send the variable to another overload.
void KvOptSysVar::readOne(const Variable& v) {
  OdDbDatabase* od = m_converter->odDatabase();
  KvDabebaseSystemVariable& qy = *m_variables;
  const CString name = Name(v.name);
  // There is no default, so a kind that is added without a case here is passed over in silence.
  // That also lets a compiler that checks switches over an enumeration point out the missing
  // label.
  switch (v.kind) {
    case Kind::kFlag:
      // Whatever the header holds is brought down to 0 or 1: 0 stays 0, while 1, 2 and -1 all
      // arrive as 1. The result is passed as a 32-bit integer and not as a bool, so flags take the
      // same overload as the other whole numbers.
      qy.SetSysVar(name, int32_t{od->getHeaderInt(v.name) != 0 ? 1 : 0}, true);
      break;
    case Kind::kInt16:
      // Keeps the low 16 bits as a signed number and then widens them again for the integer
      // overload. Values from -32768 to 32767 pass unchanged; beyond that they wrap, so 70000
      // arrives as 4464 and 65535 as -1.
      qy.SetSysVar(name, int32_t{static_cast<int16_t>(od->getHeaderInt(v.name))}, true);
      break;
    case Kind::kByte:
      // Keeps the low 8 bits as an unsigned number, so the store gets something from 0 to 255. 8
      // stays 8, 256 becomes 0 and -1 becomes 255, where the 16-bit case above would have left -1
      // as it is.
      qy.SetSysVar(name, int32_t{static_cast<uint8_t>(od->getHeaderInt(v.name))}, true);
      break;
    case Kind::kInt32:
      // No narrowing here, which is what sets this kind apart from the two above. A value of
      // 100000 arrives whole; under kInt16 it would arrive as -31072. A row should have this kind
      // when its values may need more than 16 bits.
      qy.SetSysVar(name, int32_t{od->getHeaderInt(v.name)}, true);
      break;
    // One case serves lengths, angles, scale factors and geographic values alike. Nothing is
    // converted between units, rounded or checked against a range: the double the header gives is
    // the double the store gets.
    case Kind::kReal:
      // Reals stay reals (DIMFXL and 3DDWFPREC among them): 2.75 is not 2.
      qy.SetSysVar(name, od->getHeaderReal(v.name));
      break;
    case Kind::kPoint2d: {
      // The kit gives header points with three coordinates, also for the drawing limits, which are
      // flat. The z is left out because the store keeps these as 2D points: (420, 297, 0) goes in
      // as (420, 297). LIMMIN, LIMMAX and their P_ counterparts are the rows that come here.
      const OdGePoint3d p = od->getHeaderPoint(v.name);
      qy.SetSysVar(name, QyGePoint2d(p.x, p.y), true);
      break;
    }
    // Directions share the case of the points because the kit hands out both through
    // getHeaderPoint and the store is given both as a 3D point. UCSXDIR with (1, 0, 0) is passed
    // as the point (1, 0, 0). The coordinates are copied one by one and not scaled to unit length.
    case Kind::kPoint3d:
    case Kind::kVector3d: {
      const OdGePoint3d p = od->getHeaderPoint(v.name);
      qy.SetSysVar(name, QyGePoint3d(p.x, p.y, p.z), true);
      break;
    }
    case Kind::kText:
      // The converted string is a temporary that lives until the end of this statement, so the
      // pointer is good for the length of the call. There is no test for an empty text: it is
      // handed on like any other, so that a text cleared in the header is not passed over here.
      qy.SetSysVar(name, static_cast<LPCTSTR>(KvOdText::ToCString(od->getHeaderText(v.name))));
      break;
    // Block, linetype, multiline style, text style and dimension style variables hold an id. An id
    // of the kit database means nothing in the QyDb database, so it cannot be copied like a number
    // and has to be exchanged for the id of the counterpart.
    case Kind::kBlockId:
    case Kind::kLinetypeId:
    case Kind::kMlineStyleId:
    case Kind::kTextStyleId:
    case Kind::kDimStyleId: {
      // A null id means that the header names no object for this variable, as DIMBLK may. It needs
      // no lookup, and the next line then makes no call at all, so whatever the store already
      // holds stays in force.
      const OdDbObjectId id = od->getHeaderId(v.name);
      // The kind goes along because it selects the converter's map to search: DIMBLK is looked for
      // among the blocks and DIMLTYPE among the linetypes. The result is handed on as the lookup
      // gives it; the current-object kinds below also test it first.
      if (!id.isNull()) qy.SetSysVar(name, findOd2Qy(v.kind, id));
      break;
    }
    // The current layer, linetype and text style are set through member functions of their own
    // instead of SetSysVar with a name. They have kinds apart from kLinetypeId and kTextStyleId
    // for that reason, though the lookups behind them are the same.
    case Kind::kCurrentLayer:
    case Kind::kCurrentLinetype:
    case Kind::kCurrentTextStyle: {
      const OdDbObjectId id = od->getHeaderId(v.name);
      // First of two ways to leave without a change: the header names nothing. The test spares the
      // lookup a null id, and the store's current object stays what it was.
      if (id.isNull()) break;
      const QyDbObjectId found = findOd2Qy(v.kind, id);
      // Second way out: the header names an object, but the lookup finds no counterpart for it. A
      // null id must not become the current layer, linetype or text style, so the one already in
      // force is kept. If a linetype was not carried over, for example, CELTYPE stays as it is in
      // the store.
      if (found.isNull()) break;
      // The text style is reached by elimination, as just three kinds lead into this block. A
      // fourth label added to the case needs a test of its own here, or its id would be set as the
      // current text style.
      if (v.kind == Kind::kCurrentLayer)
        qy.SetCurLayerId(found);
      else if (v.kind == Kind::kCurrentLinetype)
        qy.SetCurLineTypeId(found);
      else
        qy.SetCurTextStyleId(found);
      // Leaves the switch after exactly one of the three setters has run; the two breaks above it
      // leave with none of them run.
      break;
    }
    // CECOLOR is an integer in the header but a colour object in the store, so it cannot go
    // through one of the integer cases.
    case Kind::kCurrentColor: {
      OdCmColor color;
      // The integer is taken as a colour index. It is narrowed to 16 bits because that is how the
      // index is passed here; an index such as 7 or 256 fits and is unchanged.
      color.setColorIndex(static_cast<int16_t>(od->getHeaderInt(v.name)));
      // Building a kit colour first lets the index pass through the conversion function the bridge
      // has for colours, so the rules for turning one into a QyDb colour stay in that function and
      // are not repeated here.
      qy.SetCurColor(OdColorToQyColor(color));
      break;
    }
    // DIMCLRD, DIMCLRE, DIMCLRT and DIMTFILLCLR stay plain numbers on both sides: no colour object
    // is built, and an index of 3 goes in as the integer 3. The value is not narrowed either, so
    // the case does the same as kInt32, and writing puts the two under one case.
    case Kind::kColorIndex:
      qy.SetSysVar(name, int32_t{od->getHeaderInt(v.name)}, true);
      break;
    // PLIMCHECK is the one row of this kind. As its value is not kept on reading, writing takes it
    // from LIMCHECK: a drawing with PLIMCHECK 1 and LIMCHECK 0 that is read and written unchanged
    // gets 0 for both. The empty case is needed all the same, to show that the kind was
    // considered.
    case Kind::kPaperLimitsCheck:
      // The QyDb side has no paper-space limits check; its LIMCHECK is the model space's.
      break;
    // LUPREC is the one row of this kind, and on reading it is treated exactly like kInt16. The
    // limit to 0 to 7 is applied on writing, so a header value of 9 is held as 9 in the store
    // until then.
    case Kind::kUnitPrecision:
      qy.SetSysVar(name, int32_t{static_cast<int16_t>(od->getHeaderInt(v.name))}, true);
      break;
    // CELWEIGHT has a setter of its own in the store. The header's integer goes to it without
    // narrowing or a range test, and writing gets it back through the matching getter.
    case Kind::kCurrentLineWeight:
      qy.SetLineWeight(od->getHeaderInt(v.name));
      break;
    // CELTSCALE is a real like those of kReal, but the store has a member function for it. Giving
    // the row the kind kReal would send it through SetSysVar by name instead of through this
    // member.
    case Kind::kCurrentLinetypeScale:
      qy.setCeltscale(od->getHeaderReal(v.name));
      break;
    // LTSCALE is the scale of the whole drawing, next to the scale for new objects in the case
    // above. It too has its own member function, and since that function takes no name, this kind
    // fits no other variable.
    case Kind::kLinetypeScale:
      qy.SetLTSCALE(od->getHeaderReal(v.name));
      break;
    // The kind belongs to INSBASE alone, which is set through a member function. P_INSBASE, the
    // paper space base point, has no such function in use here and travels as an ordinary kPoint3d
    // under its name.
    case Kind::kInsertionBase: {
      const OdGePoint3d p = od->getHeaderPoint(v.name);
      // The kit point and the QyDb point are unrelated types, so the coordinates are carried over
      // one at a time. All three are kept: the base point (10, 20, 5) arrives with its height of
      // 5.
      qy.SetINSBASE(QyGePoint3d(p.x, p.y, p.z));
      break;
    }
  }
}

// Moves one variable from the store to the kit header. The store may not know a name, so most
// cases ask first and write only when they got an answer; the header then keeps the value it had.
// LUPREC and the variables with getters of their own are written without such a question. An
// exception from either side leaves through this function and is caught in Qy2Od, at the cost of
// this row alone.
void KvOptSysVar::writeOne(const Variable& v) {
  OdDbDatabase* od = m_converter->odDatabase();
  KvDabebaseSystemVariable& qy = *m_variables;
  const CString name = Name(v.name);
  // Mirrors the switch in readOne, but groups the kinds differently, because on this side the
  // integers differ by no more than a cast. As there, a kind without a case does nothing.
  switch (v.kind) {
    case Kind::kFlag: {
      int value = 0;
      // The value is brought down to 0 or 1 again, although reading did so already, since it may
      // have been set in the store by other code in the meantime: a stored 5 is written as 1. When
      // the store has no such variable, the header is left alone and the 0 above is not written.
      if (qy.GetSysVar(name, value)) od->setHeaderInt(v.name, value != 0 ? 1 : 0);
      break;
    }
    // Four integer kinds share one path: read once, narrow where the kind asks for it, write once.
    // Flags stay outside it because they are brought down to 0 or 1 and not cut to a number of
    // bits.
    case Kind::kInt16:
    case Kind::kByte:
    case Kind::kInt32:
    case Kind::kColorIndex: {
      int value = 0;
      // The variable is not in the store, so the header value is kept. Leaving here keeps the
      // starting 0, which is no real value, away from the write below.
      if (!qy.GetSysVar(name, value)) break;
      // The same cast as on reading, so both directions agree on the range. A value put into the
      // store as 40000 is written as -25536, while anything from -32768 to 32767 is written as it
      // is.
      if (v.kind == Kind::kInt16) value = static_cast<int16_t>(value);
      // Cuts to the range 0 to 255 like the reading side: 300 is written as 44. At most one of the
      // two tests applies, as a row has a single kind, so a value is never cut twice.
      if (v.kind == Kind::kByte) value = static_cast<uint8_t>(value);
      // kInt32 and kColorIndex come here with the value just as the store gave it. The header
      // function takes an int for all four kinds, so the narrowed value is widened again on the
      // way.
      od->setHeaderInt(v.name, value);
      break;
    }
    case Kind::kReal: {
      double value = 0.0;
      // The double is written as it was stored, without rounding or a range test. The local is
      // declared as a double because its type selects the GetSysVar overload; with an int here the
      // real would be asked for as a whole number.
      if (qy.GetSysVar(name, value)) od->setHeaderReal(v.name, value);
      break;
    }
    case Kind::kPoint2d: {
      QyGePoint2d value;
      // The kit takes header points with three coordinates, so the flat limits get a z of 0: (420,
      // 297) is written as (420, 297, 0). This gives back what the reading case left out as long
      // as the limits lie at height 0, as flat limits do.
      if (qy.GetSysVar(name, value)) od->setHeaderPoint(v.name, OdGePoint3d(value.x, value.y, 0));
      break;
    }
    // Points and directions are fetched as 3D points, the same form in which readOne stored them.
    // A vector type as the output argument would ask the store for something that was not put
    // there by this code.
    case Kind::kPoint3d:
    case Kind::kVector3d: {
      QyGePoint3d value;
      // An origin or direction the store does not hold leaves the header's own. This matters for
      // the axes in particular: the point declared above is not a usable axis direction, so it
      // must not be written when nothing was fetched.
      if (qy.GetSysVar(name, value))
        od->setHeaderPoint(v.name, OdGePoint3d(value.x, value.y, value.z));
      break;
    }
    case Kind::kText: {
      // The store gives a pointer and not a string of its own, so the text is converted at once in
      // the next line, before another call is made on the store, and the pointer is not kept.
      LPCTSTR text = qy.GetStringSysVar(name);
      // Null stands for no text to write, and the header then keeps its own. An empty string is a
      // different matter: its pointer is not null, so it is written and clears the header's text,
      // just as an empty text is handed over on reading.
      if (text) od->setHeaderText(v.name, KvOdText::FromCString(text));
      break;
    }
    // The way back for variables that hold an id. Two things can be missing, the value in the
    // store and its counterpart in the kit database, and each is tested on its own line.
    case Kind::kBlockId:
    case Kind::kLinetypeId:
    case Kind::kMlineStyleId:
    case Kind::kTextStyleId:
    case Kind::kDimStyleId: {
      QyDbObjectId value;
      // The null test is made only when the variable was found, thanks to the order of the two
      // conditions. In both cases the header stays as it was, so a variable that is unset in the
      // QyDb database does not clear the one in the kit header.
      if (!qy.GetSysVar(name, value) || value.isNull()) break;
      const OdDbObjectId found = findQy2Od(v.kind, value);
      // An object that was not written to the kit database has no counterpart. The header keeps
      // its earlier id then, rather than getting a null one, so that for DIMTXSTY, say, the text
      // style named before stays named.
      if (!found.isNull()) od->setHeaderId(v.name, found);
      break;
    }
    // These ids come from getters of the store, not from GetSysVar with a name, to match the
    // setters used on reading. From there on the path is that of the other ids, ending in the same
    // header function.
    case Kind::kCurrentLayer:
    case Kind::kCurrentLinetype:
    case Kind::kCurrentTextStyle: {
      // The last getter is chosen by elimination, as in readOne: whatever is neither the layer nor
      // the linetype is taken to be the text style. A kind added to this case has to be named in
      // the conditional as well.
      const QyDbObjectId current = v.kind == Kind::kCurrentLayer      ? qy.GetCurLayerId()
                                   : v.kind == Kind::kCurrentLinetype ? qy.GetCurLineTypeId()
                                                                      : qy.GetCurTextStyleId();
      // The store has no current object of this sort, so there is nothing to look up and the
      // header's choice stands.
      if (current.isNull()) break;
      const OdDbObjectId found = findQy2Od(v.kind, current);
      // The layer may exist in the QyDb database and still have no counterpart among the objects
      // written. Keeping the header's id then leaves the kit drawing with the current layer it
      // already had, and the same goes for the linetype and the text style.
      if (!found.isNull()) od->setHeaderId(v.name, found);
      break;
    }
    case Kind::kCurrentColor:
      // The header variable is an integer, so of the colour just the index is carried. The colour
      // is converted to a kit colour first and the index asked of that, which keeps the rules for
      // matching colours in the conversion function. No question is asked beforehand, so the
      // current colour is written every time.
      od->setHeaderInt(v.name, QyColorToOdColor(qy.GetCurColor()).colorIndex());
      break;
    // The one case that reads a variable under another name than it writes: the question goes to
    // LIMCHECK, the answer to the row's own name, PLIMCHECK.
    case Kind::kPaperLimitsCheck: {
      // The paper-space check follows the one check the QyDb side keeps.
      int value = 0;
      // One stored value thus feeds two header variables. With a stored LIMCHECK of 1, PLIMCHECK
      // gets 1 here and LIMCHECK gets 1 from its own row, which has the kind kFlag. When the store
      // has no LIMCHECK, the header's PLIMCHECK is kept.
      if (qy.GetSysVar(_T("LIMCHECK"), value)) od->setHeaderInt(v.name, value != 0 ? 1 : 0);
      break;
    }
    // LUPREC is kept to the range 0 to 7 on its way out. A value outside it is replaced by 1 and
    // not moved to the nearest end, so 8 is written as 1 and not as 7.
    case Kind::kUnitPrecision: {
      // Starts at 1 and not at 0 because the write below does not depend on the question: when the
      // store gives no value, the starting one is what goes to the header.
      int value = 1;
      // The cast to unsigned lets one comparison catch both ends of the range, as a negative
      // number turns into a very large one: -1 becomes 4294967295 and is replaced, while 0 and 7
      // pass. The order matters too, since the range is looked at only after a value has been
      // fetched.
      if (qy.GetSysVar(name, value) && static_cast<unsigned>(value) > 7u) value = 1;
      // Written in any case, unlike the other integers, so the header always ends up with a
      // precision between 0 and 7 whatever it held before.
      od->setHeaderInt(v.name, value);
      break;
    }
    // The getter gives a value directly and has no way here to say that there is none, so the line
    // weight is written without a test. The number goes over as it is, with no cast, the same as
    // on reading.
    case Kind::kCurrentLineWeight:
      od->setHeaderInt(v.name, qy.GetLineWeight());
      break;
    // Read through the member function that pairs with the setter used in readOne. It returns the
    // scale itself and no success flag, so the header value is replaced each time.
    case Kind::kCurrentLinetypeScale:
      od->setHeaderReal(v.name, qy.celtscale());
      break;
    // As with CELTSCALE, the getter belongs to the setter on the reading side. The two directions
    // have to use the same pair: storing through the member and fetching by name would rest on
    // both reaching the same value.
    case Kind::kLinetypeScale:
      od->setHeaderReal(v.name, qy.GetLTSCALE());
      break;
    // The model space base point, fetched as a whole through its getter and written without a
    // condition. P_INSBASE is not affected, as its row is handled by the 3D point case above.
    case Kind::kInsertionBase: {
      const QyGePoint3d p = qy.GetINSBASE();
      // All three coordinates go back, so the example base point (10, 20, 5) returns to the header
      // unchanged.
      od->setHeaderPoint(v.name, OdGePoint3d(p.x, p.y, p.z));
      break;
    }
  }
}

// Exchanges a kit id for the QyDb id of its counterpart. The kind says which of the converter's
// lookups to ask, so the object need not be opened to find out what it is. There is no null test
// here, as readOne has made it before the call. A null result stands for no counterpart, and the
// caller decides what to do then.
QyDbObjectId KvOptSysVar::findOd2Qy(Kind kind, const OdDbObjectId& id) const {
  switch (kind) {
    case Kind::kBlockId:
      return m_converter->findBlockOd2Qy(id);
    // DIMLTYPE, DIMLTEX1 and DIMLTEX2 hold linetypes just as CELTYPE does, so both kinds search
    // the same map. They differ only in how the result is stored.
    case Kind::kLinetypeId:
    case Kind::kCurrentLinetype:
      return m_converter->findLinetypeOd2Qy(id);
    // A current layer is the one use of a layer id among the rows, so there is no second kind
    // beside it, as there is for linetypes and text styles.
    case Kind::kCurrentLayer:
      return m_converter->findLayerOd2Qy(id);
    // Serves CMLSTYLE, the multiline style variable, whose id is then set by name like a block's.
    case Kind::kMlineStyleId:
      return m_converter->findMlineStyleOd2Qy(id);
    // Serves DIMSTYLE. On this side the converter answers for dimension styles itself; the way
    // back takes a different route, so the two functions do not match line for line.
    case Kind::kDimStyleId:
      return m_converter->findDimStyleOd2Qy(id);
    // Meant for the two text style kinds, kTextStyleId and kCurrentTextStyle, which are the ones
    // that get here from readOne. Every kind not named above lands here too, so a new kind that
    // holds an id needs its own label, or its id would be searched for among the text styles.
    default:
      return m_converter->findTextStyleOd2Qy(id);
  }
}

// The reverse exchange, from a QyDb id to the kit id of its counterpart, with the same sorting of
// kinds. writeOne rules out null ids before the call and tests the result afterwards. A kind added
// to findOd2Qy has to be added here as well, or the variable would be read correctly but looked up
// as a text style on writing.
OdDbObjectId KvOptSysVar::findQy2Od(Kind kind, const QyDbObjectId& id) const {
  switch (kind) {
    case Kind::kBlockId:
      return m_converter->findBlockQy2Od(id);
    // Both linetype kinds again share one map, so CELTYPE and DIMLTYPE get the same kit linetype
    // when they name the same QyDb linetype.
    case Kind::kLinetypeId:
    case Kind::kCurrentLinetype:
      return m_converter->findLinetypeQy2Od(id);
    case Kind::kCurrentLayer:
      return m_converter->findLayerQy2Od(id);
    case Kind::kMlineStyleId:
      return m_converter->findMlineStyleQy2Od(id);
    // The one lookup that does not go to the converter directly: it asks the object that dimStyles
    // returns, where the reading side has a function on the converter for it.
    case Kind::kDimStyleId:
      return m_converter->dimStyles().findQy2Od(id);
    // Takes the text style kinds, and with them any kind without a label above, as in the function
    // before. Having a default also means that every path returns a value.
    default:
      return m_converter->findTextStyleQy2Od(id);
  }
}
