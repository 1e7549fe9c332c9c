// The pencil as a new user tries it in the viewer program on a private X display: the command
// typed, a stroke dragged with the mouse and closed with a click, Esc; the stroke shows in the
// dimension layer's red, and the drawing saved as DXF holds it as an LWPOLYLINE on that layer.
// The test links no part of the program; it reads the screen over its own connection.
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

const std::string kProgram = KVVIEW_PROGRAM;

bool IsRed(uint32_t p) { return (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) < 60; }
bool IsBlue(uint32_t p) {
  return (p >> 16 & 0xFF) < 60 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) > 200;
}

class PencilShown : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kProgram)) << kProgram << ": the whole build makes it";
    const std::filesystem::path module =
        std::filesystem::path(kProgram).parent_path().parent_path() / "lib" /
        "extools52(2017)x64.kpl";
    if (!std::filesystem::exists(module)) GTEST_SKIP() << module << " is not built";
    if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is needed to make the drawing";
    drawing = folder.File("pencil.dxf");
    folder.Write("make.py",
                 "import ezdxf, sys\n"
                 "d = ezdxf.new('R2010')\n"
                 "d.modelspace().add_line((0, 0), (100, 100), dxfattribs={'color': 5})\n"
                 "d.saveas(sys.argv[1])\n");
    ASSERT_EQ(
        kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.File("make.py"), drawing}, nullptr),
        0);
    ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
    ASSERT_EQ(kvtest::StartShown(xvfb.Name(), {kProgram, drawing}, "kvview - pencil.dxf", &program,
                                 &window),
              "");
    ASSERT_TRUE(kvtest::WaitFor([&] { return Count(IsBlue) > 20; }));
    ASSERT_TRUE(kvtest::XWindowGeometry(xvfb.Name(), window, &left, &top, &width, &height));
  }
  void TearDown() override { kvtest::CloseShown(xvfb.Name(), program.get(), window, 30000); }
  int Xdotool(const std::vector<std::string>& args, std::string* output = nullptr) {
    return kvtest::Xdotool(xvfb.Name(), args, output);
  }
  int Type(const std::string& text) {
    const int typed = Xdotool({"type", "--delay", "20", text});
    return typed != 0 ? typed : Xdotool({"key", "Return"});
  }
  // The mouse to a point of the window, given as shares of its size.
  int MoveTo(double x, double y) {
    const int moved =
        Xdotool({"mousemove", "--sync", std::to_string(left + static_cast<int>(x * width)),
                 std::to_string(top + static_cast<int>(y * height))});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return moved;
  }
  kvtest::XWindowPixels Pixels() { return kvtest::ReadXWindow(xvfb.Name(), window); }
  int Count(bool (*match)(uint32_t)) {
    const kvtest::XWindowPixels pixels = Pixels();
    return kvtest::Count(pixels, 0, 0, pixels.width, pixels.height, match);
  }
  // What the window shows, kept for a person to look at when the test fails.
  void Keep(const std::string& name) {
    if (HasFailure()) Pixels().WritePng(::testing::TempDir() + "extools_pencil_" + name + ".png");
  }

  kvtest::TempFolder folder{"extoolspencil"};
  kvtest::EnvironmentScope homeScope{"HOME", folder.MakeFolder("home")};
  kvtest::EnvironmentScope configScope{"XDG_CONFIG_HOME", nullptr};
  kvtest::EnvironmentScope profileScope{"KVCAD_PROFILE", nullptr};
  std::string drawing;
  kvtest::XvfbDisplay xvfb;
  std::unique_ptr<kvtest::DisplayClient> program;
  uint32_t window = 0;
  int left = 0, top = 0, width = 0, height = 0;
};

TEST_F(PencilShown, AStrokeDraggedAndClickedShowsAndIsSavedOnTheDimensionLayer) {
  ASSERT_EQ(Count(IsRed), 0) << "the drawing has no red";
  ASSERT_EQ(Type("KvET_Pencil"), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The button goes down where the stroke starts; the stroke follows the dragged mouse and
  // ends with a click where the drag stopped; Esc ends the command.
  ASSERT_EQ(MoveTo(0.3, 0.3), 0);
  ASSERT_EQ(Xdotool({"mousedown", "1"}), 0);
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{
           {0.35, 0.32}, {0.45, 0.4}, {0.55, 0.35}, {0.65, 0.45}})
    ASSERT_EQ(MoveTo(x, y), 0);
  ASSERT_EQ(Xdotool({"mouseup", "1"}), 0);
  ASSERT_EQ(Xdotool({"click", "1"}), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_EQ(Xdotool({"key", "Escape"}), 0);
  const bool shown = kvtest::WaitFor([&] { return Count(IsRed) > 150; });
  Keep("stroke");
  ASSERT_TRUE(shown) << "the stroke shows in the dimension layer's red: " << Count(IsRed);

  const std::string saved = folder.File("saved.dxf");
  ASSERT_EQ(Type("SaveAsDwg"), 0);
  ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "Save As"}), 0);
  ASSERT_EQ(Type(saved), 0);
  ASSERT_TRUE(
      kvtest::WaitFor([&] { return kvtest::ReadFile(saved).find("EOF") != std::string::npos; }));
  folder.Write("read.py",
               "import ezdxf, sys\n"
               "d = ezdxf.readfile(sys.argv[1])\n"
               "for e in d.modelspace().query('LWPOLYLINE'):\n"
               "    print(e.dxf.layer, len(e))\n");
  std::string said;
  ASSERT_EQ(kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.File("read.py"), saved}, &said),
            0);
  EXPECT_EQ(said, "KvDimLayer 4\n");
  // The program says the save went well; OK takes the box away, and the close box ends it.
  std::string box;
  ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "KvDraw"}, &box), 0);
  ASSERT_EQ(Xdotool({"key", "Return"}), 0);
  ASSERT_TRUE(kvtest::WaitFor([&] {
    std::string still;
    Xdotool({"search", "--onlyvisible", "--name", "KvDraw"}, &still);
    return still.empty();
  }));
  ASSERT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
  EXPECT_EQ(program->Wait(30000), 0);
  window = 0;
}

}  // namespace
