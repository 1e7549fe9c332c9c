/*
 * Keeps the table of drawing header variables and reads and writes them by name on the database,
 * with type checks and defaults. A typed accessor first finds the variable's definition and checks
 * its kind, then goes through headerValue or setHeaderValue, which choose where the value lives.
 * Variables with a DXF name are read from m_header and written through setSysVar, those without
 * one sit in m_kitOnlyHeader, and the code page is the number m_codePage. A variable that was
 * never set, or whose stored value has the wrong type, reads as its table default. References to
 * layers, styles and blocks are stored as names and turned into object ids on reading.
 */
#include "dwgbridge/sdk/OdDbHeaderVars.h"

#include <string>

#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdString.h"

namespace {

using K = OdDbHeaderKind;

// The defaults are those of a new metric drawing. A range is kept for the variables whose
// values index a choice; the others take any value of their kind.
const OdDbHeaderVarDef kVars[] = {
    {"DIMAPOST", "$DIMAPOST", 1, K::kText, {0, 0, 0}, "", 1.0, 0.0},
    {"DIMBLK", "$DIMBLK", 1, K::kBlock, {0, 0, 0}, "", 1.0, 0.0},
    {"DIMBLK1", "$DIMBLK1", 1, K::kBlock, {0, 0, 0}, "", 1.0, 0.0},
    {"DIMBLK2", "$DIMBLK2", 1, K::kBlock, {0, 0, 0}, "", 1.0, 0.0},
    {"DIMLDRBLK", "$DIMLDRBLK", 1, K::kBlock, {0, 0, 0}, "", 1.0, 0.0},
    {"DIMPOST", "$DIMPOST", 1, K::kText, {0, 0, 0}, "", 1.0, 0.0},
    {"HYPERLINKBASE", "$HYPERLINKBASE", 1, K::kText, {0, 0, 0}, "", 1.0, 0.0},
    {"DWGCODEPAGE", "$DWGCODEPAGE", 3, K::kText, {0, 0, 0}, "ANSI_1252", 1.0, 0.0},
    {"CELTYPE", "$CELTYPE", 6, K::kLinetype, {0, 0, 0}, "ByLayer", 1.0, 0.0},
    {"CLAYER", "$CLAYER", 8, K::kLayer, {0, 0, 0}, "0", 1.0, 0.0},
    {"CMLSTYLE", "$CMLSTYLE", 2, K::kMlineStyle, {0, 0, 0}, "Standard", 1.0, 0.0},
    {"DIMTXSTY", "$DIMTXSTY", 7, K::kTextStyle, {0, 0, 0}, "Standard", 1.0, 0.0},
    {"DIMSTYLE", "$DIMSTYLE", 2, K::kDimStyle, {0, 0, 0}, "ISO-25", 1.0, 0.0},
    {"TEXTSTYLE", "$TEXTSTYLE", 7, K::kTextStyle, {0, 0, 0}, "Standard", 1.0, 0.0},
    {"DIMDSEP", "$DIMDSEP", 70, K::kInt16, {44.0, 0, 0}, nullptr, 1.0, 0.0},
    {"CECOLOR", "$CECOLOR", 62, K::kColor, {256.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMASO", "$DIMASO", 70, K::kInt16, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMASSOC", "$DIMASSOC", 280, K::kInt8, {2.0, 0, 0}, nullptr, 0.0, 2.0},
    {"DIMALT", "$DIMALT", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMALTD", "$DIMALTD", 70, K::kInt16, {3.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMALTTZ", "$DIMALTTZ", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMALTZ", "$DIMALTZ", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMATFIT", "$DIMATFIT", 70, K::kInt16, {3.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMTMOVE", "$DIMTMOVE", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMLUNIT", "$DIMLUNIT", 70, K::kInt16, {2.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMFRAC", "$DIMFRAC", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMLIM", "$DIMLIM", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMSAH", "$DIMSAH", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMSD1", "$DIMSD1", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMSD2", "$DIMSD2", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMSHO", "$DIMSHO", 70, K::kBool, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMSOXD", "$DIMSOXD", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMTAD", "$DIMTAD", 70, K::kInt16, {1.0, 0, 0}, nullptr, 0.0, 4.0},
    {"DIMTIH", "$DIMTIH", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMTIX", "$DIMTIX", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMTOFL", "$DIMTOFL", 70, K::kBool, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMTOH", "$DIMTOH", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMTOL", "$DIMTOL", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMTOLJ", "$DIMTOLJ", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMTZIN", "$DIMTZIN", 70, K::kInt16, {8.0, 0, 0}, nullptr, 0.0, 15.0},
    {"DIMUPT", "$DIMUPT", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMZIN", "$DIMZIN", 70, K::kInt16, {8.0, 0, 0}, nullptr, 0.0, 15.0},
    {"DISPSILH", "$DISPSILH", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"PELLIPSE", nullptr, 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"PROXYGRAPHICS", "$PROXYGRAPHICS", 70, K::kInt16, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"MIRRTEXT", "$MIRRTEXT", 70, K::kBool, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"ORTHOMODE", "$ORTHOMODE", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"PDMODE", "$PDMODE", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"PLIMCHECK", "$PLIMCHECK", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"PLINEGEN", "$PLINEGEN", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"PSLTSCALE", "$PSLTSCALE", 70, K::kBool, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"QTEXTMODE", "$QTEXTMODE", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"REGENMODE", "$REGENMODE", 70, K::kBool, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"SHADEDGE", "$SHADEDGE", 70, K::kInt16, {3.0, 0, 0}, nullptr, 1.0, 0.0},
    {"SHADEDIF", "$SHADEDIF", 70, K::kInt16, {70.0, 0, 0}, nullptr, 1.0, 0.0},
    {"SKPOLY", "$SKPOLY", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"SPLFRAME", "$SPLFRAME", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"SPLINESEGS", "$SPLINESEGS", 70, K::kInt16, {8.0, 0, 0}, nullptr, 1.0, 0.0},
    {"SPLINETYPE", "$SPLINETYPE", 70, K::kInt16, {6.0, 0, 0}, nullptr, 1.0, 0.0},
    {"SURFTAB1", "$SURFTAB1", 70, K::kInt16, {6.0, 0, 0}, nullptr, 1.0, 0.0},
    {"SURFTAB2", "$SURFTAB2", 70, K::kInt16, {6.0, 0, 0}, nullptr, 1.0, 0.0},
    {"SURFTYPE", "$SURFTYPE", 70, K::kInt16, {6.0, 0, 0}, nullptr, 1.0, 0.0},
    {"SURFU", "$SURFU", 70, K::kInt16, {6.0, 0, 0}, nullptr, 1.0, 0.0},
    {"SURFV", "$SURFV", 70, K::kInt16, {6.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMTDEC", "$DIMTDEC", 70, K::kInt16, {2.0, 0, 0}, nullptr, 1.0, 0.0},
    {"ANGDIR", "$ANGDIR", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"ATTMODE", "$ATTMODE", 70, K::kInt16, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"AUNITS", "$AUNITS", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"AUPREC", "$AUPREC", 70, K::kInt16, {2.0, 0, 0}, nullptr, 0.0, 8.0},
    {"CMLJUST", "$CMLJUST", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMALTTD", "$DIMALTTD", 70, K::kInt16, {3.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMALTU", "$DIMALTU", 70, K::kInt16, {2.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMAUNIT", "$DIMAUNIT", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMCLRD", "$DIMCLRD", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMCLRE", "$DIMCLRE", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMCLRT", "$DIMCLRT", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMDEC", "$DIMDEC", 70, K::kInt16, {2.0, 0, 0}, nullptr, 0.0, 8.0},
    {"FILLMODE", "$FILLMODE", 70, K::kBool, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"ISOLINES", nullptr, 70, K::kInt16, {4.0, 0, 0}, nullptr, 1.0, 0.0},
    {"LIMCHECK", "$LIMCHECK", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"LUNITS", "$LUNITS", 70, K::kInt16, {2.0, 0, 0}, nullptr, 1.0, 0.0},
    {"LUPREC", "$LUPREC", 70, K::kInt16, {4.0, 0, 0}, nullptr, 0.0, 8.0},
    {"MAXACTVP", "$MAXACTVP", 70, K::kInt16, {64.0, 0, 0}, nullptr, 1.0, 0.0},
    {"TILEMODE", "$TILEMODE", 70, K::kBool, {1.0, 0, 0}, nullptr, 0.0, 1.0},
    {"TEXTQLTY", nullptr, 70, K::kInt16, {50.0, 0, 0}, nullptr, 1.0, 0.0},
    {"TREEDEPTH", "$TREEDEPTH", 70, K::kInt16, {3020.0, 0, 0}, nullptr, 1.0, 0.0},
    {"UNITMODE", "$UNITMODE", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"USRTIMER", "$USRTIMER", 70, K::kBool, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"WORLDVIEW", "$WORLDVIEW", 70, K::kBool, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"USERI1", "$USERI1", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"USERI2", "$USERI2", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"USERI3", "$USERI3", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"USERI4", "$USERI4", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"USERI5", "$USERI5", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"MEASUREMENT", "$MEASUREMENT", 70, K::kInt32, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMADEC", "$DIMADEC", 70, K::kInt16, {0.0, 0, 0}, nullptr, -1.0, 8.0},
    {"DIMAZIN", "$DIMAZIN", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"CELWEIGHT", "$CELWEIGHT", 370, K::kInt16, {-1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMLWD", "$DIMLWD", 70, K::kInt32, {-2.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMLWE", "$DIMLWE", 70, K::kInt32, {-2.0, 0, 0}, nullptr, 1.0, 0.0},
    {"LWDISPLAY", "$LWDISPLAY", 290, K::kBool8, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"PSTYLEMODE", "$PSTYLEMODE", 290, K::kBool8, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"EXTNAMES", "$EXTNAMES", 290, K::kBool8, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"INSUNITS", "$INSUNITS", 70, K::kInt32, {6.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMSE1", "$DIMSE1", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMSE2", "$DIMSE2", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"HALOGAP", "$HALOGAP", 280, K::kInt8, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"INDEXCTL", "$INDEXCTL", 280, K::kInt8, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"XCLIPFRAME", "$XCLIPFRAME", 280, K::kInt8, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"XEDIT", "$XEDIT", 290, K::kBool8, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"HIDETEXT", "$HIDETEXT", 280, K::kInt8, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"TSTACKSIZE", nullptr, 70, K::kInt16, {70.0, 0, 0}, nullptr, 1.0, 0.0},
    {"TSTACKALIGN", nullptr, 70, K::kInt16, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"ANGBASE", "$ANGBASE", 50, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"CHAMFERA", "$CHAMFERA", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"CELTSCALE", "$CELTSCALE", 40, K::kReal, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"CHAMFERB", "$CHAMFERB", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"CHAMFERC", "$CHAMFERC", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"CHAMFERD", "$CHAMFERD", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"CMLSCALE", "$CMLSCALE", 40, K::kReal, {20.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMALTF", "$DIMALTF", 40, K::kReal, {0.03937007874, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMASZ", "$DIMASZ", 40, K::kReal, {2.5, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMCEN", "$DIMCEN", 40, K::kReal, {2.5, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMDLE", "$DIMDLE", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMDLI", "$DIMDLI", 40, K::kReal, {3.75, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMEXE", "$DIMEXE", 40, K::kReal, {1.25, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMEXO", "$DIMEXO", 40, K::kReal, {0.625, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMGAP", "$DIMGAP", 40, K::kReal, {0.625, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMLFAC", "$DIMLFAC", 40, K::kReal, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMRND", "$DIMRND", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMSCALE", "$DIMSCALE", 40, K::kReal, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMTFAC", "$DIMTFAC", 40, K::kReal, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMTM", "$DIMTM", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMTP", "$DIMTP", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMTSZ", "$DIMTSZ", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMTVP", "$DIMTVP", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMTXT", "$DIMTXT", 40, K::kReal, {2.5, 0, 0}, nullptr, 0.0, 1e+300},
    {"FACETRES", nullptr, 40, K::kReal, {0.5, 0, 0}, nullptr, 1.0, 0.0},
    {"FILLETRAD", "$FILLETRAD", 40, K::kReal, {10.0, 0, 0}, nullptr, 1.0, 0.0},
    {"LTSCALE", "$LTSCALE", 40, K::kReal, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"PDSIZE", "$PDSIZE", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"PLINEWID", "$PLINEWID", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"SKETCHINC", "$SKETCHINC", 40, K::kReal, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"TEXTSIZE", "$TEXTSIZE", 40, K::kReal, {2.5, 0, 0}, nullptr, 1.0, 0.0},
    {"THICKNESS", "$THICKNESS", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"TRACEWID", "$TRACEWID", 40, K::kReal, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"USERR1", "$USERR1", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"USERR2", "$USERR2", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"USERR3", "$USERR3", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"USERR4", "$USERR4", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"USERR5", "$USERR5", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"P_ELEVATION", "$PELEVATION", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"ELEVATION", "$ELEVATION", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMALTRND", "$DIMALTRND", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"PSVPSCALE", "$PSVPSCALE", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"LIMMIN", "$LIMMIN", 10, K::kPoint2d, {0.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"LIMMAX", "$LIMMAX", 10, K::kPoint2d, {420.0, 297.0, 0.0}, nullptr, 1.0, 0.0},
    {"P_LIMMIN", "$PLIMMIN", 10, K::kPoint2d, {0.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"P_LIMMAX", "$PLIMMAX", 10, K::kPoint2d, {420.0, 297.0, 0.0}, nullptr, 1.0, 0.0},
    {"EXTMIN", "$EXTMIN", 10, K::kPoint3d, {1e+20, 1e+20, 1e+20}, nullptr, 1.0, 0.0},
    {"EXTMAX", "$EXTMAX", 10, K::kPoint3d, {-1e+20, -1e+20, -1e+20}, nullptr, 1.0, 0.0},
    {"INSBASE", "$INSBASE", 10, K::kPoint3d, {0.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"P_EXTMIN", "$PEXTMIN", 10, K::kPoint3d, {1e+20, 1e+20, 1e+20}, nullptr, 1.0, 0.0},
    {"P_EXTMAX", "$PEXTMAX", 10, K::kPoint3d, {-1e+20, -1e+20, -1e+20}, nullptr, 1.0, 0.0},
    {"P_INSBASE", "$PINSBASE", 10, K::kPoint3d, {0.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"P_UCSORG", "$PUCSORG", 10, K::kPoint3d, {0.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"P_UCSXDIR", "$PUCSXDIR", 10, K::kVector3d, {1.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"P_UCSYDIR", "$PUCSYDIR", 10, K::kVector3d, {0.0, 1.0, 0.0}, nullptr, 1.0, 0.0},
    {"UCSORG", "$UCSORG", 10, K::kPoint3d, {0.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"UCSXDIR", "$UCSXDIR", 10, K::kVector3d, {1.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"UCSYDIR", "$UCSYDIR", 10, K::kVector3d, {0.0, 1.0, 0.0}, nullptr, 1.0, 0.0},
    {"ENDCAPS", "$ENDCAPS", 280, K::kInt8, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"JOINSTYLE", "$JOINSTYLE", 280, K::kInt8, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"FINGERPRINTGUID",
     "$FINGERPRINTGUID",
     2,
     K::kText,
     {0, 0, 0},
     "{00000000-0000-0000-0000-000000000000}",
     1.0,
     0.0},
    {"VERSIONGUID",
     "$VERSIONGUID",
     2,
     K::kText,
     {0, 0, 0},
     "{00000000-0000-0000-0000-000000000000}",
     1.0,
     0.0},
    {"PUCSORGBACK", "$PUCSORGBACK", 10, K::kPoint3d, {0.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"PUCSORGFRONT", "$PUCSORGFRONT", 10, K::kPoint3d, {0.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"PUCSORGLEFT", "$PUCSORGLEFT", 10, K::kPoint3d, {0.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"PUCSORGRIGHT", "$PUCSORGRIGHT", 10, K::kPoint3d, {0.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"PUCSORGTOP", "$PUCSORGTOP", 10, K::kPoint3d, {0.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"UCSORGBACK", "$UCSORGBACK", 10, K::kPoint3d, {0.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"UCSORGBOTTOM", "$UCSORGBOTTOM", 10, K::kPoint3d, {0.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"UCSORGFRONT", "$UCSORGFRONT", 10, K::kPoint3d, {0.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"UCSORGLEFT", "$UCSORGLEFT", 10, K::kPoint3d, {0.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"UCSORGRIGHT", "$UCSORGRIGHT", 10, K::kPoint3d, {0.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"UCSORGTOP", "$UCSORGTOP", 10, K::kPoint3d, {0.0, 0.0, 0.0}, nullptr, 1.0, 0.0},
    {"CAMERADISPLAY", "$CAMERADISPLAY", 290, K::kBool8, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"CAMERAHEIGHT", "$CAMERAHEIGHT", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"CSHADOW", "$CSHADOW", 280, K::kInt8, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMARCSYM", "$DIMARCSYM", 70, K::kInt16, {0.0, 0, 0}, nullptr, 0.0, 2.0},
    {"DIMFXL", "$DIMFXL", 40, K::kReal, {1.0, 0, 0}, nullptr, 0.0, 1e+300},
    {"DIMFXLON", "$DIMFXLON", 70, K::kBool, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMJOGANG", "$DIMJOGANG", 40, K::kReal, {0.785398163397, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMTFILL", "$DIMTFILL", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMTFILLCLR", "$DIMTFILLCLR", 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DWFFRAME", "$DWFFRAME", 280, K::kInt8, {2.0, 0, 0}, nullptr, 1.0, 0.0},
    {"LIGHTGLYPHDISPLAY", "$LIGHTGLYPHDISPLAY", 280, K::kInt8, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"LOFTANG1", "$LOFTANG1", 40, K::kReal, {1.570796326795, 0, 0}, nullptr, 1.0, 0.0},
    {"LOFTANG2", "$LOFTANG2", 40, K::kReal, {1.570796326795, 0, 0}, nullptr, 1.0, 0.0},
    {"LOFTMAG1", "$LOFTMAG1", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"LOFTMAG2", "$LOFTMAG2", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"LOFTNORMALS", "$LOFTNORMALS", 280, K::kInt8, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"LOFTPARAM", "$LOFTPARAM", 70, K::kInt32, {7.0, 0, 0}, nullptr, 1.0, 0.0},
    {"LONGITUDE", "$LONGITUDE", 40, K::kReal, {-122.394, 0, 0}, nullptr, 1.0, 0.0},
    {"NORTHDIRECTION", "$NORTHDIRECTION", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"SHADOWPLANELOCATION", "$SHADOWPLANELOCATION", 40, K::kReal, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"SHOWHIST", "$SHOWHIST", 280, K::kInt8, {1.0, 0, 0}, nullptr, 1.0, 0.0},
    {"SOLIDHIST", "$SOLIDHIST", 280, K::kInt8, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"STEPSIZE", "$STEPSIZE", 40, K::kReal, {100.0, 0, 0}, nullptr, 1.0, 0.0},
    {"STEPSPERSEC", "$STEPSPERSEC", 40, K::kReal, {24.0, 0, 0}, nullptr, 1.0, 0.0},
    {"LATITUDE", "$LATITUDE", 40, K::kReal, {37.795, 0, 0}, nullptr, 1.0, 0.0},
    {"PSOLHEIGHT", "$PSOLHEIGHT", 40, K::kReal, {0.08, 0, 0}, nullptr, 1.0, 0.0},
    {"PSOLWIDTH", "$PSOLWIDTH", 40, K::kReal, {0.005, 0, 0}, nullptr, 1.0, 0.0},
    {"TIMEZONE", "$TIMEZONE", 70, K::kInt32, {-8000.0, 0, 0}, nullptr, 1.0, 0.0},
    {"DIMLTEX1", "$DIMLTEX1", 6, K::kLinetype, {0, 0, 0}, "", 1.0, 0.0},
    {"DIMLTEX2", "$DIMLTEX2", 6, K::kLinetype, {0, 0, 0}, "", 1.0, 0.0},
    {"DIMLTYPE", "$DIMLTYPE", 6, K::kLinetype, {0, 0, 0}, "", 1.0, 0.0},
    {"3DDWFPREC", "$3DDWFPREC", 40, K::kReal, {2.0, 0, 0}, nullptr, 1.0, 0.0},
    {"OBSCUREDCOLOR", nullptr, 70, K::kInt16, {257.0, 0, 0}, nullptr, 1.0, 0.0},
    {"OBSCUREDLTYPE", nullptr, 70, K::kInt16, {0.0, 0, 0}, nullptr, 1.0, 0.0},
    {"PROJECTNAME", "$PROJECTNAME", 1, K::kText, {0, 0, 0}, "", 1.0, 0.0},
    {"DGNFRAME", "$DGNFRAME", 280, K::kInt8, {2.0, 0, 0}, nullptr, 1.0, 0.0},
    {"WIPEOUTFRAME", nullptr, 70, K::kInt16, {1.0, 0, 0}, nullptr, 1.0, 0.0},
};

// The first entry doubles as the fallback of both lookups below, so 1252 has to stay at the front.
// The rest may stand in any order, since both lookups scan the whole list.
const OdCodePageEntry kCodePages[] = {
    {1252, "ANSI_1252"}, {874, "ANSI_874"},   {932, "ANSI_932"},   {936, "ANSI_936"},
    {949, "ANSI_949"},   {950, "ANSI_950"},   {1250, "ANSI_1250"}, {1251, "ANSI_1251"},
    {1253, "ANSI_1253"}, {1254, "ANSI_1254"}, {1255, "ANSI_1255"}, {1256, "ANSI_1256"},
    {1257, "ANSI_1257"}, {1258, "ANSI_1258"}, {1361, "ANSI_1361"},
};

}  // namespace

// A colour counts as a number here, so CECOLOR is read and written through the integer accessors
// and its default comes from number[0].
bool OdDbHeaderVarDef::isNumber() const {
  return kind == K::kBool || kind == K::kBool8 || kind == K::kInt8 || kind == K::kInt16 ||
         kind == K::kInt32 || kind == K::kReal || kind == K::kColor;
}
// The three kinds share one storage form, a 3D point. Only kPoint2d is treated differently later,
// where the accessors force its z to zero.
bool OdDbHeaderVarDef::isPoint() const {
  return kind == K::kPoint2d || kind == K::kPoint3d || kind == K::kVector3d;
}
// This leans on the order of the enumerators in OdDbHeaderKind: the kinds that name a record or
// style must stand from kLayer to the end. A text or number kind added after kLayer would be taken
// for a name and be accepted by the id accessors.
bool OdDbHeaderVarDef::isName() const { return kind >= K::kLayer; }

// Hands out the static table itself, so the pointer stays valid for the whole run and must not be
// freed. An entry holds the plain name, the DXF name (null for a variable kept only in
// m_kitOnlyHeader), the group code, the kind, the numeric default, the text default and the two
// range bounds. Entries without a range carry 1.0 and 0.0 as bounds.
const OdDbHeaderVarDef* OdDbHeaderVars::all(std::size_t& count) {
  count = sizeof kVars / sizeof kVars[0];
  return kVars;
}

// Accepts the plain name or the DXF name, with or without the dollar sign and in any ASCII case.
// The two can differ: "$pelevation" loses its dollar sign, fails against the plain name
// P_ELEVATION, and then matches that entry's DXF name $PELEVATION. An unknown or empty name gives
// null, which callers have to check.
const OdDbHeaderVarDef* OdDbHeaderVars::find(std::string_view name) {
  if (!name.empty() && name.front() == '$') name.remove_prefix(1);
  const std::string key = OdCodePage::asciiLower(name);
  // A linear scan that lowers the table names again on each call. The first match wins, so a new
  // entry must not reuse a plain or DXF name that stands earlier in the table.
  for (const OdDbHeaderVarDef& v : kVars) {
    if (OdCodePage::asciiLower(v.name) == key) return &v;
    // Adding 1 skips the leading dollar sign, so each DXF name in the table must begin with one.
    // The null test comes first because some entries, such as ISOLINES, have no DXF name.
    if (v.dxfName && OdCodePage::asciiLower(v.dxfName + 1) == key) return &v;
  }
  return nullptr;
}

// Same contract as the variable table: a pointer to static data, with the number of entries
// returned through count.
const OdCodePageEntry* OdCodePageTable::all(std::size_t& count) {
  count = sizeof kCodePages / sizeof kCodePages[0];
  return kCodePages;
}

// Ignores ASCII case and never reports failure: "ansi_1251" gives 1251, while a name that is not
// listed gives 1252. A caller that must tell an unknown name from a real ANSI_1252 has to compare
// the names itself.
int OdCodePageTable::fromName(std::string_view name) {
  const std::string key = OdCodePage::asciiLower(name);
  for (const OdCodePageEntry& e : kCodePages)
    if (OdCodePage::asciiLower(e.name) == key) return e.codePage;
  return kCodePages[0].codePage;
}

// The reverse lookup, with the same fallback: 932 gives "ANSI_932" and an unlisted number gives
// "ANSI_1252". The result is a static string and is never null.
const char* OdCodePageTable::nameOf(int codePage) {
  for (const OdCodePageEntry& e : kCodePages)
    if (e.codePage == codePage) return e.name;
  return kCodePages[0].name;
}

// The typed header accessors of the database.
namespace {

// The gate in front of the typed accessors. It throws eInvalidInput both for an unknown name and
// for a known variable of the wrong kind, so getHeaderInt("LTSCALE") fails here because LTSCALE is
// a real. The returned reference points into the static table and may be kept.
const OdDbHeaderVarDef& Need(std::string_view name, bool ok(const OdDbHeaderVarDef&)) {
  const OdDbHeaderVarDef* def = OdDbHeaderVars::find(name);
  if (!def || !ok(*def)) throw OdError(eInvalidInput, "header variable " + std::string(name));
  return *def;
}

// Takes in booleans and colours as well as the integer kinds; among the numbers only kReal is left
// out. Together with IsReal it splits the numeric variables so that each one answers to exactly
// one pair of accessors.
bool IsInteger(const OdDbHeaderVarDef& d) { return d.isNumber() && d.kind != K::kReal; }
bool IsReal(const OdDbHeaderVarDef& d) { return d.kind == K::kReal; }
bool IsPoint(const OdDbHeaderVarDef& d) { return d.isPoint(); }
// Names count as text too, so CLAYER can be read or set either as a string through the text
// accessors or as an object through the id accessors.
bool IsText(const OdDbHeaderVarDef& d) { return d.kind == K::kText || d.isName(); }
bool IsName(const OdDbHeaderVarDef& d) { return d.isName(); }

// An exact comparison is enough because d.name comes from the table, not from the caller; find has
// already dealt with case and the dollar sign.
bool IsCodePage(const OdDbHeaderVarDef& d) { return std::string_view(d.name) == "DWGCODEPAGE"; }

// Chooses the getter from the type of the buffer's own group code, not from the variable's kind,
// because a stored value may carry another numeric type than the table's. Integers of up to 32
// bits fit in a double exactly, so passing through double loses nothing.
double NumberOf(const OdResBuf* rb) {
  switch (OdDxfCode::_getType(rb->restype())) {
    case OdDxfCode::Bool:
      return rb->getBool() ? 1.0 : 0.0;
    case OdDxfCode::Integer8:
      return rb->getInt8();
    case OdDxfCode::Integer16:
      return rb->getInt16();
    case OdDxfCode::Integer32:
      return rb->getInt32();
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
      return rb->getDouble();
    default:
      // Reached for a string, a point or another type that is not a number. Fits keeps such values
      // from being returned out of m_header for a numeric variable, so this guards against a
      // buffer that came by another way.
      throw OdError(eInvalidResBuf, "a number expected");
  }
}

// Builds a buffer under the variable's group code. The setter follows the type of that code and
// not the kind: DIMALT is a kBool with code 70, a 16-bit integer group in DXF, so it is stored as
// the integer 0 or 1 and not as a bool.
OdResBufPtr NumberRb(const OdDbHeaderVarDef& def, double value) {
  OdResBufPtr rb = OdResBuf::newRb(def.code);
  switch (OdDxfCode::_getType(rb->restype())) {
    case OdDxfCode::Bool:
      rb->setBool(value != 0.0);
      break;
    case OdDxfCode::Integer8:
      rb->setInt8(static_cast<int8_t>(value));
      break;
    case OdDxfCode::Integer16:
      rb->setInt16(static_cast<int16_t>(value));
      break;
    case OdDxfCode::Integer32:
      rb->setInt32(static_cast<int32_t>(value));
      break;
    // Takes the remaining codes of numeric variables, the lengths and factors under 40 and the
    // angle ANGBASE under 50, which hold doubles.
    default:
      rb->setDouble(value);
      break;
  }
  return rb;
}

// Compares families of types rather than exact types, so a numeric variable accepts any numeric
// buffer: an integer 2 stored for LTSCALE is fine and reads as 2.0. A string stored for LTSCALE
// does not fit, and headerValue then passes it over.
bool Fits(const OdDbHeaderVarDef& def, const OdResBuf& value) {
  const OdDxfCode::Type type = OdDxfCode::_getType(value.restype());
  if (def.isPoint()) return type == OdDxfCode::Point;
  if (def.isNumber())
    return type == OdDxfCode::Bool || type == OdDxfCode::Integer8 || type == OdDxfCode::Integer16 ||
           type == OdDxfCode::Integer32 || type == OdDxfCode::Double || type == OdDxfCode::Angle;
  // Text and name variables end up here. Names may be stored under codes with types of their own,
  // such as code 8 for a layer, so the name types count as well as plain strings.
  return type == OdDxfCode::String || type == OdDxfCode::Name || type == OdDxfCode::LayerName;
}

void CheckRange(const OdDbHeaderVarDef& def, double value) {
  // NaN is the one value that does not equal itself, so the first test rejects it even for a
  // variable without a range. The bounds are inclusive: DIMZIN, with 0 to 15, takes 15 and throws
  // on 16, and DIMADEC takes -1. The upper bound of 1e+300 on DIMTXT also shuts out infinity.
  if (!(value == value) || (def.hasRange() && (value < def.minimum || value > def.maximum)))
    throw OdError(eInvalidInput, std::string(def.name) + " out of range");
}

}  // namespace

// Tries the sources in order: the code page member, then the stored value, then the table default.
// The result is a newly built buffer or a copy of the stored chain, so a caller may change it
// without touching the database.
OdResBufPtr OdDbDatabase::headerValue(const OdDbHeaderVarDef& def) const {
  // This comes before the search because the code page is held as a number in m_codePage. A
  // $DWGCODEPAGE item in m_header is therefore not consulted, although the variable has a DXF
  // name.
  if (IsCodePage(def)) {
    OdResBufPtr rb = OdResBuf::newRb(def.code);
    rb->setString(OdString(OdCodePageTable::nameOf(m_codePage)));
    return rb;
  }
  if (def.dxfName) {
    // A value of another kind than the table's (a file that put a text where a number
    // belongs) reads as the default instead of failing every reader of the variable.
    const std::string key = OdCodePage::asciiLower(def.dxfName);
    // Names in m_header carry the dollar sign, so the key keeps it, unlike in find. An item that
    // has no value or does not fit is skipped and the search goes on, so the first usable one
    // wins.
    for (const auto& v : m_header)
      if (OdCodePage::asciiLower(v.name) == key && v.value && Fits(def, *v.value))
        return v.value->copyChain();
  } else {
    // The key is the plain table name, the same one setHeaderValue writes under. There is no type
    // check here because the setters below build these buffers from the same definition.
    auto it = m_kitOnlyHeader.find(def.name);
    if (it != m_kitOnlyHeader.end()) return it->second->copyChain();
  }
  // Reached when nothing usable is stored. An unset LIMMAX reads as the point (420, 297, 0), an
  // unset LUPREC as the number 4 and an unset CLAYER as the text "0". For a number, NumberRb
  // replaces this buffer with one of its own.
  OdResBufPtr rb = OdResBuf::newRb(def.code);
  if (def.isPoint())
    rb->setPoint3d(OdGePoint3d(def.number[0], def.number[1], def.number[2]));
  else if (def.isNumber())
    rb = NumberRb(def, def.number[0]);
  else
    rb->setString(OdString(def.text ? def.text : ""));
  return rb;
}

// Writes to the place headerValue reads from, so both must divide the variables by dxfName in the
// same way. It checks neither kind nor range; the typed setters do that before calling. The code
// page must not come this way, since its value is read from m_codePage.
void OdDbDatabase::setHeaderValue(const OdDbHeaderVarDef& def, const OdResBufPtr& value) {
  // The map takes over the buffer pointer it is given, so the buffer should not be altered
  // afterwards. The setters below pass one made for the call.
  if (def.dxfName)
    setSysVar(def.dxfName, value.get());
  else
    m_kitOnlyHeader[def.name] = value;
}

// Booleans come back as 0 or 1. If the stored buffer holds a double, the cast drops the fraction,
// so 2.7 reads as 2. The temporary buffer lives until the end of the full expression, which keeps
// the raw pointer from get() valid while NumberOf reads it.
int OdDbDatabase::getHeaderInt(std::string_view name) const {
  return static_cast<int>(NumberOf(headerValue(Need(name, IsInteger)).get()));
}

// Only kReal variables pass, so asking for LUPREC here throws even though its value would convert.
// A real variable that was stored as an integer is still read, since NumberOf goes by the buffer.
double OdDbDatabase::getHeaderReal(std::string_view name) const {
  return NumberOf(headerValue(Need(name, IsReal)).get());
}

OdGePoint3d OdDbDatabase::getHeaderPoint(std::string_view name) const {
  const OdDbHeaderVarDef& def = Need(name, IsPoint);
  OdGePoint3d p = headerValue(def)->getPoint3d();
  // A stored value may carry a z even for a 2D variable such as LIMMIN; clearing it keeps callers
  // from ever seeing one.
  if (def.kind == K::kPoint2d) p.z = 0.0;
  return p;
}

// Also serves the name variables, giving the bare name without checking that such a record exists,
// and DWGCODEPAGE, for which headerValue makes the name from m_codePage.
OdString OdDbDatabase::getHeaderText(std::string_view name) const {
  return headerValue(Need(name, IsText))->getString();
}

// Looks the stored name up afresh on each call, so the answer follows the current contents of the
// tables. Plain text variables such as DIMPOST are refused, since they name no object.
OdDbObjectId OdDbDatabase::getHeaderId(std::string_view name) const {
  const OdDbHeaderVarDef& def = Need(name, IsName);
  const OdString text = headerValue(def)->getString();
  // An empty name means that nothing is chosen, as in the default of DIMBLK, and is answered with
  // a null id without any lookup. setHeaderId writes the same empty text for a null id, so the two
  // agree.
  if (text.isEmpty()) return OdDbObjectId();
  switch (def.kind) {
    case K::kLayer:
      return findRecord(m_layerTable, text);
    case K::kLinetype:
      return findRecord(m_linetypeTable, text);
    case K::kTextStyle:
      return findRecord(m_textStyleTable, text);
    case K::kDimStyle:
      return findRecord(m_dimStyleTable, text);
    case K::kBlock:
      return findRecord(m_blockTable, text);
    // Multiline styles end up here, the one name kind without a case above. They have no symbol
    // table but live in the ACAD_MLINESTYLE dictionary under the named objects dictionary. If
    // either dictionary is missing, the answer is a null id. The smart pointers named and styles
    // must outlive the raw pointers cast from them.
    default: {
      OdDbObjectPtr named = m_namedObjects.openObject();
      auto* root = OdDbDictionary::cast(named.get());
      const OdDbObjectId stylesId = root ? root->getAt("ACAD_MLINESTYLE") : OdDbObjectId();
      OdDbObjectPtr styles = stylesId.openObject();
      auto* dictionary = OdDbDictionary::cast(styles.get());
      return dictionary ? dictionary->getAt(text) : OdDbObjectId();
    }
  }
}

void OdDbDatabase::setHeaderInt(std::string_view name, int value) {
  const OdDbHeaderVarDef& def = Need(name, IsInteger);
  // The range is tested on the value as given, before booleans are reduced to 0 or 1. TILEMODE has
  // the range 0 to 1 and so throws on 2, while ORTHOMODE has none and takes 5 as 1.
  CheckRange(def, value);
  if (def.kind == K::kBool || def.kind == K::kBool8) value = value != 0 ? 1 : 0;
  setHeaderValue(def, NumberRb(def, value));
}

// NaN is refused for any real variable by CheckRange; limits apply only where the table has them,
// so DIMTXT refuses -1 while DIMTVP accepts it.
void OdDbDatabase::setHeaderReal(std::string_view name, double value) {
  const OdDbHeaderVarDef& def = Need(name, IsReal);
  CheckRange(def, value);
  setHeaderValue(def, NumberRb(def, value));
}

void OdDbDatabase::setHeaderPoint(std::string_view name, const OdGePoint3d& value) {
  const OdDbHeaderVarDef& def = Need(name, IsPoint);
  OdResBufPtr rb = OdResBuf::newRb(def.code);
  // The z of a 2D variable is dropped on writing as well as on reading, so LIMMAX given (100, 50,
  // 7) is stored as (100, 50, 0).
  rb->setPoint3d(def.kind == K::kPoint2d ? OdGePoint3d(value.x, value.y, 0.0) : value);
  setHeaderValue(def, rb);
}

// A name variable is stored as given, with no lookup of the record; the name is only resolved when
// getHeaderId is called. Use setHeaderId where the object must be checked first.
void OdDbDatabase::setHeaderText(std::string_view name, const OdString& value) {
  const OdDbHeaderVarDef& def = Need(name, IsText);
  // The code page has to end up in m_codePage, where headerValue reads it, so this returns before
  // a buffer is built. "ANSI_932" sets 932, and a name that is not in the list sets 1252 without
  // an error.
  if (IsCodePage(def)) {
    m_codePage = OdCodePageTable::fromName(value.utf8());
    return;
  }
  OdResBufPtr rb = OdResBuf::newRb(def.code);
  rb->setString(value);
  setHeaderValue(def, rb);
}

// The inverse of getHeaderId: it checks that the object is of the sort the variable refers to,
// then stores its name, not its id. All checks run before the write at the end, so a rejected id
// leaves the old value in place.
void OdDbDatabase::setHeaderId(std::string_view name, const OdDbObjectId& id) {
  const OdDbHeaderVarDef& def = Need(name, IsName);
  OdString text;
  // A null id skips the checks and leaves the text empty, which clears the reference.
  if (!id.isNull()) {
    OdDbObjectPtr object = id.safeOpenObject();
    OdDbObjectId table;
    switch (def.kind) {
      case K::kLayer:
        table = m_layerTable;
        break;
      case K::kLinetype:
        table = m_linetypeTable;
        break;
      case K::kTextStyle:
        table = m_textStyleTable;
        break;
      case K::kDimStyle:
        table = m_dimStyleTable;
        break;
      case K::kBlock:
        table = m_blockTable;
        break;
      // Only a multiline style variable gets here. Its table stays null, since its objects belong
      // to a dictionary and are handled in the branch for that kind below.
      default:
        break;
    }
    if (auto* record = OdDbSymbolTableRecord::cast(object.get())) {
      // Without the owner test a text style called "Standard" could be set as CLAYER, and its name
      // would later be looked up among the layers and find a different record or none.
      if (record->ownerId() != table) throw OdError(eInvalidInput, "a record of another table");
      text = record->getName();
    } else if (def.kind == K::kMlineStyle) {
      // A multiline style goes by its entry name in the style dictionary.
      OdDbObjectPtr owner = object->ownerId().openObject();
      // The entry name is taken from the owning dictionary because getHeaderId looks styles up by
      // entry name. An owner that is not a dictionary has no such name to give, so it is refused.
      auto* dictionary = OdDbDictionary::cast(owner.get());
      if (!dictionary) throw OdError(eInvalidInput, "a style outside its dictionary");
      text = dictionary->nameAt(id);
    } else {
      // The object is not a symbol table record and the variable does not take a multiline style,
      // for example a line entity passed for CLAYER.
      throw OdError(eInvalidInput, "not a record");
    }
  }
  OdResBufPtr rb = OdResBuf::newRb(def.code);
  rb->setString(text);
  setHeaderValue(def, rb);
}
