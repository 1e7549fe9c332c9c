// The enhanced attribute editor in the desktop program as a user meets it, on a private X
// display: a double click on a block reference with an attribute opens the editor, a value typed
// and Return close it, and the view then shows the drawing again and takes typed commands: the
// drawing saved as DXF through the typed save-as command holds the new value. The test links no
// part of the program; it needs the program and the modules the whole build makes beside the
// libraries.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WaitFor.h"
#include "platform/testing/XWindowPixels.h"
#include "platform/testing/XvfbDisplay.h"

namespace {

const std::string kProgram = CADSHELL_PROGRAM;

using kvtest::Count;
using kvtest::WaitFor;

bool IsBlue(uint32_t p) {
  return (p >> 16 & 0xFF) < 60 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) > 150;
}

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

class AttributeEditShown : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is needed to make the drawing";
    const std::string module = std::filesystem::path(kProgram).parent_path().parent_path() / "lib" /
                               "cadtools52(2017)x64.kpl";
    if (!std::filesystem::exists(module)) GTEST_SKIP() << module << " is not built";
    folder.Write("make.py", kMaker);
    drawing = folder.File("tagged.dxf");
    ASSERT_EQ(
        kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.File("make.py"), drawing}, nullptr),
        0);
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
  }
  int Xdotool(const std::vector<std::string>& args, std::string* output = nullptr) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return kvtest::RunWithDisplay(xvfb.Name(), argv, output);
  }
  kvtest::XWindowPixels Pixels() { return kvtest::ReadXWindow(xvfb.Name(), window); }
  void Keep(const kvtest::XWindowPixels& pixels, const std::string& name) {
    pixels.WritePng(::testing::TempDir() + "attedit_" + name + ".png");
  }

  kvtest::TempFolder folder{"attributeedit"};
  std::string home = folder.MakeFolder("home");
  kvtest::EnvironmentScope homeScope{"HOME", home};
  kvtest::EnvironmentScope configScope{"XDG_CONFIG_HOME", nullptr};
  kvtest::EnvironmentScope profileScope{"KVCAD_PROFILE", nullptr};
  kvtest::EnvironmentScope dataScope{"XDG_DATA_HOME", nullptr};
  std::string drawing;
  kvtest::XvfbDisplay xvfb;
  std::unique_ptr<kvtest::DisplayClient> program;
  uint32_t window = 0;
};

TEST_F(AttributeEditShown, ADoubleClickEditsTheValueAndTheViewShowsAndTakesCommandsAfter) {
  program = std::make_unique<kvtest::DisplayClient>(xvfb.Name(),
                                                    std::vector<std::string>{kProgram, drawing});
  ASSERT_TRUE(program->Started());
  std::string found;
  ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "^CAD"}, &found), 0);
  window = static_cast<uint32_t>(std::stoul(found));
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
  ASSERT_EQ(Xdotool({"type", "--delay", "10", "SaveAsDwg"}), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "Save As"}), 0);
  ASSERT_EQ(Xdotool({"type", "--delay", "10", saved}), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  ASSERT_TRUE(WaitFor([&] { return kvtest::ReadFile(saved).find("EOF") != std::string::npos; }));
  folder.Write("read.py", kReader);
  std::string said;
  ASSERT_EQ(kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.File("read.py"), saved}, &said),
            0)
      << said;
  EXPECT_EQ(said, "ATTRIB NUMBER NEW7\n");
  ASSERT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
  EXPECT_EQ(program->Wait(30000), 0);
}

}  // namespace
