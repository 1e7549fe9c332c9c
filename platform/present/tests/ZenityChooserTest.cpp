// The zenity choosers: the arguments they give zenity, and what they make of its answers. A fake
// zenity first on PATH records its arguments and answers as told, so the real one is never run.
#include "platform/present/ZenityChooser.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"

namespace {

using Arguments = std::vector<std::string>;

// A title no shell could take as one word.
const std::string kAwkwardTitle = "Open \"my\" drawing; rm -rf ~ $(id) `id` 'x'";

// A file choice lists save or open, title, starting path, filter and whether to confirm
// overwriting. The results are compared as lists, so the awkward title must stay one element with
// its quotes, semicolon and backquotes unchanged.
TEST(ZenityArguments, EachTextIsOneArgument) {
  struct Case {
    const char* what;
    Arguments arguments;
    // A filter string is name and pattern pairs parted by bars. Semicolons become spaces, and *.*
    // becomes *. In the third case the nameless filter takes its patterns as its name, "Empty" is
    // dropped for having no pattern, and "Last" still counts although no bars close the string.
    // Empty titles and paths add no option.
    Arguments expected;
  } const cases[] = {
      {"open with filters",
       ZenityFileArguments({false, kAwkwardTitle, "/home/u/a b.dxf",
                            "Drawings (*.dwg;*.dxf)|*.dwg;*.dxf|All files (*.*)|*.*||", false}),
       {"zenity", "--file-selection", "--title=" + kAwkwardTitle, "--filename=/home/u/a b.dxf",
        "--file-filter=Drawings (*.dwg;*.dxf) | *.dwg *.dxf", "--file-filter=All files (*.*) | *"}},
      {"save asking before overwriting",
       ZenityFileArguments({true, "Save", "", "PDF|*.pdf||", true}),
       {"zenity", "--file-selection", "--save", "--confirm-overwrite", "--title=Save",
        "--file-filter=PDF | *.pdf"}},
      {"no title, a nameless filter, an empty pattern and no closing bars",
       ZenityFileArguments({false, "", "", "|*.kvg; *.dxf ;|Empty||Last|*.png", false}),
       {"zenity", "--file-selection", "--file-filter=*.kvg *.dxf | *.kvg *.dxf",
        "--file-filter=Last | *.png"}},
      {"folder",
       ZenityFolderArguments(kAwkwardTitle, "/data/out"),
       {"zenity", "--file-selection", "--directory", "--title=" + kAwkwardTitle,
        "--filename=/data/out/"}},
      {"folder given with its slash",
       ZenityFolderArguments("", "/data/"),
       {"zenity", "--file-selection", "--directory", "--filename=/data/"}},
      {"colour",
       ZenityColourArguments("Colour", RGB(255, 128, 0)),
       {"zenity", "--color-selection", "--title=Colour", "--color=rgb(255,128,0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.arguments, c.expected);
  }
}

// Spaces around the numbers and a closing newline are accepted, and the alpha of rgba is read
// over. A part outside 0 to 255, a wrong number of parts, a missing bracket, an unknown form or a
// bad hex digit refuses the whole text.
TEST(ZenityColour, AnswersThatAreColoursAndThatAreNot) {
  struct Case {
    const char* text;
    bool ok;
    COLORREF colour;
  } const cases[] = {
      {"rgb(255,0,0)", true, RGB(255, 0, 0)},
      {" rgb(1, 2, 3)\n", true, RGB(1, 2, 3)},
      {"rgba(0,128,255,0.5)", true, RGB(0, 128, 255)},
      {"#10ff7f", true, RGB(0x10, 0xff, 0x7f)},
      {"rgb(256,0,0)", false, 0},
      {"rgb(-1,0,0)", false, 0},
      {"rgb(1,2)", false, 0},
      {"rgba(1,2,3)", false, 0},
      {"rgb(1,2,3", false, 0},
      {"hsl(1,2,3)", false, 0},
      {"#12345", false, 0},
      {"#12345g", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // RGB() leaves the top byte zero, so no expected colour equals this start value, and a parse
    // that reports success without storing a colour is caught.
    COLORREF colour = 0xFFFFFFFF;
    EXPECT_EQ(ZenityParseColour(c.text, &colour), c.ok);
    if (c.ok) {
      EXPECT_EQ(colour, c.colour);
    }
  }
}

// A fake zenity in a scratch folder first on PATH: it writes its arguments, each ended by a
// zero byte, prints the answer it was given and ends with the status it was given.
class FakeZenity : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string bin = m_folder.MakeFolder("bin");
    // The zero byte after each argument keeps spaces and newlines inside it apart from its end.
    // The answer and status are read from files when the script runs, so one script serves all the
    // cases.
    kvtest::WriteFile(bin + "/zenity",
                      "#!/bin/sh\n"
                      "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" +
                          m_folder.File("argv") +
                          "'\n"
                          "cat '" +
                          m_folder.File("answer") +
                          "'\n"
                          "exit $(cat '" +
                          m_folder.File("status") + "')\n");
    ::chmod((bin + "/zenity").c_str(), 0700);
    // The fake's folder comes first so that it is found before an installed zenity; the system
    // folders stay because the script itself needs cat. Being declared after the folder, this
    // scope is destroyed before it.
    m_path = std::make_unique<kvtest::EnvironmentScope>("PATH", bin + ":/usr/bin:/bin");
  }
  // Call this before the chooser, since the script reads both files as it runs. The text is
  // printed as given, so a closing newline has to be part of it.
  void Answer(const std::string& text, int status) {
    m_folder.Write("answer", text);
    m_folder.Write("status", std::to_string(status));
  }
  // The script's arguments do not include its own name, so "zenity" is put in front to match the
  // lists the argument functions build. The bytes of "a", zero, "b c", zero give {"zenity", "a",
  // "b c"}; an empty argument would be kept as an empty string.
  Arguments Heard() const {
    const std::string bytes = kvtest::ReadFile(m_folder.File("argv"));
    Arguments heard{"zenity"};
    size_t start = 0;
    for (size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
      heard.push_back(bytes.substr(start, end - start));
    return heard;
  }
  kvtest::TempFolder m_folder{"kvzenity"};
  std::unique_ptr<kvtest::EnvironmentScope> m_path;
};

// Status 0 with a text is a choice, 1 is a cancel and 255 a failure, whose partial output is
// dropped. Status 0 with no text is a failure as well. The chosen path loses its closing newline
// but keeps its spaces and semicolon.
TEST_F(FakeZenity, ChoicesCancelsAndFailuresByExitStatus) {
  EXPECT_TRUE(ZenityOnPath());
  const ZenityFileChoice choice{false, kAwkwardTitle, "", "Drawings|*.dxf;*.dwg||", false};
  struct Case {
    std::string printed;
    int status;
    ZenityOutcome outcome;
    std::string text;
  } const cases[] = {
      {"/home/u/new file; x.dxf\n", 0, ZenityOutcome::kChosen, "/home/u/new file; x.dxf"},
      {"", 1, ZenityOutcome::kCancelled, ""},
      {"half an answer", 255, ZenityOutcome::kFailed, ""},
      {"", 0, ZenityOutcome::kFailed, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    Answer(c.printed, c.status);
    // A new capture for each case, so that one case's failure message cannot count for the next.
    WinDebugCapture debug;
    const ZenityAnswer answer = ZenityChooseFile(choice);
    EXPECT_EQ(answer.outcome, c.outcome);
    EXPECT_EQ(answer.text, c.text);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(Heard(), ZenityFileArguments(choice));
    // A cancel is an ordinary answer and must not be logged as a failure.
    EXPECT_EQ(debug.Contains("zenity failed"), c.outcome == ZenityOutcome::kFailed);
  }
}

TEST_F(FakeZenity, FolderAndColourAnswers) {
  Answer("/data/out dir\n", 0);
  const ZenityAnswer folder = ZenityChooseFolder(kAwkwardTitle, "/data");
  EXPECT_EQ(folder.outcome, ZenityOutcome::kChosen);
  EXPECT_EQ(folder.text, "/data/out dir");
  EXPECT_EQ(Heard(), ZenityFolderArguments(kAwkwardTitle, "/data"));

  struct Case {
    std::string printed;
    int status;
    ZenityOutcome outcome;
    COLORREF colour;
  } const cases[] = {
      {"rgb(0,128,255)\n", 0, ZenityOutcome::kChosen, RGB(0, 128, 255)},
      {"", 1, ZenityOutcome::kCancelled, RGB(7, 7, 7)},
      {"no colour\n", 0, ZenityOutcome::kFailed, RGB(7, 7, 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printed);
    Answer(c.printed, c.status);
    // Differs from both the starting colour and the answer, so a cancel or an unreadable answer is
    // shown to leave the caller's value alone. "no colour" with status 0 is a failure despite the
    // good status.
    COLORREF colour = RGB(7, 7, 7);
    EXPECT_EQ(ZenityChooseColour("Colour", RGB(1, 2, 3), &colour).outcome, c.outcome);
    EXPECT_EQ(colour, c.colour);
    EXPECT_EQ(Heard(), ZenityColourArguments("Colour", RGB(1, 2, 3)));
  }
}

// Uses no fixture, so the fake is not on PATH either: the one folder there is empty. The status is
// -1, which no exit status can be, as no zenity ran to give one.
TEST(ZenityMissing, NotOnThePathIsAFailure) {
  kvtest::TempFolder folder("kvzenity");
  kvtest::EnvironmentScope path("PATH", folder.MakeFolder("empty"));
  EXPECT_FALSE(ZenityOnPath());
  const ZenityAnswer answer = ZenityChooseFolder("Folder", "");
  EXPECT_EQ(answer.outcome, ZenityOutcome::kFailed);
  EXPECT_EQ(answer.status, -1);
}

}  // namespace
