/*
 * Prepares two controls with two related drawings, so that a comparison can be checked entity by
 * entity. The set-up makes the controls and turns handle support on; Open then runs the embedded
 * Python script, which writes both DXF files and prints names with handles, and reads each file
 * into its control. Named turns a printed name into an id of the first drawing, and Code looks
 * that id up in the records of a comparison. Open therefore has to run before Named can find
 * anything.
 */
#include "drawcore/control/tests/CompareTestSupport.h"

#include <sstream>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbHandle.h"
#include "drawcore/analysis/KvCompare.h"
#include "drawcore/analysis/KvCompareImp.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/core/KvKernel.h"
#include "platform/testing/PythonCheck.h"

namespace {

// argv: the first drawing, the second, the variant. Prints "name handle" for every named
// entity of the first drawing.
constexpr const char* kScript = R"PY(
import sys, ezdxf
from ezdxf.math import Matrix44
first, second, variant = sys.argv[1], sys.argv[2], sys.argv[3]

def build():
    d = ezdxf.new('R2010')
    # Above the handles of the reader's default drawing, so that the entities keep theirs.
    d.entitydb.handles.reset('20000')
    d.layers.add('WALL')
    d.layers.add('OFFL').off()
    d.layers.add('FROZ').freeze()
    d.styles.add('ALT', font='romans.shx')
    for name in ('A$C1', '$DX'):
        b = d.blocks.new(name)
        b.add_line((0, 0), (4, 4))
    m = d.modelspace()
    e = {}
    e['short'] = m.add_line((0, 0), (1, 0))
    e['long'] = m.add_line((100, 0), (130, 0))
    e['moved'] = m.add_circle((50, 50), 5)
    e['absent'] = m.add_arc((200, 0), 3, 0, 90)
    e['colour'] = m.add_line((0, 100), (10, 100), dxfattribs={'color': 1})
    e['layer'] = m.add_line((0, 200), (10, 200))
    e['style'] = m.add_text('A', height=2.5, dxfattribs={'insert': (0, 300)})
    e['content'] = m.add_text('B', height=2.5, dxfattribs={'insert': (0, 320)})
    e['escaped'] = m.add_text('\\U+4E2D', height=2.5, dxfattribs={'insert': (0, 340)})
    e['anonymous'] = m.add_blockref('A$C1', (300, 300))
    e['off'] = m.add_line((0, 400), (10, 400), dxfattribs={'layer': 'OFFL'})
    e['frozen'] = m.add_line((0, 420), (10, 420), dxfattribs={'layer': 'FROZ'})
    e['invisible'] = m.add_line((0, 440), (10, 440))
    e['copied'] = m.add_line((0, 500), (10, 500))
    return d, e

if variant.startswith('many'):
    # That many short lines in the first drawing, none in the second.
    d = ezdxf.new('R2010')
    d.entitydb.handles.reset('20000')
    for i in range(int(variant[4:])):
        d.modelspace().add_line((0, 2 * i), (1, 2 * i))
    d.saveas(first)
    ezdxf.new('R2010').saveas(second)
    sys.exit(0)
if variant == 'splines':
    # Two splines copied in place (the copies under other handles, printed as copy1 and copy2),
    # one bent in place and one kept, with a line between them.
    d = ezdxf.new('R2010')
    d.entitydb.handles.reset('20000')
    m = d.modelspace()
    m.add_line((0, 50), (10, 50))
    points = lambda x, y: [(x, 0), (x + 2, y), (x + 6, 4), (x + 9, 0)]
    e = {name: m.add_open_spline(points(x, 5))
         for name, x in (('far1', 0), ('far2', 100), ('bent', 200), ('kept', 300))}
    d.saveas(first)
    for name, entity in e.items():
        print(name, entity.dxf.handle)
    for name, copy in (('far1', 'copy1'), ('far2', 'copy2')):
        twin = e[name].copy()
        m.add_entity(twin)
        m.delete_entity(e[name])
        print(copy, twin.dxf.handle)
    e['bent'].control_points = points(200, 6)
    d.saveas(second)
    sys.exit(0)
d, e = build()
d.saveas(first)
for name, entity in e.items():
    print(name, entity.dxf.handle)
m = d.modelspace()
if variant == 'edited':
    e['moved'].dxf.center = (500, 500)
    m.delete_entity(e['absent'])
    e['colour'].dxf.color = 3
    e['layer'].dxf.layer = 'WALL'
    e['layer'].dxf.end = (12, 200)
    e['style'].dxf.style = 'ALT'
    e['content'].dxf.text = 'C'
    e['content'].dxf.style = 'ALT'
    e['escaped'].dxf.text = '\u4e2d'
    e['anonymous'].dxf.name = '$DX'
    e['anonymous'].dxf.zscale = 3
    for name in ('off', 'frozen', 'invisible'):
        e[name].translate(7, 7, 0)
    m.delete_entity(e['copied'])
    m.add_line((0, 500), (10, 500))
else:
    shift = Matrix44.translate(1000, -250, 0)
    for name, entity in e.items():
        entity.transform(shift)
    e['moved'].translate(40, 0, 0)
d.saveas(second)
)PY";

// The handle road finds an entity of the first drawing in the second by its handle: both are
// read with the file's handles (the process keeps them while the case runs).
const int kContent = Qycore::kReadAll | Qycore::kReadKeepHandles;

}  // namespace

void CompareTest::SetUp() {
  ControlTest::SetUp();
  // A skip returns before the first control is made; TearDown takes a null first as the sign that
  // there is nothing to put back.
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  first = Make(RECT{0, 0, 600, 400});
  second = Make(RECT{0, 400, 600, 800});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Taken with both controls made, so this is the document that is active when the case itself
  // begins.
  m_active = Kv::ActiveDoc();
  m_keptHandles = Kv::IsSupportEntHandle();
  // Turned on before Open reads the drawings, so that the handles the script printed still
  // identify the entities read. The old setting is saved just above.
  Kv::SetIsSupportEntHandle(true);
}

void CompareTest::TearDown() {
  // The comparison leaves the second control's document active: the case's own comes back.
  if (first != nullptr) {
    // Both settings go back before the base tear-down, which frees the controls and then clears
    // the active document itself.
    Kv::SetActiveDoc(m_active);
    Kv::SetIsSupportEntHandle(m_keptHandles);
  }
  ControlTest::TearDown();
}

bool CompareTest::Open(const std::string& variant) {
  const std::string script = folder->Write("drawings.py", kScript);
  const std::string a = folder->File("first.dxf"), b = folder->File("second.dxf");
  // The arguments are joined by spaces without quotes, so neither the paths nor the variant may
  // contain a space.
  const std::string listing =
      kvtest::CommandOutput("/usr/bin/python3 " + script + " " + a + " " + b + " " + variant);
  // The output is read as pairs of words, a name and its handle. For "splines" the pairs copy1 and
  // copy2 carry handles made after the first drawing was saved, so they belong to the second,
  // while Named searches the first.
  std::istringstream lines(listing);
  std::string name, handle;
  while (lines >> name >> handle) handles[name] = handle;
  // A variant such as "many25" writes 25 lines but prints no names, so an empty map is right for
  // it. For the other variants it means that no listing came back.
  if (variant.rfind("many", 0) != 0) {
    EXPECT_FALSE(handles.empty()) << "no drawing was written";
  }
  for (auto [control, path] : {std::pair{first, a}, std::pair{second, b}}) {
    const int read = KvDraw::ReadDwg(control, CString(path.c_str()), false, kContent, nullptr,
                                     nullptr, 0, nullptr, false, 0);
    EXPECT_EQ(read, 1) << path;
    if (read != 1) return false;
  }
  return true;
}

// The printed handle is looked up in the database of the first control, because the names describe
// the first drawing. An unknown name ends early with a null id.
QyDbObjectId CompareTest::Named(const std::string& name) const {
  const auto found = handles.find(name);
  if (found == handles.end()) return QyDbObjectId();
  QyDbObjectId id;
  KvDraw::GetDatabase(first)->getAcDbObjectId(id, false,
                                              QyDbHandle(CString(found->second.c_str())));
  return id;
}

// The records are keyed by entity id, and an id without a record gives -1. A null id from Named
// gives -1 too unless the records hold it, so a misspelt name can look like an entity without a
// difference.
int CompareTest::Code(const KvCompare& compare, const QyDbObjectId& id) {
  const auto& records = compare.State().Records();
  const auto found = records.find(id);
  return found != records.end() ? found->second.code : -1;
}
