// "sampleapp_CutDwg" through the custom-function registry with the built module loaded into a
// started control: the files it writes, checked by ezdxf, pdfinfo and pdftoppm with Pillow, and
// the open drawing left exactly as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cadapi/database/KvBlockRecordIds.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/PythonCheck.h"

namespace {

// The module is named by its path without a file extension; KV_SAMPLEAPP_DIR is a macro the build
// has to define.
const CString kModule = CString(KV_SAMPLEAPP_DIR) + _T("/sampleapp");

// Window (0, 0)-(100, 100): a line inside, one crossing, a crossing text, a crossing reference,
// lines outside; Layout2 and Sheet1 with an entity each.
const char kDrawing[] =
    "import sys, ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "msp = doc.modelspace()\n"
    "b = doc.blocks.new('B')\n"
    "b.add_line((0, 0), (20, 0))\n"
    "b.add_circle((0, 0), 2)\n"
    "msp.add_line((10, 10), (20, 20))\n"
    "msp.add_line((50, 50), (150, 50))\n"
    "msp.add_line((200, 200), (300, 200))\n"
    "msp.add_solid([(95, 5), (105, 5), (95, 8)])\n"
    "msp.add_blockref('B', (90, 80))\n"
    "doc.layouts.new('Layout2') if 'Layout2' not in doc.layouts else None\n"
    "doc.layouts.get('Layout2').add_line((0, 0), (5, 5))\n"
    "doc.layouts.new('Sheet1').add_line((0, 0), (5, 5))\n"
    "doc.saveas(sys.argv[1])\n";

// Turns the control's wide text into a std::string, so that a failed assertion can print the last
// error.
std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

// Each case starts with its own control, a freshly generated drawing read into it and the module
// loaded, so a case can compare the open drawing before and after a cut without depending on
// another case.
class SampleAppCut : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // GTEST_SKIP returns from this function, so on a skip no control is made and the test body
    // does not run.
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
    control = Make();
    ASSERT_NE(control, nullptr);
    const std::string script = folder->Write("drawing.py", kDrawing);
    const std::string path = folder->File("drawing.dxf");
    // The script takes its output path as its first argument. A Python error gives a non-zero
    // status and stops the set-up here, before the control tries to read a drawing that was not
    // written.
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + path).c_str()), 0);
    ASSERT_NE(KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                              nullptr, 0, nullptr, false, 0),
              0);
    // The cases call the cut by its registered name, so the module has to be loaded before any
    // test body runs.
    ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  }
  // Asked anew on each use, so the checks after a cut look at whichever database is the working
  // one by then.
  QyDbDatabase* Working() { return Kv::qydbHostApplicationServices()->workingDatabase(); }
  // The handles of every block record and of the entities each holds, and the layouts' count.
  std::vector<uint64_t> State() {
    // A flat list in walking order: each block record's handle, then the handles of its entities.
    // Comparing two such lists catches an entity that was added, removed or moved to another
    // block, but not a changed property.
    std::vector<uint64_t> state;
    for (const QyDbObjectId& block : Kv::BlockRecordIds(Working())) {
      state.push_back(static_cast<uint32_t>(block.handle()));
      for (const QyDbObjectId& id : Kv::EntityIdsOf(block))
        state.push_back(static_cast<uint32_t>(id.handle()));
    }
    return state;
  }
  // The nine or five items a caller hands over.
  bool Cut(double x1, double y1, double x2, double y2, const std::string& path,
           bool withPage = false, int blackWhite = 0, double width = 2970, double height = 2100) {
    // The items are read by position and type, so this order matters: four reals for two opposite
    // corners, then the path.
    KvResbuf in;
    in.AddDouble(x1);
    in.AddDouble(y1);
    in.AddDouble(x2);
    in.AddDouble(y2);
    in.AddString(CString(path.c_str()));
    // The page items go in together or not at all: width and height as reals, the colour choice as
    // an integer, then a text.
    if (withPage) {
      in.AddDouble(width);
      in.AddDouble(height);
      in.AddLong(blackWhite);
      in.AddString(_T("drawing (1)"));
    }
    KvResbuf out;
    return Kv::CallCustomFunction(_T("sampleapp_CutDwg"), &in, &out);
  }
  // Gives the status from std::system, which is 0 only when the shell ran the command and it
  // succeeded; callers compare it with 0 and nothing else.
  int Run(const std::string& command) { return std::system(command.c_str()); }
  COcxDlg* control = nullptr;
};

TEST_F(SampleAppCut, TheDxfHoldsOnlyTheWindowAndTheOpenDrawingStaysAsItWas) {
  // All three values are taken before the cut, because the handles alone would not show a changed
  // modified flag or a new undo step.
  const std::vector<uint64_t> before = State();
  const bool modified = Working()->imp()->IsModifyed();
  const bool undo = KvDraw::HasUndo(control);
  const std::string path = folder->File("cut.dxf");
  // The corners in any order.
  ASSERT_TRUE(Cut(100, 100, 0, 0, path)) << Narrow(KvDraw::GetLastError());
  // The script gets the file, the window and the expected entity types. The line from (50, 50) to
  // (150, 50) is cut at x = 100, and so is the reference's line, which runs from (90, 80) to (110,
  // 80). The reference's circle spans x = 88 to 92 and stays whole.
  const std::string check = KV_CUT_CHECK_SCRIPT;
  // The inside line's copy, the crossing line's piece, the reference's line piece and circle;
  // the crossing solid is dropped.
  EXPECT_EQ(Run("/usr/bin/python3 " + check + " " + path + " 0 0 100 100 LINE,LINE,LINE,CIRCLE"),
            0);
  EXPECT_EQ(State(), before);
  EXPECT_EQ(Working()->imp()->IsModifyed(), modified);
  EXPECT_EQ(KvDraw::HasUndo(control), undo);
}

TEST_F(SampleAppCut, MissingOrWrongItemsAndADwgTargetFailWithoutWriting) {
  const std::string path = folder->File("none.dxf");
  KvResbuf in;
  // The other four items are well formed, so the refusal can only come from the type of this one.
  in.AddLong(0);  // an integer where a real is required
  in.AddDouble(0);
  in.AddDouble(10);
  in.AddDouble(10);
  in.AddString(CString(path.c_str()));
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleapp_CutDwg"), &in, nullptr));
  EXPECT_FALSE(Cut(0, 0, 10, 10, ""));
  EXPECT_FALSE(std::filesystem::exists(path));
  const std::string dwg = folder->File("cut.dwg");
  EXPECT_FALSE(Cut(0, 0, 100, 100, dwg));
  // The message is read right after the failed cut, before another call can replace it; Find gives
  // -1 when the text is absent.
  EXPECT_NE(KvDraw::GetLastError().Find(_T("DWG format unavailable")), -1)
      << Narrow(KvDraw::GetLastError());
  EXPECT_FALSE(std::filesystem::exists(dwg));
}

TEST_F(SampleAppCut, TheTwoPointFormCutsBetweenItsCornersAndRefusesAnEmptyPath) {
  const std::string path = folder->File("points.dxf");
  KvResbuf in;
  in.AddPoint(QyGePoint3d(0, 0, 0));
  in.AddPoint(QyGePoint3d(100, 100, 0));
  in.AddString(_T(""));
  EXPECT_FALSE(Kv::CallCustomFunction(_T("WdrpFun_CutDWG"), &in, nullptr));
  // A second list is built from the start, since the first already holds the empty path as its
  // third item.
  KvResbuf named;
  named.AddPoint(QyGePoint3d(0, 0, 0));
  named.AddPoint(QyGePoint3d(100, 100, 0));
  named.AddString(CString(path.c_str()));
  ASSERT_TRUE(Kv::CallCustomFunction(_T("WdrpFun_CutDWG"), &named, nullptr))
      << Narrow(KvDraw::GetLastError());
  // The same window as in the five-item form has to give the same four entities.
  EXPECT_EQ(Run("/usr/bin/python3 " + std::string(KV_CUT_CHECK_SCRIPT) + " " + path +
                " 0 0 100 100 LINE,LINE,LINE,CIRCLE"),
            0);
}

TEST_F(SampleAppCut, APdfHasOnePageOfTheSizesAndBlackAndWhiteIsGrey) {
  // "command -v" is built into the shell, which std::system starts, and it fails when a tool is
  // not on the path.
  if (Run("command -v pdfinfo >/dev/null && command -v pdftoppm >/dev/null") != 0)
    GTEST_SKIP() << "poppler-utils is not installed";
  if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "python3-pil is not installed";
  // Width and height are swapped between the first two cases, so the expected ratio goes from
  // about 1.414 to 0.707. Only cases with blackWhite 1 go on to the grey check.
  struct Case {
    const char* name;
    double width, height;
    int blackWhite;
  } cases[] = {
      {"landscape", 2970, 2100, 1}, {"portrait", 2100, 2970, 1}, {"colour", 2970, 2100, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The upper-case extension also requires the cut to recognise a PDF target whatever its letter
    // case.
    const std::string path = folder->File(std::string(c.name) + ".PDF");
    ASSERT_TRUE(Cut(0, 0, 100, 100, path, true, c.blackWhite, c.width, c.height))
        << Narrow(KvDraw::GetLastError());
    const std::string info = folder->File(std::string(c.name) + ".txt");
    ASSERT_EQ(Run("pdfinfo '" + path + "' > '" + info + "'"), 0);
    const std::string ratio = c.width > c.height ? "w > h" : "w < h";
    // A failed Python assert exits with a non-zero status. Only the ratio of the page's sides is
    // compared, within 0.01, so the unit pdfinfo prints does not matter.
    EXPECT_EQ(Run("/usr/bin/python3 -c \"import re,sys; t=open(sys.argv[1]).read(); "
                  "assert re.search(r'Pages:\\s+1\\b', t); "
                  "w,h=map(float, re.search(r'Page size:\\s+([\\d.]+) x ([\\d.]+)', t).groups()); "
                  "assert abs(w/h - " +
                  std::to_string(c.width / c.height) + ") < 0.01\" '" + info + "'"),
              0)
        << ratio;
    if (c.blackWhite != 1) continue;
    // With -singlefile pdftoppm adds ".png" to this name but no page number, which is why the
    // check below appends the extension itself.
    const std::string png = folder->File(c.name);
    ASSERT_EQ(Run("pdftoppm -r 20 -png -singlefile '" + path + "' '" + png + "'"), 0);
    // getcolors returns None when an image has more colours than its limit; 1<<24 covers every
    // 8-bit RGB colour, so the loop always gets a list.
    EXPECT_EQ(Run("/usr/bin/python3 -c \"import sys; from PIL import Image; "
                  "i=Image.open(sys.argv[1]).convert('RGB'); "
                  "assert all(r==g==b for (n,(r,g,b)) in i.getcolors(1<<24))\" '" +
                  png + ".png'"),
              0);
  }
}

}  // namespace
