// The enhanced attribute editor in the desktop program as a user meets it, on a private X
// display: a double click on a block reference with an attribute opens the editor, a value typed
// and Return close it, and the view then shows the drawing again and takes typed commands: the
// drawing saved as DXF through the typed save-as command holds the new value. The test links no
// part of the program; it needs the program and the modules the whole build makes beside the
// libraries.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "cadshell/tests/ShellProgramDrive.h"
#include "platform/testing/WaitFor.h"

namespace {

using kvtest::Count;
using kvtest::WaitFor;
using shelldrive::IsBlue;

// A block of one blue diagonal line and a tag, referenced once with the value "OLD".
constexpr const char* kMaker = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
b = d.blocks.new('TAGGED')
b.add_line((0, 0), (100, 100), dxfattribs={'color': 5})
b.add_attdef('NUMBER', (10, 60), dxfattribs={'height': 5})
m = d.modelspace()
r = m.add_blockref('TAGGED', (0, 0))
r.add_auto_attribs({'NUMBER': 'OLD'})
d.header['$EXTMIN'] = (0, 0, 0)
d.header['$EXTMAX'] = (100, 100, 0)
from ezdxf import zoom
zoom.extents(m)
d.saveas(sys.argv[1])
)PY";

constexpr const char* kReader = R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
for e in d.modelspace().query('INSERT'):
    for a in e.attribs:
        print('ATTRIB', a.dxf.tag, a.dxf.text)
)PY";

class AttributeEditShown : public shelldrive::ShownProgram {
 protected:
  AttributeEditShown() : ShownProgram("attributeedit", "attedit") {}
  void SetUp() override { MakeDrawing("cadtools52(2017)x64.kpl", kMaker, "tagged.dxf"); }
};

TEST_F(AttributeEditShown, ADoubleClickEditsTheValueAndTheViewShowsAndTakesCommandsAfter) {
  ASSERT_NO_FATAL_FAILURE(StartProgram({drawing}));
  // The blue line of the block shows once the drawing is read.
  const bool read = WaitFor([&] { return Count(Pixels(), 0, 60, 640, 700, IsBlue) > 20; });
  const kvtest::XWindowPixels shown = Pixels();
  Keep(shown, "shown");
  ASSERT_TRUE(read);
  const int blueBefore = Count(shown, 0, 60, 640, 700, IsBlue);
  // A point of the line, a quarter along it from its lower end.
  int top = -1, bottom = -1;
  for (int y = 60; y < 700; ++y)
    if (Count(shown, 0, y, 640, y + 1, IsBlue) > 0) {
      if (top < 0) top = y;
      bottom = y;
    }
  ASSERT_GT(bottom, top);
  const int clickY = bottom - (bottom - top) / 4;
  int clickX = 0;
  while (clickX < 640 && !IsBlue(shown.At(clickX, clickY))) ++clickX;
  ASSERT_LT(clickX, 640);
  ASSERT_EQ(Xdotool({"mousemove", std::to_string(clickX), std::to_string(clickY)}), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  ASSERT_EQ(Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}), 0);
  // The editor, "增强属性编辑器" under the program's prefix.
  ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "^KvDraw-"}), 0);
  // The value is selected, so that the typed one replaces it.
  ASSERT_EQ(Xdotool({"type", "--delay", "10", "NEW7"}), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  ASSERT_TRUE(WaitFor([&] {
    std::string still;
    return Xdotool({"search", "--onlyvisible", "--name", "^KvDraw-"}, &still) != 0;
  })) << "the editor closes on Return";
  // Away from the drawing, so that the cursor's cross is not counted; the keys typed next go
  // to the command line, as before the editor.
  ASSERT_EQ(Xdotool({"mousemove", "20", "100"}), 0);
  // The whole line again, also where the editor stood over the view.
  const bool again =
      WaitFor([&] { return Count(Pixels(), 0, 60, 640, 700, IsBlue) * 10 >= blueBefore * 9; });
  Keep(Pixels(), "after");
  EXPECT_TRUE(again) << "the view shows the drawing again after the editor";

  const std::string saved = folder.File("edited.dxf");
  ASSERT_NO_FATAL_FAILURE(SaveAsDxf(saved));
  std::string said;
  ASSERT_NO_FATAL_FAILURE(ReadWithPython(kReader, saved, &said));
  EXPECT_EQ(said, "ATTRIB NUMBER NEW7\n");
  CloseAndExpectExit();
}

}  // namespace
