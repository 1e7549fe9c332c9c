/*
 * Copies drawing settings one at a time between the kit header and the QyDb variables table,
 * driven by a constant list of names and kinds. Both public walks go through that list and hand
 * each entry to a switch, one for reading and one for writing, where the kind picks the
 * conversion: narrowing for integers, a map lookup for ids, a dedicated accessor for the current
 * properties. Where a value or its counterpart is missing, the target mostly keeps what it had.
 * The walks treat errors differently: reading lets a kit error out, writing catches it per
 * variable.
 */
#include "dwgbridge/tables/KvOptSysVar.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbDictionary.h"
#include "dwgbridge/sdk/OdDbLayout.h"
#include "dwgbridge/sdk/OdDbSymbolTables.h"
#include "dwgbridge/sdk/OdDbWipeoutVariables.h"
#include "dwgbridge/values/KvColorConvert.h"
#include "dwgbridge/values/KvLayoutName.h"
#include "dwgbridge/values/KvOdText.h"
#include "geometry/kit/OdResultOf.h"
#include "platform/win/Debug.h"

namespace {

using Kind = KvOptSysVar::Kind;

// The first file version that keeps WIPEOUTFRAME in the wipeout variables object.
constexpr int kWipeoutObjectVersion = 31;

// The transfer list, in its order. The QyDb name and the kit name are one.
const KvOptSysVar::Variable kVariables[] = {
    {"DIMAPOST", Kind::kText},
    {"DIMBLK", Kind::kBlockId},
    {"DIMBLK1", Kind::kBlockId},
    {"DIMBLK2", Kind::kBlockId},
    {"DIMLDRBLK", Kind::kBlockId},
    {"DIMPOST", Kind::kText},
    {"HYPERLINKBASE", Kind::kText},
    {"DWGCODEPAGE", Kind::kText},
    {"CELTYPE", Kind::kCurrentLinetype},
    {"CLAYER", Kind::kCurrentLayer},
    {"CMLSTYLE", Kind::kMlineStyleId},
    {"DIMTXSTY", Kind::kTextStyleId},
    {"DIMSTYLE", Kind::kDimStyleId},
    {"TEXTSTYLE", Kind::kCurrentTextStyle},
    {"DIMDSEP", Kind::kInt16},
    {"CECOLOR", Kind::kCurrentColor},
    {"DIMASO", Kind::kFlag},
    {"DIMASSOC", Kind::kInt16},
    {"DIMALT", Kind::kFlag},
    {"DIMALTD", Kind::kInt16},
    {"DIMALTTZ", Kind::kByte},
    {"DIMALTZ", Kind::kByte},
    {"DIMATFIT", Kind::kInt16},
    {"DIMTMOVE", Kind::kInt16},
    {"DIMLUNIT", Kind::kInt16},
    {"DIMFRAC", Kind::kInt16},
    {"DIMLIM", Kind::kFlag},
    {"DIMSAH", Kind::kFlag},
    {"DIMSD1", Kind::kFlag},
    {"DIMSD2", Kind::kFlag},
    {"DIMSHO", Kind::kFlag},
    {"DIMSOXD", Kind::kFlag},
    {"DIMTAD", Kind::kInt16},
    {"DIMTIH", Kind::kFlag},
    {"DIMTIX", Kind::kFlag},
    {"DIMTOFL", Kind::kFlag},
    {"DIMTOH", Kind::kFlag},
    {"DIMTOL", Kind::kFlag},
    {"DIMTOLJ", Kind::kByte},
    {"DIMTZIN", Kind::kByte},
    {"DIMUPT", Kind::kFlag},
    {"DIMZIN", Kind::kByte},
    {"DISPSILH", Kind::kFlag},
    {"PELLIPSE", Kind::kFlag},
    {"PROXYGRAPHICS", Kind::kInt16},
    {"MIRRTEXT", Kind::kFlag},
    {"ORTHOMODE", Kind::kFlag},
    {"PDMODE", Kind::kInt16},
    {"PLIMCHECK", Kind::kPaperLimitsCheck},
    {"PLINEGEN", Kind::kFlag},
    {"PSLTSCALE", Kind::kFlag},
    {"QTEXTMODE", Kind::kFlag},
    {"REGENMODE", Kind::kFlag},
    {"SHADEDGE", Kind::kInt16},
    {"SHADEDIF", Kind::kInt16},
    {"SKPOLY", Kind::kFlag},
    {"SPLFRAME", Kind::kFlag},
    {"SPLINESEGS", Kind::kInt16},
    {"SPLINETYPE", Kind::kInt16},
    {"SURFTAB1", Kind::kInt16},
    {"SURFTAB2", Kind::kInt16},
    {"SURFTYPE", Kind::kInt16},
    {"SURFU", Kind::kInt16},
    {"SURFV", Kind::kInt16},
    {"DIMTDEC", Kind::kInt16},
    {"ANGDIR", Kind::kFlag},
    {"ATTMODE", Kind::kInt16},
    {"AUNITS", Kind::kInt16},
    {"AUPREC", Kind::kInt16},
    {"CMLJUST", Kind::kInt16},
    {"DIMALTTD", Kind::kInt16},
    {"DIMALTU", Kind::kInt16},
    {"DIMAUNIT", Kind::kInt16},
    {"DIMCLRD", Kind::kColorIndex},
    {"DIMCLRE", Kind::kColorIndex},
    {"DIMCLRT", Kind::kColorIndex},
    {"DIMDEC", Kind::kInt16},
    {"FILLMODE", Kind::kFlag},
    {"ISOLINES", Kind::kInt16},
    {"LIMCHECK", Kind::kFlag},
    {"LUNITS", Kind::kInt16},
    {"LUPREC", Kind::kUnitPrecision},
    {"MAXACTVP", Kind::kInt16},
    {"TILEMODE", Kind::kFlag},
    {"TEXTQLTY", Kind::kInt16},
    {"TREEDEPTH", Kind::kInt16},
    {"UNITMODE", Kind::kInt16},
    {"USRTIMER", Kind::kFlag},
    {"WORLDVIEW", Kind::kFlag},
    {"USERI1", Kind::kInt16},
    {"USERI2", Kind::kInt16},
    {"USERI3", Kind::kInt16},
    {"USERI4", Kind::kInt16},
    {"USERI5", Kind::kInt16},
    {"MEASUREMENT", Kind::kInt32},
    {"DIMADEC", Kind::kInt16},
    {"DIMAZIN", Kind::kInt16},
    {"CELWEIGHT", Kind::kCurrentLineWeight},
    {"DIMLWD", Kind::kInt32},
    {"DIMLWE", Kind::kInt32},
    {"LWDISPLAY", Kind::kFlag},
    {"PSTYLEMODE", Kind::kFlag},
    {"EXTNAMES", Kind::kFlag},
    {"INSUNITS", Kind::kInt32},
    {"DIMSE1", Kind::kFlag},
    {"DIMSE2", Kind::kFlag},
    {"HALOGAP", Kind::kInt16},
    {"INDEXCTL", Kind::kInt16},
    {"XCLIPFRAME", Kind::kInt16},
    {"XEDIT", Kind::kFlag},
    {"HIDETEXT", Kind::kFlag},
    {"TSTACKSIZE", Kind::kInt16},
    {"TSTACKALIGN", Kind::kInt16},
    {"ANGBASE", Kind::kReal},
    {"CHAMFERA", Kind::kReal},
    {"CELTSCALE", Kind::kCurrentLinetypeScale},
    {"CHAMFERB", Kind::kReal},
    {"CHAMFERC", Kind::kReal},
    {"CHAMFERD", Kind::kReal},
    {"CMLSCALE", Kind::kReal},
    {"DIMALTF", Kind::kReal},
    {"DIMASZ", Kind::kReal},
    {"DIMCEN", Kind::kReal},
    {"DIMDLE", Kind::kReal},
    {"DIMDLI", Kind::kReal},
    {"DIMEXE", Kind::kReal},
    {"DIMEXO", Kind::kReal},
    {"DIMGAP", Kind::kReal},
    {"DIMLFAC", Kind::kReal},
    {"DIMRND", Kind::kReal},
    {"DIMSCALE", Kind::kReal},
    {"DIMTFAC", Kind::kReal},
    {"DIMTM", Kind::kReal},
    {"DIMTP", Kind::kReal},
    {"DIMTSZ", Kind::kReal},
    {"DIMTVP", Kind::kReal},
    {"DIMTXT", Kind::kReal},
    {"FACETRES", Kind::kReal},
    {"FILLETRAD", Kind::kReal},
    {"LTSCALE", Kind::kLinetypeScale},
    {"PDSIZE", Kind::kReal},
    {"PLINEWID", Kind::kReal},
    {"SKETCHINC", Kind::kReal},
    {"TEXTSIZE", Kind::kReal},
    {"THICKNESS", Kind::kReal},
    {"TRACEWID", Kind::kReal},
    {"USERR1", Kind::kReal},
    {"USERR2", Kind::kReal},
    {"USERR3", Kind::kReal},
    {"USERR4", Kind::kReal},
    {"USERR5", Kind::kReal},
    {"P_ELEVATION", Kind::kReal},
    {"ELEVATION", Kind::kReal},
    {"DIMALTRND", Kind::kReal},
    {"PSVPSCALE", Kind::kReal},
    {"LIMMIN", Kind::kPoint2d},
    {"LIMMAX", Kind::kPoint2d},
    {"P_LIMMIN", Kind::kPoint2d},
    {"P_LIMMAX", Kind::kPoint2d},
    {"EXTMIN", Kind::kPoint3d},
    {"EXTMAX", Kind::kPoint3d},
    {"INSBASE", Kind::kInsertionBase},
    {"P_EXTMIN", Kind::kPoint3d},
    {"P_EXTMAX", Kind::kPoint3d},
    {"P_INSBASE", Kind::kPoint3d},
    {"P_UCSORG", Kind::kPoint3d},
    {"P_UCSXDIR", Kind::kVector3d},
    {"P_UCSYDIR", Kind::kVector3d},
    {"UCSORG", Kind::kPoint3d},
    {"UCSXDIR", Kind::kVector3d},
    {"UCSYDIR", Kind::kVector3d},
    {"ENDCAPS", Kind::kInt32},
    {"JOINSTYLE", Kind::kInt32},
    {"FINGERPRINTGUID", Kind::kText},
    {"VERSIONGUID", Kind::kText},
    {"PUCSORGBACK", Kind::kPoint3d},
    {"PUCSORGFRONT", Kind::kPoint3d},
    {"PUCSORGLEFT", Kind::kPoint3d},
    {"PUCSORGRIGHT", Kind::kPoint3d},
    {"PUCSORGTOP", Kind::kPoint3d},
    {"UCSORGBACK", Kind::kPoint3d},
    {"UCSORGBOTTOM", Kind::kPoint3d},
    {"UCSORGFRONT", Kind::kPoint3d},
    {"UCSORGLEFT", Kind::kPoint3d},
    {"UCSORGRIGHT", Kind::kPoint3d},
    {"UCSORGTOP", Kind::kPoint3d},
    {"CAMERADISPLAY", Kind::kFlag},
    {"CAMERAHEIGHT", Kind::kReal},
    {"CSHADOW", Kind::kInt32},
    {"DIMARCSYM", Kind::kInt16},
    {"DIMFXL", Kind::kReal},
    {"DIMFXLON", Kind::kFlag},
    {"DIMJOGANG", Kind::kReal},
    {"DIMTFILL", Kind::kInt16},
    {"DIMTFILLCLR", Kind::kColorIndex},
    {"DWFFRAME", Kind::kByte},
    {"LIGHTGLYPHDISPLAY", Kind::kByte},
    {"LOFTANG1", Kind::kReal},
    {"LOFTANG2", Kind::kReal},
    {"LOFTMAG1", Kind::kReal},
    {"LOFTMAG2", Kind::kReal},
    {"LOFTNORMALS", Kind::kInt32},
    {"LOFTPARAM", Kind::kInt32},
    {"LONGITUDE", Kind::kReal},
    {"NORTHDIRECTION", Kind::kReal},
    {"SHADOWPLANELOCATION", Kind::kReal},
    {"SHOWHIST", Kind::kByte},
    {"SOLIDHIST", Kind::kByte},
    {"STEPSIZE", Kind::kReal},
    {"STEPSPERSEC", Kind::kReal},
    {"LATITUDE", Kind::kReal},
    {"PSOLHEIGHT", Kind::kReal},
    {"PSOLWIDTH", Kind::kReal},
    {"TIMEZONE", Kind::kInt32},
    {"DIMLTEX1", Kind::kLinetypeId},
    {"DIMLTEX2", Kind::kLinetypeId},
    {"DIMLTYPE", Kind::kLinetypeId},
    {"3DDWFPREC", Kind::kReal},
    {"OBSCUREDCOLOR", Kind::kInt16},
    {"OBSCUREDLTYPE", Kind::kInt16},
    {"PROJECTNAME", Kind::kText},
    {"DGNFRAME", Kind::kByte},
    {"CTAB", Kind::kCurrentLayout},
    {"WIPEOUTFRAME", Kind::kWipeoutFrame},
};

// The list holds plain char names because the kit calls take them as they are; the QyDb calls need
// a CString, which is built here by way of OdString.
CString Name(const char* name) { return KvOdText::ToCString(OdString(name)); }

void DebugLine(const char* text) { OutputDebugString(Name(text)); }

}  // namespace

// The count comes from the array itself, so a new list entry needs no second change here. The
// pointer refers to a constant of static lifetime and is not the caller's to free.
const KvOptSysVar::Variable* KvOptSysVar::variables(int& count) {
  count = static_cast<int>(sizeof kVariables / sizeof kVariables[0]);
  return kVariables;
}

// Returns false before anything is touched when the converter or the variables table is null.
// There is no guard around the single variable, so an exception from readOne ends the walk, and
// the variables set before it keep their new values.
bool KvOptSysVar::Od2Qy() {
  if (!m_converter || !m_variables) return false;
  // Both helpers are named locals on purpose: their effect has to span the whole loop, and their
  // destructors end it on a normal return as well as when an exception passes through. An unnamed
  // temporary would be gone before the first variable.
  KvDabebaseSystemVariableNoFireEvent quiet(m_variables);
  KvDabebaseSystemVariableAutoCreateSysVar create(m_variables);
  for (const Variable& v : kVariables) readOne(v);
  return true;
}

// The return value tells only whether the walk could start. It is true even when the kit refused
// some of the variables, which show up in the debugger output alone.
bool KvOptSysVar::Qy2Od() {
  if (!m_converter || !m_variables) return false;
  for (const Variable& v : kVariables) {
    // Each variable its own guard: one refused value must not cost the ones after it.
    if (OdResultOf([&] { writeOne(v); }) != eOk) {
      DebugLine("SetSysVar Error!");
      DebugLine(v.name);
    }
  }
  return true;
}

// Takes one kit value into the QyDb table. The switch has no default, so a new Kind does nothing
// here until it gets a case, and it needs one in writeOne as well to travel both ways.
void KvOptSysVar::readOne(const Variable& v) {
  OdDbDatabase* od = m_converter->odDatabase();
  KvDabebaseSystemVariable& qy = *m_variables;
  const CString name = Name(v.name);
  switch (v.kind) {
    case Kind::kFlag:
      // A nonzero header value of whatever size is stored as 1: both 1 and -1 give 1, and only 0
      // gives 0. The int32_t braces fix the argument type, so the integer form of SetSysVar is the
      // one called.
      qy.SetSysVar(name, int32_t{od->getHeaderInt(v.name) != 0 ? 1 : 0}, true);
      break;
    case Kind::kInt16:
      // Keeps the low 16 bits with their sign: 65535 arrives as -1, and 70000 as 4464 (70000 -
      // 65536). Small negative settings pass unchanged.
      qy.SetSysVar(name, int32_t{static_cast<int16_t>(od->getHeaderInt(v.name))}, true);
      break;
    case Kind::kByte:
      // Keeps the low 8 bits without a sign, so the result lies between 0 and 255: -1 becomes 255
      // and 300 becomes 44.
      qy.SetSysVar(name, int32_t{static_cast<uint8_t>(od->getHeaderInt(v.name))}, true);
      break;
    case Kind::kInt32:
      qy.SetSysVar(name, int32_t{od->getHeaderInt(v.name)}, true);
      break;
    case Kind::kReal:
      // Reals stay reals (DIMFXL and 3DDWFPREC among them): 2.75 is not 2.
      qy.SetSysVar(name, od->getHeaderReal(v.name));
      break;
    case Kind::kPoint2d: {
      // The kit hands out 2D limits as a 3D point; z is dropped here and written back as 0 by
      // writeOne.
      const OdGePoint3d p = od->getHeaderPoint(v.name);
      qy.SetSysVar(name, QyGePoint2d(p.x, p.y), true);
      break;
    }
    case Kind::kPoint3d:
    case Kind::kVector3d: {
      // Direction vectors take the same route as points: the three coordinates are copied as they
      // are, with no normalizing.
      const OdGePoint3d p = od->getHeaderPoint(v.name);
      qy.SetSysVar(name, QyGePoint3d(p.x, p.y, p.z), true);
      break;
    }
    case Kind::kText:
      // The converted CString is a temporary that lives until the end of this statement, so the
      // pointer is valid during the call but must not be kept in a variable for later use.
      qy.SetSysVar(name, static_cast<LPCTSTR>(KvOdText::ToCString(od->getHeaderText(v.name))));
      break;
    case Kind::kBlockId:
    case Kind::kLinetypeId:
    case Kind::kMlineStyleId:
    case Kind::kTextStyleId:
    case Kind::kDimStyleId: {
      const OdDbObjectId id = od->getHeaderId(v.name);
      // Only a null kit id is skipped. The result of the map lookup is passed on untested, unlike
      // the current layer, linetype and text style below, which are set only when a counterpart
      // was found.
      if (!id.isNull()) qy.SetSysVar(name, findOd2Qy(v.kind, id));
      break;
    }
    case Kind::kCurrentLayer:
    case Kind::kCurrentLinetype:
    case Kind::kCurrentTextStyle: {
      const OdDbObjectId id = od->getHeaderId(v.name);
      if (id.isNull()) break;
      const QyDbObjectId found = findOd2Qy(v.kind, id);
      // The current layer, linetype or text style must name a real record, so without a
      // counterpart the QyDb table keeps the one it has.
      if (found.isNull()) break;
      if (v.kind == Kind::kCurrentLayer)
        qy.SetCurLayerId(found);
      else if (v.kind == Kind::kCurrentLinetype)
        qy.SetCurLineTypeId(found);
      else
        qy.SetCurTextStyleId(found);
      break;
    }
    case Kind::kCurrentColor: {
      OdCmColor color;
      // The header value is a colour index, not a packed colour. It goes through OdCmColor so that
      // the shared colour conversion builds the QyDb colour.
      color.setColorIndex(static_cast<int16_t>(od->getHeaderInt(v.name)));
      qy.SetCurColor(OdColorToQyColor(color));
      break;
    }
    case Kind::kColorIndex:
      qy.SetSysVar(name, int32_t{od->getHeaderInt(v.name)}, true);
      break;
    case Kind::kPaperLimitsCheck:
      // The QyDb side has no paper-space limits check; its LIMCHECK is the model space's.
      break;
    case Kind::kUnitPrecision:
      // Reading narrows to 16 bits but does not test the range; the limit of 0 to 7 is applied
      // only in writeOne.
      qy.SetSysVar(name, int32_t{static_cast<int16_t>(od->getHeaderInt(v.name))}, true);
      break;
    case Kind::kCurrentLineWeight:
      qy.SetLineWeight(od->getHeaderInt(v.name));
      break;
    case Kind::kCurrentLinetypeScale:
      qy.setCeltscale(od->getHeaderReal(v.name));
      break;
    case Kind::kLinetypeScale:
      qy.SetLTSCALE(od->getHeaderReal(v.name));
      break;
    case Kind::kInsertionBase: {
      // Only the model space INSBASE has its own setter. P_INSBASE is listed as a plain 3D point
      // and is set by its name.
      const OdGePoint3d p = od->getHeaderPoint(v.name);
      qy.SetINSBASE(QyGePoint3d(p.x, p.y, p.z));
      break;
    }
    case Kind::kWipeoutFrame: {
      // Files from version 31 on keep the frame in the wipeout variables object.
      int value = od->getHeaderInt(v.name);
      if (od->originalFileVersion() >= kWipeoutObjectVersion) {
        OdDbObjectPtr object = OdDbWipeoutVariables::find(od).openObject();
        // When the object is missing or of another class, the cast gives null and the header value
        // read above stands. A file of version 30 never gets here and uses the header value
        // directly.
        if (auto* vars = OdDbWipeoutVariables::cast(object.get())) value = vars->showFrame();
      }
      qy.SetSysVar(name, int32_t{static_cast<int16_t>(value)}, true);
      break;
    }
    case Kind::kCurrentLayout: {
      // The layout that owns the active layout block; nothing when it cannot be opened.
      OdDbObjectPtr block = od->getActiveLayoutBTRId().openObject();
      auto* record = OdDbBlockTableRecord::cast(block.get());
      // Each step from block to layout may come up empty, and then CTAB on the QyDb side is left
      // untouched.
      if (!record) break;
      OdDbObjectPtr object = record->getLayoutId().openObject();
      auto* layout = OdDbLayout::cast(object.get());
      if (!layout) break;
      // The QyDb side receives the name as TranslateLayoutName returns it, which may differ from
      // the kit's own spelling.
      const CString layoutName = TranslateLayoutName(KvOdText::ToCString(layout->getLayoutName()));
      qy.SetSysVar(name, static_cast<LPCTSTR>(layoutName));
      break;
    }
  }
}

// Takes one QyDb value into the kit header. Most cases ask for the value first and write only when
// there is one, so a missing variable does not overwrite the kit's setting with a zero. Exceptions
// from the kit setters are left to the guard in Qy2Od, except for the layout case, which handles
// its own.
void KvOptSysVar::writeOne(const Variable& v) {
  OdDbDatabase* od = m_converter->odDatabase();
  KvDabebaseSystemVariable& qy = *m_variables;
  const CString name = Name(v.name);
  switch (v.kind) {
    case Kind::kFlag: {
      int value = 0;
      if (qy.GetSysVar(name, value)) od->setHeaderInt(v.name, value != 0 ? 1 : 0);
      break;
    }
    case Kind::kInt16:
    case Kind::kByte:
    case Kind::kInt32:
    case Kind::kColorIndex: {
      int value = 0;
      if (!qy.GetSysVar(name, value)) break;
      // The same narrowing as on reading, so a value comes out equal whichever way it travels:
      // 70000 is written as 4464 for a 16-bit kind. The 32-bit and colour index kinds keep the
      // whole integer.
      if (v.kind == Kind::kInt16) value = static_cast<int16_t>(value);
      if (v.kind == Kind::kByte) value = static_cast<uint8_t>(value);
      od->setHeaderInt(v.name, value);
      break;
    }
    case Kind::kReal: {
      double value = 0.0;
      if (qy.GetSysVar(name, value)) od->setHeaderReal(v.name, value);
      break;
    }
    case Kind::kPoint2d: {
      QyGePoint2d value;
      if (qy.GetSysVar(name, value)) od->setHeaderPoint(v.name, OdGePoint3d(value.x, value.y, 0));
      break;
    }
    case Kind::kPoint3d:
    case Kind::kVector3d: {
      QyGePoint3d value;
      if (qy.GetSysVar(name, value))
        od->setHeaderPoint(v.name, OdGePoint3d(value.x, value.y, value.z));
      break;
    }
    case Kind::kText: {
      LPCTSTR text = qy.GetStringSysVar(name);
      // A null pointer means there is no text to write, and the kit keeps its own.
      if (text) od->setHeaderText(v.name, KvOdText::FromCString(text));
      break;
    }
    case Kind::kBlockId:
    case Kind::kLinetypeId:
    case Kind::kMlineStyleId:
    case Kind::kTextStyleId:
    case Kind::kDimStyleId: {
      QyDbObjectId value;
      // Here a null id counts as no value: the kit's reference is not cleared by it. The same
      // holds two lines further on for an id that the maps do not know.
      if (!qy.GetSysVar(name, value) || value.isNull()) break;
      const OdDbObjectId found = findQy2Od(v.kind, value);
      if (!found.isNull()) od->setHeaderId(v.name, found);
      break;
    }
    case Kind::kCurrentLayer:
    case Kind::kCurrentLinetype:
    case Kind::kCurrentTextStyle: {
      // These three have no lookup by name; the variables table returns each through its own
      // getter. The last branch serves the text style, the only kind left under these case labels.
      const QyDbObjectId current = v.kind == Kind::kCurrentLayer      ? qy.GetCurLayerId()
                                   : v.kind == Kind::kCurrentLinetype ? qy.GetCurLineTypeId()
                                                                      : qy.GetCurTextStyleId();
      if (current.isNull()) break;
      const OdDbObjectId found = findQy2Od(v.kind, current);
      if (!found.isNull()) od->setHeaderId(v.name, found);
      break;
    }
    case Kind::kCurrentColor:
      // The header takes just an index, so whatever else the QyDb colour carries ends at
      // colorIndex().
      od->setHeaderInt(v.name, QyColorToOdColor(qy.GetCurColor()).colorIndex());
      break;
    case Kind::kPaperLimitsCheck: {
      // The paper-space check follows the one check the QyDb side keeps.
      int value = 0;
      // The value is read under another name than it is written to. With LIMCHECK at 1, the list's
      // LIMCHECK entry sets the kit's LIMCHECK to 1 and this case sets PLIMCHECK to 1.
      if (qy.GetSysVar(_T("LIMCHECK"), value)) od->setHeaderInt(v.name, value != 0 ? 1 : 0);
      break;
    }
    case Kind::kUnitPrecision: {
      int value = 1;
      // The unsigned cast tests both ends at once: -1 turns into a huge number and fails like 8
      // does, and both become 1, while 0 to 7 pass. A missing variable skips the test and leaves
      // the starting value of 1, so this case always writes.
      if (qy.GetSysVar(name, value) && static_cast<unsigned>(value) > 7u) value = 1;
      od->setHeaderInt(v.name, value);
      break;
    }
    case Kind::kCurrentLineWeight:
      // The line weight, both linetype scales and the insertion base come from getters that report
      // no absence, so they are written on every run.
      od->setHeaderInt(v.name, qy.GetLineWeight());
      break;
    case Kind::kCurrentLinetypeScale:
      od->setHeaderReal(v.name, qy.celtscale());
      break;
    case Kind::kLinetypeScale:
      od->setHeaderReal(v.name, qy.GetLTSCALE());
      break;
    case Kind::kInsertionBase: {
      const QyGePoint3d p = qy.GetINSBASE();
      od->setHeaderPoint(v.name, OdGePoint3d(p.x, p.y, p.z));
      break;
    }
    case Kind::kWipeoutFrame: {
      // Both places: the header variable for the older versions, the object (made when
      // missing) for the versions whose reads take it from there.
      int value = 0;
      // Without a QyDb value neither place is written, and no wipeout variables object is made.
      if (!qy.GetSysVar(name, value)) break;
      od->setHeaderInt(v.name, static_cast<int16_t>(value));
      OdDbObjectPtr object = OdDbWipeoutVariables::find(od, true).openObject(true);
      // The object holds only on or off, while the header keeps the number: 2 is written to the
      // header as 2 and to the object as true.
      if (auto* vars = OdDbWipeoutVariables::cast(object.get())) vars->setShowFrame(value != 0);
      break;
    }
    case Kind::kCurrentLayout: {
      LPCTSTR text = qy.GetStringSysVar(name);
      if (!text) break;
      // A name the kit has no layout of leaves its current layout as it is.
      try {
        OdDbObjectPtr object = od->getLayoutDictionaryId(true).openObject(true);
        auto* layouts = OdDbDictionary::cast(object.get());
        // Leaves the switch, not just the try block, so nothing is reported when the dictionary
        // cannot be opened.
        if (!layouts) break;
        const OdDbObjectId layout = layouts->getAt(KvOdText::FromCString(text));
        if (!layout.isNull()) od->setCurrentLayout(layout);
      } catch (const OdError& error) {
        // Catching the error here gives the output the kit's description of it. Qy2Od then sees a
        // normal return and does not add its own message for this variable.
        DebugLine("setCurrentLayout error");
        DebugLine(error.description());
      }
      break;
    }
  }
}

// Picks the map for the record type behind the kind. Both text style kinds fall to the default, so
// a new id kind needs its own case, or its id would be looked up among the text styles. The list
// kind and the current kind of a linetype share one map.
QyDbObjectId KvOptSysVar::findOd2Qy(Kind kind, const OdDbObjectId& id) const {
  switch (kind) {
    case Kind::kBlockId:
      return m_converter->findBlockOd2Qy(id);
    case Kind::kLinetypeId:
    case Kind::kCurrentLinetype:
      return m_converter->findLinetypeOd2Qy(id);
    case Kind::kCurrentLayer:
      return m_converter->findLayerOd2Qy(id);
    case Kind::kMlineStyleId:
      return m_converter->findMlineStyleOd2Qy(id);
    case Kind::kDimStyleId:
      return m_converter->findDimStyleOd2Qy(id);
    default:
      return m_converter->findTextStyleOd2Qy(id);
  }
}

// The reverse of findOd2Qy, with the same default for text styles; the two switches must cover the
// same kinds. Callers test the result for null before they write it.
OdDbObjectId KvOptSysVar::findQy2Od(Kind kind, const QyDbObjectId& id) const {
  switch (kind) {
    case Kind::kBlockId:
      return m_converter->findBlockQy2Od(id);
    case Kind::kLinetypeId:
    case Kind::kCurrentLinetype:
      return m_converter->findLinetypeQy2Od(id);
    case Kind::kCurrentLayer:
      return m_converter->findLayerQy2Od(id);
    case Kind::kMlineStyleId:
      return m_converter->findMlineStyleQy2Od(id);
    case Kind::kDimStyleId:
      // Dimension styles are looked up through their own table converter in this direction, while
      // findOd2Qy asks the main converter.
      return m_converter->dimStyles().findQy2Od(id);
    default:
      return m_converter->findTextStyleQy2Od(id);
  }
}
