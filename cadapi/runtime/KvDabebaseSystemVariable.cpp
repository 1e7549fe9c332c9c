/*
 * Holds a database's system variables in two places: a map of named nodes filled from a table of
 * starting values, and member fields such as the current layer, colour and snap mode. Writes by
 * name funnel into the resbuf form of SetSysVar and the field setters into SetField; both can have
 * the events object record the old value and tell listeners before and after the change. The user
 * coordinate matrix and the code-page number are cached from map variables and refreshed on
 * demand. GetInnerExData and SetInnerExData carry the map, not the fields, out to a chain of names
 * and values and back.
 */
#include "cadapi/runtime/KvDabebaseSystemVariable.h"

#include <cstdlib>
#include <cstring>

#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/CDwgCodePage.h"
#include "platform/win/KvFamily.h"

// The names from CLAYER to OSMODE belong to member fields with their own setters. They have no row
// in kInitialVariables, so a lookup by name does not find them unless a variable of that name was
// auto-created.
const TCHAR* const KvDabebaseSystemVariable::kCLAYER = _T("CLAYER");
const TCHAR* const KvDabebaseSystemVariable::kCELTYPE = _T("CELTYPE");
const TCHAR* const KvDabebaseSystemVariable::kTEXTSTYLE = _T("TEXTSTYLE");
const TCHAR* const KvDabebaseSystemVariable::kCELWEIGHT = _T("CELWEIGHT");
const TCHAR* const KvDabebaseSystemVariable::kLTSCALE = _T("LTSCALE");
const TCHAR* const KvDabebaseSystemVariable::kCELTSCALE = _T("CELTSCALE");
const TCHAR* const KvDabebaseSystemVariable::kINSBASE = _T("INSBASE");
const TCHAR* const KvDabebaseSystemVariable::kCLAYOUTNAME = _T("CLAYOUTNAME");
const TCHAR* const KvDabebaseSystemVariable::kOSMODE = _T("OSMODE");
// From here to DIMTXSTY each name has a row in kInitialVariables; a new constant in this range
// needs a row too, or GetSysVar answers null for it and SetSysVar refuses it.
const TCHAR* const KvDabebaseSystemVariable::kSNAPUNIT = _T("SNAPUNIT");
const TCHAR* const KvDabebaseSystemVariable::kAUTOSNAP = _T("AUTOSNAP");
const TCHAR* const KvDabebaseSystemVariable::kDIMADEC = _T("DIMADEC");
const TCHAR* const KvDabebaseSystemVariable::kDIMALT = _T("DIMALT");
const TCHAR* const KvDabebaseSystemVariable::kDIMALTTZ = _T("DIMALTTZ");
const TCHAR* const KvDabebaseSystemVariable::kDIMALTZ = _T("DIMALTZ");
const TCHAR* const KvDabebaseSystemVariable::kDIMARCSYM = _T("DIMARCSYM");
const TCHAR* const KvDabebaseSystemVariable::kDIMAUNIT = _T("DIMAUNIT");
const TCHAR* const KvDabebaseSystemVariable::kDIMAZIN = _T("DIMAZIN");
const TCHAR* const KvDabebaseSystemVariable::kDIMCLRD = _T("DIMCLRD");
const TCHAR* const KvDabebaseSystemVariable::kDIMCLRE = _T("DIMCLRE");
const TCHAR* const KvDabebaseSystemVariable::kDIMCLRT = _T("DIMCLRT");
const TCHAR* const KvDabebaseSystemVariable::kDIMFRAC = _T("DIMFRAC");
const TCHAR* const KvDabebaseSystemVariable::kDIMFXLON = _T("DIMFXLON");
const TCHAR* const KvDabebaseSystemVariable::kDIMJUST = _T("DIMJUST");
const TCHAR* const KvDabebaseSystemVariable::kDIMLIM = _T("DIMLIM");
const TCHAR* const KvDabebaseSystemVariable::kDIMLWD = _T("DIMLWD");
const TCHAR* const KvDabebaseSystemVariable::kDIMLWE = _T("DIMLWE");
const TCHAR* const KvDabebaseSystemVariable::kDIMSAH = _T("DIMSAH");
const TCHAR* const KvDabebaseSystemVariable::kDIMSD1 = _T("DIMSD1");
const TCHAR* const KvDabebaseSystemVariable::kDIMSD2 = _T("DIMSD2");
const TCHAR* const KvDabebaseSystemVariable::kDIMSE1 = _T("DIMSE1");
const TCHAR* const KvDabebaseSystemVariable::kDIMSE2 = _T("DIMSE2");
const TCHAR* const KvDabebaseSystemVariable::kDIMSOXD = _T("DIMSOXD");
const TCHAR* const KvDabebaseSystemVariable::kDIMTFILLCLR = _T("DIMTFILLCLR");
const TCHAR* const KvDabebaseSystemVariable::kDIMTIH = _T("DIMTIH");
const TCHAR* const KvDabebaseSystemVariable::kDIMTIX = _T("DIMTIX");
const TCHAR* const KvDabebaseSystemVariable::kDIMTMOVE = _T("DIMTMOVE");
const TCHAR* const KvDabebaseSystemVariable::kDIMTOL = _T("DIMTOL");
const TCHAR* const KvDabebaseSystemVariable::kDIMTZIN = _T("DIMTZIN");
const TCHAR* const KvDabebaseSystemVariable::kDIMUPT = _T("DIMUPT");
const TCHAR* const KvDabebaseSystemVariable::kDIMZIN = _T("DIMZIN");
const TCHAR* const KvDabebaseSystemVariable::kDYNINPUT = _T("DYNINPUT");
const TCHAR* const KvDabebaseSystemVariable::kGRIDMODE = _T("GRIDMODE");
const TCHAR* const KvDabebaseSystemVariable::kLWDISPLAY = _T("LWDISPLAY");
const TCHAR* const KvDabebaseSystemVariable::kORTHOMODE = _T("ORTHOMODE");
const TCHAR* const KvDabebaseSystemVariable::kPDMODE = _T("PDMODE");
const TCHAR* const KvDabebaseSystemVariable::kUSERI1 = _T("USERI1");
const TCHAR* const KvDabebaseSystemVariable::kUSERI2 = _T("USERI2");
const TCHAR* const KvDabebaseSystemVariable::kUSERI3 = _T("USERI3");
const TCHAR* const KvDabebaseSystemVariable::kUSERI4 = _T("USERI4");
const TCHAR* const KvDabebaseSystemVariable::kUSERI5 = _T("USERI5");
const TCHAR* const KvDabebaseSystemVariable::kWIPEOUTFRAME = _T("WIPEOUTFRAME");
const TCHAR* const KvDabebaseSystemVariable::kDIMASO = _T("DIMASO");
const TCHAR* const KvDabebaseSystemVariable::kDIMFXL = _T("DIMFXL");
const TCHAR* const KvDabebaseSystemVariable::kDIMSHO = _T("DIMSHO");
const TCHAR* const KvDabebaseSystemVariable::kDIMTAD = _T("DIMTAD");
const TCHAR* const KvDabebaseSystemVariable::kDIMTFILL = _T("DIMTFILL");
const TCHAR* const KvDabebaseSystemVariable::kDIMTOFL = _T("DIMTOFL");
const TCHAR* const KvDabebaseSystemVariable::kDIMTOH = _T("DIMTOH");
const TCHAR* const KvDabebaseSystemVariable::kDIMTOLJ = _T("DIMTOLJ");
const TCHAR* const KvDabebaseSystemVariable::kDYNTRACE = _T("DYNTRACE");
const TCHAR* const KvDabebaseSystemVariable::kPICKSTYLE = _T("PICKSTYLE");
const TCHAR* const KvDabebaseSystemVariable::kDIMALTD = _T("DIMALTD");
const TCHAR* const KvDabebaseSystemVariable::kDIMALTTD = _T("DIMALTTD");
const TCHAR* const KvDabebaseSystemVariable::kDIMALTU = _T("DIMALTU");
const TCHAR* const KvDabebaseSystemVariable::kDIMASSOC = _T("DIMASSOC");
const TCHAR* const KvDabebaseSystemVariable::kDIMLUNIT = _T("DIMLUNIT");
const TCHAR* const KvDabebaseSystemVariable::kDIMATFIT = _T("DIMATFIT");
const TCHAR* const KvDabebaseSystemVariable::kDIMTDEC = _T("DIMTDEC");
const TCHAR* const KvDabebaseSystemVariable::kDIMDEC = _T("DIMDEC");
const TCHAR* const KvDabebaseSystemVariable::kDIMDSEP = _T("DIMDSEP");
const TCHAR* const KvDabebaseSystemVariable::kDIMALTRND = _T("DIMALTRND");
const TCHAR* const KvDabebaseSystemVariable::kDIMDLE = _T("DIMDLE");
const TCHAR* const KvDabebaseSystemVariable::kDIMRND = _T("DIMRND");
const TCHAR* const KvDabebaseSystemVariable::kDIMTM = _T("DIMTM");
const TCHAR* const KvDabebaseSystemVariable::kDIMTP = _T("DIMTP");
const TCHAR* const KvDabebaseSystemVariable::kDIMTSZ = _T("DIMTSZ");
const TCHAR* const KvDabebaseSystemVariable::kDIMTVP = _T("DIMTVP");
const TCHAR* const KvDabebaseSystemVariable::kPDSIZE = _T("PDSIZE");
const TCHAR* const KvDabebaseSystemVariable::kUSERR1 = _T("USERR1");
const TCHAR* const KvDabebaseSystemVariable::kUSERR2 = _T("USERR2");
const TCHAR* const KvDabebaseSystemVariable::kUSERR3 = _T("USERR3");
const TCHAR* const KvDabebaseSystemVariable::kUSERR4 = _T("USERR4");
const TCHAR* const KvDabebaseSystemVariable::kUSERR5 = _T("USERR5");
const TCHAR* const KvDabebaseSystemVariable::kUCS01 = _T("UCS01");
const TCHAR* const KvDabebaseSystemVariable::kUCS02 = _T("UCS02");
const TCHAR* const KvDabebaseSystemVariable::kUCS03 = _T("UCS03");
const TCHAR* const KvDabebaseSystemVariable::kUCS10 = _T("UCS10");
const TCHAR* const KvDabebaseSystemVariable::kUCS12 = _T("UCS12");
const TCHAR* const KvDabebaseSystemVariable::kUCS13 = _T("UCS13");
const TCHAR* const KvDabebaseSystemVariable::kUCS20 = _T("UCS20");
const TCHAR* const KvDabebaseSystemVariable::kUCS21 = _T("UCS21");
const TCHAR* const KvDabebaseSystemVariable::kUCS23 = _T("UCS23");
const TCHAR* const KvDabebaseSystemVariable::kUCS30 = _T("UCS30");
const TCHAR* const KvDabebaseSystemVariable::kUCS31 = _T("UCS31");
const TCHAR* const KvDabebaseSystemVariable::kUCS32 = _T("UCS32");
const TCHAR* const KvDabebaseSystemVariable::kDIMLFAC = _T("DIMLFAC");
const TCHAR* const KvDabebaseSystemVariable::kDIMSCALE = _T("DIMSCALE");
const TCHAR* const KvDabebaseSystemVariable::kDIMTFAC = _T("DIMTFAC");
const TCHAR* const KvDabebaseSystemVariable::kUCS00 = _T("UCS00");
const TCHAR* const KvDabebaseSystemVariable::kUCS11 = _T("UCS11");
const TCHAR* const KvDabebaseSystemVariable::kUCS22 = _T("UCS22");
const TCHAR* const KvDabebaseSystemVariable::kUCS33 = _T("UCS33");
const TCHAR* const KvDabebaseSystemVariable::kDIMEXO = _T("DIMEXO");
const TCHAR* const KvDabebaseSystemVariable::kDIMCEN = _T("DIMCEN");
const TCHAR* const KvDabebaseSystemVariable::kDIMGAP = _T("DIMGAP");
const TCHAR* const KvDabebaseSystemVariable::kLWSCALE = _T("LWSCALE");
const TCHAR* const KvDabebaseSystemVariable::kDIMASZ = _T("DIMASZ");
const TCHAR* const KvDabebaseSystemVariable::kDIMEXE = _T("DIMEXE");
const TCHAR* const KvDabebaseSystemVariable::kDIMTXT = _T("DIMTXT");
const TCHAR* const KvDabebaseSystemVariable::kDIMDLI = _T("DIMDLI");
const TCHAR* const KvDabebaseSystemVariable::kDIMJOGANG = _T("DIMJOGANG");
const TCHAR* const KvDabebaseSystemVariable::kPOLARANG = _T("POLARANG");
const TCHAR* const KvDabebaseSystemVariable::kDIMALTF = _T("DIMALTF");
const TCHAR* const KvDabebaseSystemVariable::kDIMAPOST = _T("DIMAPOST");
const TCHAR* const KvDabebaseSystemVariable::kDIMPOST = _T("DIMPOST");
const TCHAR* const KvDabebaseSystemVariable::kUSERS1 = _T("USERS1");
const TCHAR* const KvDabebaseSystemVariable::kUSERS2 = _T("USERS2");
const TCHAR* const KvDabebaseSystemVariable::kUSERS3 = _T("USERS3");
const TCHAR* const KvDabebaseSystemVariable::kUSERS4 = _T("USERS4");
const TCHAR* const KvDabebaseSystemVariable::kUSERS5 = _T("USERS5");
const TCHAR* const KvDabebaseSystemVariable::kCTAB = _T("CTAB");
const TCHAR* const KvDabebaseSystemVariable::kDWGCODEPAGE = _T("DWGCODEPAGE");
const TCHAR* const KvDabebaseSystemVariable::kDIMBLK = _T("DIMBLK");
const TCHAR* const KvDabebaseSystemVariable::kDIMBLK1 = _T("DIMBLK1");
const TCHAR* const KvDabebaseSystemVariable::kDIMBLK2 = _T("DIMBLK2");
const TCHAR* const KvDabebaseSystemVariable::kDIMLDRBLK = _T("DIMLDRBLK");
const TCHAR* const KvDabebaseSystemVariable::kDIMLTEX1 = _T("DIMLTEX1");
const TCHAR* const KvDabebaseSystemVariable::kDIMLTEX2 = _T("DIMLTEX2");
const TCHAR* const KvDabebaseSystemVariable::kDIMLTYPE = _T("DIMLTYPE");
const TCHAR* const KvDabebaseSystemVariable::kDIMSTYLE = _T("DIMSTYLE");
const TCHAR* const KvDabebaseSystemVariable::kDIMTXSTY = _T("DIMTXSTY");
// The text differs from the constant's name. It has no row in the map: setUcsMatrix uses it in its
// notices for the matrix as a whole, while the sixteen numbers are filed as UCS00 to UCS33.
const TCHAR* const KvDabebaseSystemVariable::kUCS = _T("UCSTOWCS");

namespace {

// One variable of the map as the table starts it.
struct InitialVariable {
  // Key in the map; it must be unique in the table (see the constructor).
  const TCHAR* name;
  // Result type of the node, which also decides which of the members below the constructor reads.
  short type;
  // All three numbers are read for kPoint2d, and the first alone for kReal: DIMALTF starts as 25.4
  // from {25.4, 0, 0}.
  double point[3];
  // Read for kLong rows; in rows of other types it is filler.
  int32_t integer;
  // Read for kString rows and copied into the node, so the literal itself is never freed.
  const TCHAR* text;
};

// Starting values of the map's variables. The kHardPointerId rows carry no value of their own and
// start as the null id; the UCS rows have 1 on the diagonal and 0 elsewhere, which makes the
// starting matrix the identity.
const InitialVariable kInitialVariables[] = {
    {_T("LASTPOINT"), KvRb::kPoint2d, {0, 0, 0}, 0, nullptr},
    {_T("LASTMOVEPOINT"), KvRb::kPoint2d, {0, 0, 0}, 0, nullptr},
    {_T("SNAPUNIT"), KvRb::kPoint2d, {10.0, 10.0, 0}, 0, nullptr},
    {_T("GETPOINTESTATUS"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("AUTOSNAP"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMADEC"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMALT"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMALTTZ"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMALTZ"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMARCSYM"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMAUNIT"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMAZIN"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMCLRD"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMCLRE"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMCLRT"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMFRAC"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMFXLON"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMJUST"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMLIM"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMLWD"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMLWE"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMSAH"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMSD1"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMSD2"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMSE1"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMSE2"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMSOXD"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMTFILLCLR"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMTIH"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMTIX"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMTMOVE"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMTOL"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMTZIN"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMUPT"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMZIN"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DYNINPUT"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("GRIDMODE"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("LWDISPLAY"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("ORTHOMODE"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("PDMODE"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("USERI1"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("USERI2"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("USERI3"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("USERI4"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("USERI5"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("WIPEOUTFRAME"), KvRb::kLong, {0, 0, 0}, 0, nullptr},
    {_T("DIMASO"), KvRb::kLong, {0, 0, 0}, 1, nullptr},
    {_T("DIMFXL"), KvRb::kReal, {1.0, 0, 0}, 0, nullptr},
    {_T("DIMSHO"), KvRb::kLong, {0, 0, 0}, 1, nullptr},
    {_T("DIMTAD"), KvRb::kLong, {0, 0, 0}, 1, nullptr},
    {_T("DIMTFILL"), KvRb::kLong, {0, 0, 0}, 1, nullptr},
    {_T("DIMTOFL"), KvRb::kLong, {0, 0, 0}, 1, nullptr},
    {_T("DIMTOH"), KvRb::kLong, {0, 0, 0}, 1, nullptr},
    {_T("DIMTOLJ"), KvRb::kLong, {0, 0, 0}, 1, nullptr},
    {_T("DYNTRACE"), KvRb::kLong, {0, 0, 0}, 1, nullptr},
    {_T("PICKSTYLE"), KvRb::kLong, {0, 0, 0}, 1, nullptr},
    {_T("DIMALTD"), KvRb::kLong, {0, 0, 0}, 2, nullptr},
    {_T("DIMALTTD"), KvRb::kLong, {0, 0, 0}, 2, nullptr},
    {_T("DIMALTU"), KvRb::kLong, {0, 0, 0}, 2, nullptr},
    {_T("DIMASSOC"), KvRb::kLong, {0, 0, 0}, 2, nullptr},
    {_T("DIMLUNIT"), KvRb::kLong, {0, 0, 0}, 2, nullptr},
    {_T("DIMATFIT"), KvRb::kLong, {0, 0, 0}, 3, nullptr},
    {_T("DIMTDEC"), KvRb::kLong, {0, 0, 0}, 3, nullptr},
    {_T("DIMDEC"), KvRb::kLong, {0, 0, 0}, 4, nullptr},
    {_T("DIMDSEP"), KvRb::kLong, {0, 0, 0}, 44, nullptr},
    {_T("DIMALTRND"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("DIMDLE"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("DIMRND"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("DIMTM"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("DIMTP"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("DIMTSZ"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("DIMTVP"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("PDSIZE"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("USERR1"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("USERR2"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("USERR3"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("USERR4"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("USERR5"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("UCS01"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("UCS02"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("UCS03"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("UCS10"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("UCS12"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("UCS13"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("UCS20"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("UCS21"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("UCS23"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("UCS30"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("UCS31"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("UCS32"), KvRb::kReal, {0.0, 0, 0}, 0, nullptr},
    {_T("DIMLFAC"), KvRb::kReal, {1.0, 0, 0}, 0, nullptr},
    {_T("DIMSCALE"), KvRb::kReal, {1.0, 0, 0}, 0, nullptr},
    {_T("DIMTFAC"), KvRb::kReal, {1.0, 0, 0}, 0, nullptr},
    {_T("UCS00"), KvRb::kReal, {1.0, 0, 0}, 0, nullptr},
    {_T("UCS11"), KvRb::kReal, {1.0, 0, 0}, 0, nullptr},
    {_T("UCS22"), KvRb::kReal, {1.0, 0, 0}, 0, nullptr},
    {_T("UCS33"), KvRb::kReal, {1.0, 0, 0}, 0, nullptr},
    {_T("DIMEXO"), KvRb::kReal, {0.0625, 0, 0}, 0, nullptr},
    {_T("DIMCEN"), KvRb::kReal, {0.09, 0, 0}, 0, nullptr},
    {_T("DIMGAP"), KvRb::kReal, {0.09, 0, 0}, 0, nullptr},
    {_T("LWSCALE"), KvRb::kReal, {0.1, 0, 0}, 0, nullptr},
    {_T("DIMASZ"), KvRb::kReal, {0.18, 0, 0}, 0, nullptr},
    {_T("DIMEXE"), KvRb::kReal, {0.18, 0, 0}, 0, nullptr},
    {_T("DIMTXT"), KvRb::kReal, {0.18, 0, 0}, 0, nullptr},
    {_T("DIMDLI"), KvRb::kReal, {0.38, 0, 0}, 0, nullptr},
    {_T("DIMJOGANG"), KvRb::kReal, {0.7853981625, 0, 0}, 0, nullptr},
    {_T("POLARANG"), KvRb::kReal, {0.7853981625, 0, 0}, 0, nullptr},
    {_T("DIMALTF"), KvRb::kReal, {25.4, 0, 0}, 0, nullptr},
    {_T("DIMAPOST"), KvRb::kString, {0, 0, 0}, 0, _T("")},
    {_T("DIMPOST"), KvRb::kString, {0, 0, 0}, 0, _T("")},
    {_T("USERS1"), KvRb::kString, {0, 0, 0}, 0, _T("")},
    {_T("USERS2"), KvRb::kString, {0, 0, 0}, 0, _T("")},
    {_T("USERS3"), KvRb::kString, {0, 0, 0}, 0, _T("")},
    {_T("USERS4"), KvRb::kString, {0, 0, 0}, 0, _T("")},
    {_T("USERS5"), KvRb::kString, {0, 0, 0}, 0, _T("")},
    {_T("CTAB"), KvRb::kString, {0, 0, 0}, 0, _T("Model")},
    {_T("DWGCODEPAGE"), KvRb::kString, {0, 0, 0}, 0, _T("ansi_936")},
    {_T("DIMBLK"), KvRb::kHardPointerId, {0, 0, 0}, 0, nullptr},
    {_T("DIMBLK1"), KvRb::kHardPointerId, {0, 0, 0}, 0, nullptr},
    {_T("DIMBLK2"), KvRb::kHardPointerId, {0, 0, 0}, 0, nullptr},
    {_T("DIMLDRBLK"), KvRb::kHardPointerId, {0, 0, 0}, 0, nullptr},
    {_T("DIMLTEX1"), KvRb::kHardPointerId, {0, 0, 0}, 0, nullptr},
    {_T("DIMLTEX2"), KvRb::kHardPointerId, {0, 0, 0}, 0, nullptr},
    {_T("DIMLTYPE"), KvRb::kHardPointerId, {0, 0, 0}, 0, nullptr},
    {_T("DIMSTYLE"), KvRb::kHardPointerId, {0, 0, 0}, 0, nullptr},
    {_T("DIMTXSTY"), KvRb::kHardPointerId, {0, 0, 0}, 0, nullptr},
};

// Variables of point input: never recorded for undo.
bool IsInputWorkingValue(const CString& upper) {
  // Compares exact upper-case text, so the caller must convert the name first, as
  // FireHeaderSysVarWillChange does.
  return upper == _T("LASTPOINT") || upper == _T("GETPOINTESTATUS") || upper == _T("LASTMOVEPOINT");
}

// The digits at the start of a text; 0 when there are none.
int32_t LeadingNumber(const TCHAR* text) {
  // Wider than the result, so that the multiplication cannot overflow: the loop stops once the
  // value reaches 0x7FFFFFFF, and one more digit on a smaller value still fits easily in 64 bits.
  int64_t value = 0;
  // Stops at the first character that is not a digit: "936" gives 9, 93, then 936, and "936x"
  // gives 936 as well.
  for (; *text >= _T('0') && *text <= _T('9') && value < 0x7FFFFFFF; ++text)
    value = value * 10 + (*text - _T('0'));
  return static_cast<int32_t>(value);
}

// Frees the text or buffer a node owns but not the node, which suits nodes on the stack. Heap
// nodes in the map go through qyutRelRb instead. The memory is handed to std::free, so it must
// come from a matching allocator.
void FreeOwned(resbuf* node) {
  // The type decides which union member is live; freeing on the wrong one would pass a number to
  // std::free as a pointer.
  if (Kv::OwnsString(node->restype)) {
    std::free(node->resval.rstring);
  } else if (Kv::OwnsBuffer(node->restype)) {
    std::free(node->resval.rbinary.buf);
  }
}

// Indexed as [row][column] of the matrix, so kUcsNames[1][3] is UCS13. setUcsMatrix and
// synchUcsMatrix both go through this table, which keeps writing and reading in the same layout.
const TCHAR* const kUcsNames[4][4] = {
    {_T("UCS00"), _T("UCS01"), _T("UCS02"), _T("UCS03")},
    {_T("UCS10"), _T("UCS11"), _T("UCS12"), _T("UCS13")},
    {_T("UCS20"), _T("UCS21"), _T("UCS22"), _T("UCS23")},
    {_T("UCS30"), _T("UCS31"), _T("UCS32"), _T("UCS33")},
};

// Variables that GetAllSysVarName must list by hand because the map has no entry for them. A new
// field variable has to be added here to be listed.
const TCHAR* const kFieldNames[] = {
    _T("CELTSCALE"), _T("CELTYPE"), _T("TEXTSTYLE"), _T("CLAYOUTNAME"), _T("CLAYER"), _T("OSMODE"),
    _T("CECOLOR"),   _T("PICKBOX"), _T("CELWEIGHT"), _T("LTSCALE"),     _T("INSBASE")};

}  // namespace

// Builds one heap node per table row; the map owns the nodes from then on. The database and events
// pointers are kept but not owned, and events may be null, in which case nothing is recorded or
// announced. The snap mode is copied from the process-wide default, so later changes to defOsmode
// do not reach this object.
KvDabebaseSystemVariable::KvDabebaseSystemVariable(QyDbDatabase* database, KvSysVarEvents* events)
    : m_database(database), m_events(events), m_osmode(ArxData::Get().defOsmode) {
  m_color.setColorIndex(7);
  for (const InitialVariable& v : kInitialVariables) {
    // The node is made with the row's type, and the switch then fills the union member that
    // belongs to that type.
    resbuf* node = Kv::qyutNewRb(v.type);
    switch (v.type) {
      case KvRb::kPoint2d:
        // Three numbers are set although the type says 2d: the point getters read the third as z.
        for (int i = 0; i < 3; ++i) node->resval.rpoint[i] = v.point[i];
        break;
      case KvRb::kLong:
        node->resval.rlong = v.integer;
        break;
      case KvRb::kReal:
        node->resval.rreal = v.point[0];
        break;
      case KvRb::kString:
        // The node gets its own copy, because SetSysVar later replaces it and the destructor
        // releases it.
        node->resval.rstring = Kv::NewString(v.text);
        break;
      default:
        // Reached by the kHardPointerId rows. A row of a new type would land here as well, so it
        // needs its own case.
        node->resval.mnLongPtr = 0;  // the null id
        break;
    }
    // emplace does not replace an existing entry: with a repeated name in the table the second
    // node would be left without an owner.
    m_variables.emplace(CString(v.name), node);
  }
}

// Releases the map's nodes; pointers handed out by GetSysVar and GetStringSysVar end here. The
// events object and the database are left alone.
KvDabebaseSystemVariable::~KvDabebaseSystemVariable() {
  for (auto& entry : m_variables) Kv::qyutRelRb(entry.second);
}

// Answers the stored node itself, or null for a null or unknown name. The map keeps ownership. A
// later SetSysVar changes the same node in place, so a caller that needs the old value must copy
// it first.
const resbuf* KvDabebaseSystemVariable::GetSysVar(LPCTSTR name) const {
  if (name == nullptr) return nullptr;
  const auto it = m_variables.find(CString(name));
  return it != m_variables.end() ? it->second : nullptr;
}

// The one place where map variables are written; the typed overloads wrap their value in a node
// and come here. A known name has its node overwritten, an unknown one is added while m_autoCreate
// is set and refused otherwise. With fireEvents false there is neither an undo record nor a
// notice. The value is not compared with the old one, so setting an equal value announces a change
// too.
bool KvDabebaseSystemVariable::SetSysVar(LPCTSTR name, const resbuf* value, bool fireEvents) {
  // The server's callers may hand a null name: it is the empty one.
  if (kv::kServerFamily && name == nullptr) name = _T("");
  // Checked before any notice goes out, so a refused call leaves no trace with the listeners.
  if (name == nullptr || value == nullptr) return false;
  const auto it = m_variables.find(CString(name));
  if (it == m_variables.end()) {
    // Outside the auto-create mark a misspelt name fails here instead of quietly adding a
    // variable.
    if (!m_autoCreate) return false;
    // The caller keeps its node; the map files a duplicate. This path returns without a record or
    // notice, whatever fireEvents says.
    resbuf* copy = Kv::DuplicateResBufNode(value);
    if (copy == nullptr) return false;
    // The source may be part of a longer chain; a filed node must stand alone and not point into
    // nodes the caller will free.
    copy->rbnext = nullptr;
    m_variables.emplace(CString(name), copy);
    return true;
  }
  // Has to run before the copy, while the old value is still there to be recorded. The answer is
  // ignored, so a listener cannot stop the change.
  if (fireEvents) FireHeaderSysVarWillChange(name, true);
  resbuf* stored = it->second;
  // The copy may overwrite the link along with the value, so the stored node's own link is kept
  // aside and put back afterwards.
  resbuf* const next = stored->rbnext;
  // Overwrites the contents and keeps the node, so the map entry and pointers handed out earlier
  // stay valid.
  if (!Kv::CopyResBufNode(value, stored)) return false;
  stored->rbnext = next;
  if (fireEvents) FireHeaderSysVarChanged(name, true);
  // Outside the fireEvents test, so a silent write also marks the matrix; the next getUcsMatrix
  // then reads all sixteen numbers again.
  if (CString(name) == _T("UCS00")) m_ucsStale = true;
  return true;
}

namespace {
// A node on the stack that frees what it owns.
struct LocalNode {
  // The type must be right from the start, since the destructor uses it to decide what to free.
  // The rest of the node is zeroed, so a text not yet set is a null pointer, which free accepts.
  explicit LocalNode(short type) { node.restype = type; }
  // Runs when the typed setter returns, whether or not the value was stored. The map must
  // therefore hold its own copy of a text, never this node's pointer.
  ~LocalNode() { FreeOwned(&node); }
  resbuf node{};
};
}  // namespace

// The text is duplicated because LocalNode frees it; the caller's string is not touched. Like the
// other setters without a flag, this one records and announces the change.
bool KvDabebaseSystemVariable::SetSysVar(LPCTSTR name, LPCTSTR value) {
  LocalNode v(KvRb::kString);
  v.node.resval.rstring = Kv::NewString(value);
  return SetSysVar(name, &v.node, true);
}
bool KvDabebaseSystemVariable::SetSysVar(LPCTSTR name, double value) {
  LocalNode v(KvRb::kReal);
  v.node.resval.rreal = value;
  return SetSysVar(name, &v.node, true);
}
// Integers are filed as kLong, the type the table uses for them, so the int and bool getters can
// read them back.
bool KvDabebaseSystemVariable::SetSysVar(LPCTSTR name, int32_t value, bool fireEvents) {
  LocalNode v(KvRb::kLong);
  v.node.resval.rlong = value;
  return SetSysVar(name, &v.node, fireEvents);
}
bool KvDabebaseSystemVariable::SetSysVar(LPCTSTR name, int value) {
  // The third argument picks the overload with the flag; a call with two arguments would not get
  // past this one.
  return SetSysVar(name, static_cast<int32_t>(value), true);
}
bool KvDabebaseSystemVariable::SetSysVar(LPCTSTR name, bool value) {
  // Normalised to 1 or 0 and filed as an integer: there is no boolean node type here, and the bool
  // getter reads any non-zero number as true.
  return SetSysVar(name, static_cast<int32_t>(value ? 1 : 0), true);
}
// Filed as kPoint2d, like the table's point rows, but with z kept, so reading it back as a
// QyGePoint3d gives all three coordinates.
bool KvDabebaseSystemVariable::SetSysVar(LPCTSTR name, const QyGePoint3d& value, bool fireEvents) {
  LocalNode v(KvRb::kPoint2d);
  v.node.resval.rpoint[0] = value.x;
  v.node.resval.rpoint[1] = value.y;
  v.node.resval.rpoint[2] = value.z;
  return SetSysVar(name, &v.node, fireEvents);
}
bool KvDabebaseSystemVariable::SetSysVar(LPCTSTR name, const QyGePoint2d& value, bool fireEvents) {
  // A flat point is stored with z = 0, which also clears a z left by an earlier three-dimensional
  // value.
  return SetSysVar(name, QyGePoint3d(value.x, value.y, 0), fireEvents);
}
bool KvDabebaseSystemVariable::SetSysVar(LPCTSTR name, const QyDbObjectId& value) {
  LocalNode v(KvRb::kHardPointerId);
  // The id is stored as its old-id number; the id getter turns it back with setFromOldId.
  v.node.resval.mnLongPtr = value.asOldId();
  return SetSysVar(name, &v.node, true);
}

// Reads through the int getter, so it fails on the same types. DIMASSOC, which starts at 2, reads
// as true. As in the other typed getters, the out value is left alone on failure.
bool KvDabebaseSystemVariable::GetSysVar(LPCTSTR name, bool& value) const {
  int number = 0;
  if (!GetSysVar(name, number)) return false;
  value = number != 0;
  return true;
}

// The setters here file integers as kLong; a kShort can come in through the resbuf form of
// SetSysVar, so both are accepted. Reals are refused rather than rounded.
bool KvDabebaseSystemVariable::GetSysVar(LPCTSTR name, int& value) const {
  const resbuf* node = GetSysVar(name);
  if (node == nullptr) return false;
  // The stored type is reduced to its basic type first, since a node supplied by a caller may
  // carry a group code instead of one of the KvRb value types.
  const int type = Kv::DXFToType(node->restype);
  if (type == KvRb::kLong)
    value = node->resval.rlong;
  else if (type == KvRb::kShort)
    value = node->resval.rint;
  else
    return false;
  return true;
}

bool KvDabebaseSystemVariable::GetSysVar(LPCTSTR name, QyGePoint3d& value) const {
  const resbuf* node = GetSysVar(name);
  if (node == nullptr) return false;
  const int type = Kv::DXFToType(node->restype);
  // Both point types are read the same way, z included, because the point setters file three
  // coordinates under kPoint2d.
  if (type != KvRb::kPoint3d && type != KvRb::kPoint2d) return false;
  value = QyGePoint3d(node->resval.rpoint[0], node->resval.rpoint[1], node->resval.rpoint[2]);
  return true;
}

// Drops z: a stored (1, 2, 3) comes back as (1, 2).
bool KvDabebaseSystemVariable::GetSysVar(LPCTSTR name, QyGePoint2d& value) const {
  QyGePoint3d point;
  if (!GetSysVar(name, point)) return false;
  value = QyGePoint2d(point.x, point.y);
  return true;
}

bool KvDabebaseSystemVariable::GetSysVar(LPCTSTR name, double& value) const {
  const resbuf* node = GetSysVar(name);
  // No conversion from integers: asking for DIMDEC, filed as kLong, as a double fails.
  if (node == nullptr || Kv::DXFToType(node->restype) != KvRb::kReal) return false;
  value = node->resval.rreal;
  return true;
}

bool KvDabebaseSystemVariable::GetSysVar(LPCTSTR name, CString& value) const {
  const resbuf* node = GetSysVar(name);
  if (node == nullptr || Kv::DXFToType(node->restype) != KvRb::kString) return false;
  // A text node may hold a null pointer; it reads as an empty text, and the call still succeeds.
  value = node->resval.rstring != nullptr ? node->resval.rstring : _T("");
  return true;
}

bool KvDabebaseSystemVariable::GetSysVar(LPCTSTR name, QyDbObjectId& value) const {
  const resbuf* node = GetSysVar(name);
  // Compares the raw type, without the reduction the other getters use: an id is accepted under
  // kHardPointerId alone.
  if (node == nullptr || node->restype != KvRb::kHardPointerId) return false;
  value.setFromOldId(node->resval.mnLongPtr);
  return true;
}

// Answers the node's own text without copying it. Null means an unknown name, another type or a
// node without text. The caller must not free it or keep it across a SetSysVar of the same
// variable, which may replace the text.
LPCTSTR KvDabebaseSystemVariable::GetStringSysVar(LPCTSTR name) const {
  const resbuf* node = GetSysVar(name);
  if (node == nullptr || Kv::DXFToType(node->restype) != KvRb::kString) return nullptr;
  return node->resval.rstring;
}

// Appends to what the array already holds: first the eleven field variables in kFieldNames order,
// then the map's names in key order, auto-created ones included.
void KvDabebaseSystemVariable::GetAllSysVarName(CStringArray& names) const {
  for (const TCHAR* name : kFieldNames) names.Add(CString(name));
  for (const auto& entry : m_variables) names.Add(entry.first);
}

// The shared path of the field setters: record and announce, assign, announce again. The first
// call must come before the assignment so that the old value can still be read. Both value
// arguments must have the same type T, since it is deduced from each.
template <class T>
void KvDabebaseSystemVariable::SetField(LPCTSTR name, T& field, const T& value) {
  FireHeaderSysVarWillChange(name, true);
  field = value;
  FireHeaderSysVarChanged(name, true);
}

void KvDabebaseSystemVariable::SetCurLayerId(const QyDbObjectId& id) {
  SetField(kCLAYER, m_layer, id);
}
void KvDabebaseSystemVariable::SetCurLineTypeId(const QyDbObjectId& id) {
  SetField(kCELTYPE, m_linetype, id);
}
void KvDabebaseSystemVariable::SetCurTextStyleId(const QyDbObjectId& id) {
  SetField(kTEXTSTYLE, m_textStyle, id);
}
void KvDabebaseSystemVariable::SetCurColor(const QyCmColor& color) {
  // There is no class constant for CECOLOR; the literal must match the one in kFieldNames.
  SetField(_T("CECOLOR"), m_color, color);
}
void KvDabebaseSystemVariable::SetLineWeight(int32_t weight) {
  SetField(kCELWEIGHT, m_lineWeight, weight);
}
void KvDabebaseSystemVariable::SetLTSCALE(double scale) { SetField(kLTSCALE, m_ltscale, scale); }
void KvDabebaseSystemVariable::setCeltscale(double scale) {
  SetField(kCELTSCALE, m_celtscale, scale);
}
void KvDabebaseSystemVariable::SetINSBASE(const QyGePoint3d& base) {
  SetField(kINSBASE, m_insbase, base);
}
// Announced as CLAYOUTNAME although the field holds the layout's id. The CTAB text in the map is a
// separate variable and is not changed here.
void KvDabebaseSystemVariable::SetCurLayoutId(const QyDbObjectId& id) {
  SetField(kCLAYOUTNAME, m_layout, id);
}
void KvDabebaseSystemVariable::SetOSmode(int32_t mode) { SetField(kOSMODE, m_osmode, mode); }

// The pick box is not stored here: it is asked of the events object on each call, and is 0 when
// there is none.
double KvDabebaseSystemVariable::GetPickBox() const {
  return m_events != nullptr ? m_events->PickBox() : 0.0;
}

// Answers a pointer to the cached matrix, rebuilt first when UCS00 has been written since the last
// refresh. The pointer stays good as long as this object, but what it shows changes with later
// updates.
const QyGeMatrix3d* KvDabebaseSystemVariable::getUcsMatrix() {
  if (m_ucsStale) synchUcsMatrix();
  return &m_ucs;
}

// Keeps the two forms of the user system together: the cached matrix, and the sixteen UCS numbers
// that by-name access and GetInnerExData see. Listeners get one pair of notices under UCSTOWCS for
// the whole change.
void KvDabebaseSystemVariable::setUcsMatrix(const QyGeMatrix3d& matrix) {
  // Called on the events object directly, not through FireHeaderSysVarWillChange, so no old value
  // is recorded under UCSTOWCS, a name the map does not hold.
  if (m_fireEvents && m_events != nullptr) m_events->FireHeaderSysVarWillChange(kUCS);
  m_ucs = matrix;
  FireHeaderSysVarChanged(kUCS, true);
  {
    // Lives for this block, so the element writes do not send sixteen further pairs of notices.
    // Old values are still recorded for each element, because the recording step does not look at
    // m_fireEvents.
    KvDabebaseSystemVariableNoFireEvent quiet(this);
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 4; ++column)
        SetSysVar(kUcsNames[row][column], matrix(row, column));
  }
  // Writing UCS00 in the loop has set the mark, but m_ucs already holds the new matrix, so a
  // rebuild would be wasted work.
  m_ucsStale = false;
}

// Copies the UCS variables into the cached matrix. It sends no notices and writes nothing back to
// the map.
void KvDabebaseSystemVariable::synchUcsMatrix() {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      double value = 0;
      // A number that is missing or not a real leaves its matrix element as it was, rather than
      // putting 0 there.
      if (GetSysVar(kUcsNames[row][column], value)) m_ucs(row, column) = value;
    }
  }
  m_ucsStale = false;
}

// Derives the number from the DWGCODEPAGE text and caches it. "ANSI_936" becomes "ansi_936" and
// gives 936 from its digits, "dos437" gives 437, and "iso8859_2" goes to the table and gives
// 28592.
int32_t KvDabebaseSystemVariable::GetCodePage() {
  // A negative value means not worked out yet; FireHeaderSysVarChanged sets -1 when the name
  // changes.
  if (m_codePage >= 0) return m_codePage;
  CString name;
  // Without a text the name is empty, which matches neither prefix and ends in the table's
  // fallback, 936.
  if (!GetSysVar(_T("DWGCODEPAGE"), name)) name.Empty();
  // The prefixes below and the table's names are lower case.
  name.MakeLower();
  // For these two prefixes the digits are the number, so a page the table does not list still
  // works: "ansi_1259" gives 1259 instead of the fallback. A prefix with no digits after it gives
  // 0.
  if (name.Left(5) == _T("ansi_"))
    m_codePage = LeadingNumber(name.GetString() + 5);
  else if (name.Left(3) == _T("dos"))
    m_codePage = LeadingNumber(name.GetString() + 3);
  else
    m_codePage = CDwgCodePage::Get().Find(name);
  return m_codePage;
}

// Two separate steps: the undo record, which `record` governs, and the listeners' notice, which
// m_fireEvents governs. Muting notices therefore does not stop recording. Answers the listeners'
// verdict, or true when nobody was told.
bool KvDabebaseSystemVariable::FireHeaderSysVarWillChange(LPCTSTR name, bool record) {
  if (record && m_events != nullptr) {
    // The recorder gets the name in upper case, while the listeners below get it as the caller
    // spelt it.
    CString upper(name);
    upper.MakeUpper();
    // These values follow the cursor and the state of an input in progress, so undoing a command
    // must not bring old ones back.
    if (!IsInputWorkingValue(upper)) m_events->RecordOldValue(upper.GetString());
  }
  if (m_fireEvents && m_events != nullptr) return m_events->FireHeaderSysVarWillChange(name);
  return true;
}

bool KvDabebaseSystemVariable::FireHeaderSysVarChanged(LPCTSTR name, bool flag) {
  // The cached number came from the old name. It is dropped before the m_fireEvents test, so it
  // goes even while notices are muted.
  if (CString(name) == _T("DWGCODEPAGE")) m_codePage = -1;
  if (m_fireEvents && m_events != nullptr) return m_events->FireHeaderSysVarChanged(name, flag);
  return true;
}

// Writes the map as a flat chain of pairs, a name node of type 1000 followed by a copy of the
// value, in key order. The nodes are all new and belong to the caller. Null when the map is empty.
// Fields such as the current layer are not included.
resbuf* KvDabebaseSystemVariable::GetInnerExData() const {
  resbuf* head = nullptr;
  // Points at the link to fill next, at first the head itself, so the first pair needs no special
  // case.
  resbuf** tail = &head;
  for (const auto& entry : m_variables) {
    // Duplicated before the name node is made: when this fails the pair is skipped whole, and no
    // name is left in the chain without its value.
    resbuf* value = Kv::DuplicateResBufNode(entry.second);
    if (value == nullptr) continue;
    value->rbnext = nullptr;
    resbuf* name = Kv::qyutNewRb(1000);
    name->resval.rstring = Kv::NewString(entry.first.GetString());
    name->rbnext = value;
    *tail = name;
    // The next pair hangs on the value node, not on the name, which keeps names and values
    // alternating as SetInnerExData expects.
    tail = &value->rbnext;
  }
  return head;
}

// Reads back a chain of the form GetInnerExData makes, adding variables the map lacks. Variables
// the chain does not name keep their values. The chain stays the caller's. A null chain sets
// nothing but still runs the steps after the loop.
void KvDabebaseSystemVariable::SetInnerExData(const resbuf* chain) {
  // Holds the auto-create mark until the method returns, so it also covers the style written at
  // the end.
  KvDabebaseSystemVariableAutoCreateSysVar create(this);
  const resbuf* node = chain;
  // Goes on while a complete pair lies ahead: a name node of type 1000 with a node after it.
  while (node != nullptr && node->restype == 1000 && node->rbnext != nullptr) {
    const TCHAR* name = node->resval.rstring;
    const resbuf* value = node->rbnext;
    // The state of a point input belongs to the running session, so a stored one is passed over;
    // the walk still steps past its value.
    if (name != nullptr && CString(name) != _T("GETPOINTESTATUS")) {
      // A shallow copy that shares its text with the chain, made so that the link can be cut
      // without changing the caller's data. It must stay a plain resbuf: a LocalNode would free
      // the chain's text.
      resbuf single = *value;
      single.rbnext = nullptr;
      // Silent, because loading stored data is not an edit: nothing is recorded for undo and no
      // listener is told.
      SetSysVar(name, &single, false);
    }
    node = value->rbnext;
  }
  // Something other than a full pair stopped the walk. The pairs before it stay applied, but the
  // steps below are skipped.
  if (node != nullptr) return;
  // The loop may have replaced UCS numbers in the map, so the cached matrix is brought into line
  // at once.
  synchUcsMatrix();
  if constexpr (kv::kServerFamily) {
    // Data from an older file may name no dimension style: the drawing's "Standard" style
    // stands in, when there is one.
    const resbuf* style = GetSysVar(_T("DIMSTYLE"));
    if (style != nullptr && style->restype == KvRb::kHardPointerId && style->resval.mnLongPtr != 0)
      return;
    const QyDbObjectId standard =
        m_events != nullptr ? m_events->StandardDimStyleId() : QyDbObjectId();
    // Without an events object, or a "Standard" style to offer, DIMSTYLE is left as it is.
    if (standard.isNull()) return;
    // Holds a number and no text or buffer, so there is nothing to free afterwards.
    resbuf id{};
    id.restype = KvRb::kHardPointerId;
    id.resval.mnLongPtr = standard.asOldId();
    // Still under the auto-create mark: a missing variable is made.
    SetSysVar(_T("DIMSTYLE"), &id, false);
  }
}
