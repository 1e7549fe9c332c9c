"""The header variables of the bridge's transfer list that python3-ezdxf knows, for the round
trip test of the header variables.

Usage: header_vars.py make OUT.dxf VERSION   a new drawing with each variable off its default
       header_vars.py names OUT.dxf VERSION  the variables naming records, off their defaults
       header_vars.py compare ORIGINAL WRITTEN
       header_vars.py compare-names ORIGINAL WRITTEN   the variables naming records only
The written drawing must pass ezdxf's audit without an error and hold each variable the
original sets with the original's value, except PLIMCHECK, which the bridge writes from
LIMCHECK (its QyDb side keeps one limits check). Prints each difference and exits 1 when there
is one, else prints "same".
"""
import sys

import ezdxf
from ezdxf.sections.headervars import HEADER_VAR_MAP

# (name, kind) in the transfer order; the names naming records are left to the table tests.
VARIABLES = """
DIMAPOST text DIMPOST text HYPERLINKBASE text DIMDSEP int CECOLOR color DIMASO flag
DIMASSOC int DIMALT flag DIMALTD int DIMALTTZ int DIMALTZ int DIMATFIT int DIMTMOVE int
DIMLUNIT int DIMFRAC int DIMLIM flag DIMSAH flag DIMSD1 flag DIMSD2 flag DIMSHO flag
DIMSOXD flag DIMTAD int DIMTIH flag DIMTIX flag DIMTOFL flag DIMTOH flag DIMTOL flag
DIMTOLJ int DIMTZIN int DIMUPT flag DIMZIN int DISPSILH flag PROXYGRAPHICS int MIRRTEXT flag
ORTHOMODE flag PDMODE int PLIMCHECK flag PLINEGEN flag PSLTSCALE flag QTEXTMODE flag REGENMODE flag
SHADEDGE int SHADEDIF int SKPOLY flag SPLFRAME flag SPLINESEGS int SPLINETYPE int
SURFTAB1 int SURFTAB2 int SURFTYPE int SURFU int SURFV int DIMTDEC int ANGDIR flag
ATTMODE int AUNITS int AUPREC int CMLJUST int DIMALTTD int DIMALTU int DIMAUNIT int
DIMCLRD int DIMCLRE int DIMCLRT int DIMDEC int FILLMODE flag LIMCHECK flag LUNITS int
LUPREC int MAXACTVP int TILEMODE flag TREEDEPTH int UNITMODE int USRTIMER flag WORLDVIEW flag
USERI1 int USERI2 int USERI3 int USERI4 int USERI5 int MEASUREMENT flag DIMADEC int
DIMAZIN int CELWEIGHT weight DIMLWD weight DIMLWE weight LWDISPLAY flag PSTYLEMODE flag
EXTNAMES flag INSUNITS int DIMSE1 flag DIMSE2 flag HALOGAP int INDEXCTL int XCLIPFRAME int
XEDIT flag HIDETEXT flag ANGBASE real CHAMFERA real CELTSCALE real CHAMFERB real
CHAMFERC real CHAMFERD real CMLSCALE real DIMALTF real DIMASZ real DIMCEN real DIMDLE real
DIMDLI real DIMEXE real DIMEXO real DIMGAP real DIMLFAC real DIMRND real DIMSCALE real
DIMTFAC real DIMTM real DIMTP real DIMTSZ real DIMTVP real DIMTXT real FILLETRAD real
LTSCALE real PDSIZE real PLINEWID real SKETCHINC real TEXTSIZE real THICKNESS real
TRACEWID real USERR1 real USERR2 real USERR3 real USERR4 real USERR5 real PELEVATION real
ELEVATION real DIMALTRND real PSVPSCALE real LIMMIN point LIMMAX point PLIMMIN point
PLIMMAX point EXTMIN point EXTMAX point INSBASE point PEXTMIN point PEXTMAX point
PINSBASE point PUCSORG point PUCSXDIR xdir PUCSYDIR ydir UCSORG point UCSXDIR xdir
UCSYDIR ydir ENDCAPS int JOINSTYLE int FINGERPRINTGUID guid VERSIONGUID guid
PUCSORGBACK point PUCSORGFRONT point PUCSORGLEFT point PUCSORGRIGHT point PUCSORGTOP point
UCSORGBACK point UCSORGBOTTOM point UCSORGFRONT point UCSORGLEFT point UCSORGRIGHT point
UCSORGTOP point CAMERADISPLAY flag CAMERAHEIGHT real CSHADOW int DIMARCSYM int DIMFXL real
DIMFXLON flag DIMJOGANG real DIMTFILL int DIMTFILLCLR int DWFFRAME int LIGHTGLYPHDISPLAY flag
LOFTANG1 real LOFTANG2 real LOFTMAG1 real LOFTMAG2 real LOFTNORMALS int LOFTPARAM int
LONGITUDE real NORTHDIRECTION real SHADOWPLANELOCATION real SHOWHIST int SOLIDHIST flag
STEPSIZE real STEPSPERSEC real LATITUDE real PSOLHEIGHT real PSOLWIDTH real TIMEZONE tz
3DDWFPREC real PROJECTNAME text DGNFRAME int
""".split()
VARIABLES = list(zip(VARIABLES[0::2], VARIABLES[1::2]))
# Values each kind takes off its default, where the default plus one would leave the range.
# PLIMCHECK stays at 0 while LIMCHECK is 1: the written one must follow LIMCHECK.
TOPS = {"PLIMCHECK": 0, "DIMASSOC": 1, "DIMTAD": 2, "DWFFRAME": 1, "DGNFRAME": 1, "SHOWHIST": 2, "CSHADOW": 1,
        "LOFTNORMALS": 2, "ENDCAPS": 1, "JOINSTYLE": 1, "INDEXCTL": 1, "XCLIPFRAME": 1,
        "HALOGAP": 3, "DIMTFILL": 1, "DIMARCSYM": 1, "DIMADEC": 3, "LUPREC": 5, "AUPREC": 3,
        "DIMZIN": 3, "DIMTZIN": 3, "DIMALTZ": 2, "DIMALTTZ": 2, "DIMAZIN": 2, "DIMTOLJ": 2,
        "DIMCLRD": 1, "DIMCLRE": 3, "DIMCLRT": 5, "DIMTFILLCLR": 4, "DIMFRAC": 1, "DIMDSEP": 44,
        "DIMATFIT": 2, "DIMTMOVE": 1, "DIMLUNIT": 3, "AUNITS": 1, "LUNITS": 3, "INSUNITS": 4,
        "CMLJUST": 1, "DIMALTU": 3, "DIMAUNIT": 1, "DIMALTD": 1, "DIMALTTD": 1, "DIMDEC": 3,
        "DIMTDEC": 3, "PDMODE": 3, "ATTMODE": 2, "SHADEDGE": 2, "SPLINETYPE": 5,
        "SURFTYPE": 5, "UNITMODE": 1, "PROXYGRAPHICS": 0, "LOFTPARAM": 5, "MAXACTVP": 48,
        "TREEDEPTH": 3030, "SHADEDIF": 60}


def known(version):
    order = ["AC1009", "AC1012", "AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027",
             "AC1032"]
    for name, kind in VARIABLES:
        var = HEADER_VAR_MAP.get("$" + name)
        if var is not None and order.index(var.mindxf) <= order.index(version):
            yield name, kind, var


def off_default(name, kind, var):
    d = var.default
    if name in TOPS:
        return TOPS[name]
    if kind == "flag":
        return 0 if d else 1
    if kind == "int":
        return d + 1
    if kind == "color":
        return 5
    if kind == "weight":
        return 25
    if kind == "tz":
        return 1000
    if kind == "real":
        return d + 0.25 if abs(d) < 1e10 else 0.25
    if kind == "point":
        return tuple(float(i + 1) for i in range(len(d)))
    if kind == "xdir":
        return (0.0, 1.0, 0.0)
    if kind == "ydir":
        return (-1.0, 0.0, 0.0)
    if kind == "guid":
        return "{12345678-1234-1234-1234-123456789ABC}"
    return {"DIMAPOST": "[]in", "DIMPOST": "<> mm", "HYPERLINKBASE": "http://h/",
            "PROJECTNAME": "site"}[name]


def make(path, version):
    doc = ezdxf.new(version)
    for name, kind, var in known(doc.dxfversion):
        doc.header["$" + name] = off_default(name, kind, var)
    doc.saveas(path)


# The variables naming records, with the record each names in the "names" drawing.
NAMED = {"CLAYER": "Walls", "CELTYPE": "DASHED", "TEXTSTYLE": "OpenSans", "DIMSTYLE": "EZDXF",
         "DIMTXSTY": "OpenSans", "DIMLTYPE": "DASHED", "DIMLTEX1": "CENTER",
         "DIMLTEX2": "DASHED"}


def names(path, version):
    doc = ezdxf.new(version, setup=True)
    doc.layers.add("Walls", color=3)
    for name, record in NAMED.items():
        var = HEADER_VAR_MAP["$" + name]
        if var.mindxf <= doc.dxfversion:
            doc.header["$" + name] = record
    doc.saveas(path)


def close(a, b):
    if isinstance(a, (tuple, list)) or hasattr(a, "x"):
        a, b = tuple(a), tuple(b)
        n = min(len(a), len(b))
        return all(abs(float(a[i]) - float(b[i])) <= 1e-9 * max(1.0, abs(float(a[i])))
                   for i in range(n))
    if isinstance(a, float) or isinstance(b, float):
        return abs(float(a) - float(b)) <= 1e-9 * max(1.0, abs(float(a)))
    return a == b


def compare(original, written, only_names=False):
    a = ezdxf.readfile(original)
    b = ezdxf.readfile(written)
    problems = []
    compared = 0
    auditor = b.audit()
    for error in auditor.errors:
        problems.append("audit: %s" % (error.message,))
    if only_names:
        checked = [(n, "name", None) for n in NAMED]
    else:
        checked = list(known(a.dxfversion))
    for name, kind, var in checked:
        key = "$" + name
        if key not in a.header:
            continue
        want = a.header[key]
        if name == "PLIMCHECK":
            want = a.header.get("$LIMCHECK", 0)
        if key not in b.header:
            problems.append("%s missing" % name)
            continue
        got = b.header[key]
        compared += 1
        if kind == "name" and isinstance(want, str) and isinstance(got, str):
            want, got = want.lower(), got.lower()
        if not close(want, got):
            problems.append("%s: %r, written %r" % (name, want, got))
    if problems:
        print("\n".join(problems))
        return 1
    print("same (%d variables)" % compared)
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "names":
        names(sys.argv[2], sys.argv[3])
    else:
        sys.exit(compare(sys.argv[2], sys.argv[3], sys.argv[1] == "compare-names"))
