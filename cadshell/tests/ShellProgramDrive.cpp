#include "cadshell/tests/ShellProgramDrive.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

#include "platform/testing/PythonCheck.h"
#include "platform/testing/WaitFor.h"

namespace shelldrive {

bool IsRed(uint32_t p) { return (p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) < 60; }
bool IsBlue(uint32_t p) {
  return (p >> 16 & 0xFF) < 60 && (p >> 8 & 0xFF) < 60 && (p & 0xFF) > 150;
}
bool IsDark(uint32_t p) { return (p >> 16 & 0xFF) < 90 && (p >> 8 & 0xFF) < 90 && (p & 0xFF) < 90; }
bool IsLight(uint32_t p) {
  return (p >> 16 & 0xFF) >= 200 && (p >> 8 & 0xFF) >= 200 && (p & 0xFF) >= 200;
}

ShownProgram::ShownProgram(const std::string& scratch, std::string keepPrefix)
    : keepPrefix_(std::move(keepPrefix)), folder(scratch) {}

void ShownProgram::MakeDrawing(const std::string& module, const std::string& script,
                               const std::string& name) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is needed to make the drawing";
  const std::string path =
      std::filesystem::path(CADSHELL_PROGRAM).parent_path().parent_path() / "lib" / module;
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not built";
  folder.Write("make.py", script);
  drawing = folder.File(name);
  ASSERT_EQ(
      kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.File("make.py"), drawing}, nullptr),
      0);
  ASSERT_TRUE(xvfb.Running()) << xvfb.Error();
}

void ShownProgram::StartProgram(const std::vector<std::string>& args) {
  std::vector<std::string> argv{CADSHELL_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
  program = std::make_unique<kvtest::DisplayClient>(xvfb.Name(), argv);
  ASSERT_TRUE(program->Started());
  std::string found;
  ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "^CAD"}, &found), 0);
  window = static_cast<uint32_t>(std::stoul(found));
}

int ShownProgram::Xdotool(const std::vector<std::string>& args, std::string* output) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return kvtest::RunWithDisplay(xvfb.Name(), argv, output);
}

int ShownProgram::Click(int x, int y) {
  const int moved = Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  return moved != 0 ? moved : Xdotool({"click", "1"});
}

int ShownProgram::TypeCommand(const std::string& command) {
  const int typed = Xdotool({"type", "--delay", "10", command});
  return typed != 0 ? typed : Xdotool({"key", "Return"});
}

void ShownProgram::SaveAsDxf(const std::string& path) {
  ASSERT_EQ(TypeCommand("SaveAsDwg"), 0);
  ASSERT_EQ(Xdotool({"search", "--sync", "--onlyvisible", "--name", "Save As"}), 0);
  ASSERT_EQ(TypeCommand(path), 0);
  ASSERT_TRUE(
      kvtest::WaitFor([&] { return kvtest::ReadFile(path).find("EOF") != std::string::npos; }));
}

void ShownProgram::ReadWithPython(const std::string& script, const std::string& path,
                                  std::string* said) {
  folder.Write("read.py", script);
  ASSERT_EQ(kvtest::RunWithDisplay("", {"/usr/bin/python3", folder.File("read.py"), path}, said), 0)
      << *said;
}

void ShownProgram::CloseAndExpectExit() {
  ASSERT_TRUE(kvtest::SendXDeleteWindow(xvfb.Name(), window));
  EXPECT_EQ(program->Wait(30000), 0);
}

kvtest::XWindowPixels ShownProgram::Pixels() { return kvtest::ReadXWindow(xvfb.Name(), window); }

void ShownProgram::Keep(const kvtest::XWindowPixels& pixels, const std::string& name) {
  if (!::testing::Test::HasFailure()) return;
  pixels.WritePng(::testing::TempDir() + keepPrefix_ + "_" + name + ".png");
}

int ShownProgram::ViewRight(const kvtest::XWindowPixels& pixels, int row) {
  int right = 0;
  while (right < pixels.width && IsDark(pixels.At(right, row))) ++right;
  return right;
}

}  // namespace shelldrive
