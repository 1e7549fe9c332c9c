// The application object as the kit's host: file searches with the module's Shx folder as
// the fallback, progress on the document's bar, warnings and the scopes of the roads.
#include "dwgbridge/app/CKvDwg50App.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dwgbridge/values/KvOdText.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/display/KvDocBase.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"

namespace {

// The application object is one per process and outlives each test, so whatever a test changes on
// it has to be undone in TearDown. Only the temporary folder belongs to the fixture.
class DwgApp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.InitInstance());
    // With the module folder set to the temporary folder, findFile looks in its Shx subfolder, so
    // a test decides by writing files there what can be found.
    app.SetModuleFolderForTest(KvOdText::ToCString(OdString(folder.Path())));
    folder.MakeFolder("Shx");
  }
  void TearDown() override {
    // A module folder, search folder, font mapping or document left behind would change what later
    // tests find or where their progress goes.
    app.SetModuleFolderForTest(CString());
    app.m_searchFolders.clear();
    CKvDwg50App::FontReplacements().clear();
    app.m_pInfoOwner = nullptr;
  }
  // The hint is a plain int so that the tables can list kinds by number. A file that is not found
  // comes back as an empty string.
  std::string Find(const char* name, int hint) {
    return app
        .findFile(OdString(name), nullptr, static_cast<OdDbBaseHostAppServices::FindFileHint>(hint))
        .utf8();
  }
  std::string Shx(const std::string& name) const { return folder.Path() + "/Shx/" + name; }

  CKvDwg50App& app = KvDwgApp();
  kvtest::TempFolder folder{"dwgapp"};
};

TEST_F(DwgApp, FontsAreSearchedInTheShxFolderWithTheBigFontAsFallback) {
  WinDebugCapture capture;
  // A font name without extension is looked for as .shx; absent, the big font stands in.
  EXPECT_EQ(Find("nosuchfont", 1), Shx("gbcbig.shx"));
  // The message names the file with the extension already added. gbcbig.shx is never written here,
  // so the fallback path is returned without the file being there.
  EXPECT_TRUE(capture.Contains("没有找shx字体文件:nosuchfont.shx"));
  folder.Write("Shx/nosuchfont.shx", "x");
  EXPECT_EQ(Find("nosuchfont", 1), Shx("nosuchfont.shx"));

  struct Case {
    const char* name;
    int hint;
    const char* present;  // a file put into the Shx folder first, or null
    std::string expected;
  };
  // The rows run in order over one folder and their files stay, so the acadx.pat row that expects
  // nothing must come before the one that writes the file.
  const std::vector<Case> cases = {
      // Pattern files: the Shx folder, no fallback.
      {"acadx.pat", 6, nullptr, ""},
      {"acadx.pat", 6, "acadx.pat", Shx("acadx.pat")},
      // TrueType files: no fallback either.
      {"face.ttf", 3, nullptr, ""},
      // A compiled shape named without extension gets .shx and the fallback.
      {"shape", 2, nullptr, Shx("gbcbig.shx")},
      // Kind 10 takes the bare file name and has no fallback.
      {"a/b/kind10.shx", 10, nullptr, ""},
      {"a\\b\\kind10.shx", 10, "kind10.shx", Shx("kind10.shx")},
      // Other kinds are not searched here at all.
      {"other.shx", 0, "other.shx", ""},
      {"xref.dwg", 5, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.hint));
    if (c.present != nullptr) folder.Write(std::string("Shx/") + c.present, "x");
    EXPECT_EQ(Find(c.name, c.hint), c.expected);
  }
}

TEST_F(DwgApp, MappedFontsComeFromTheirSubFolderFirst) {
  CKvDwg50App::FontReplacements()["mapped.shx"] = "sub";
  folder.Write("Shx/MAPPED.shx", "x");
  // The key is lower case and the request upper case, yet the mapping applies. While the sub
  // folder is missing, the search falls back to the Shx folder itself.
  EXPECT_EQ(Find("MAPPED.shx", 1), Shx("MAPPED.shx"));
  folder.MakeFolder("Shx/sub");
  folder.Write("Shx/sub/MAPPED.shx", "x");
  EXPECT_EQ(Find("MAPPED.shx", 1), Shx("sub/MAPPED.shx"));
  { OdaErrorRelpeceFontFix fix; }
  // The end of the fix object's scope empties the whole replacement table.
  EXPECT_TRUE(CKvDwg50App::FontReplacements().empty());
}

TEST_F(DwgApp, ReferencedDrawingsAreSearchedByTheirBareName) {
  const std::string first = folder.MakeFolder("first");
  const std::string second = folder.MakeFolder("second");
  folder.Write("second/part.dwg", "x");
  EXPECT_EQ(Find("c:\\old\\place\\part.dwg", 5), "");
  {
    CKvDwg50AppSearchDir scope;
    // The first folder holds no such file, so a hit proves that the search goes on to the second
    // one.
    app.m_searchFolders = {KvOdText::ToCString(OdString(first)),
                           KvOdText::ToCString(OdString(second))};
    EXPECT_EQ(Find("c:\\old\\place\\part.dwg", 5), second + "/part.dwg");
    // The comparison of names is case-sensitive here: PART.DWG does not match part.dwg.
    EXPECT_EQ(Find("/old/place/PART.DWG", 5), "");
  }
  EXPECT_TRUE(app.m_searchFolders.empty());
}

TEST_F(DwgApp, ProgressMovesTheDocumentsBarInAtMostFortySteps) {
  KvDocBase document(nullptr);
  CInformationFace* face = document.GetInformationFace();
  CKvDwg50AppSetDoc scope(&document);
  struct Case {
    int limit;
    int range;
    float step;
  };
  // The range is the limit held between 1 and 40, and the step is range over limit: 200 gives 40 /
  // 200 = 0.2. Limits of 0 and below give range 1 and step 1.
  for (const Case& c : {Case{0, 1, 1.0f}, Case{-5, 1, 1.0f}, Case{10, 10, 1.0f}, Case{40, 40, 1.0f},
                        Case{200, 40, 0.2f}}) {
    SCOPED_TRACE(c.limit);
    app.setLimit(c.limit);
    EXPECT_EQ(app.m_nMeterRange, c.range);
    EXPECT_FLOAT_EQ(app.m_fMeterStep, c.step);
    EXPECT_EQ(face->GetProgressBarRange(), static_cast<uint32_t>(c.range));
    EXPECT_EQ(face->IsShowProgressBar(), 1);
  }
  // With 200 steps the bar advances every fifth call.
  std::vector<uint32_t> positions;
  // This relies on 200 being the last limit set above, which also put the position back to 0.
  // Steps of 0.2 add up and the bar shows whole numbers, so calls 5 and 10 move it.
  for (int i = 0; i < 10; ++i) {
    app.meterProgress();
    positions.push_back(face->GetProgressBarPos());
  }
  EXPECT_EQ(positions, (std::vector<uint32_t>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));
  // Past the range the bar stays at its end.
  app.setLimit(2);
  for (int i = 0; i < 5; ++i) app.meterProgress();
  EXPECT_EQ(face->GetProgressBarPos(), 2u);
  app.stop();
  EXPECT_EQ(face->IsShowProgressBar(), 0);
}

TEST_F(DwgApp, TheMeterIsTheStartingThreadsOnly) {
  EXPECT_EQ(app.newProgressMeter(), &app);
  app.releaseProgressMeter(app.newProgressMeter());  // the application object stays
  // It starts out non-null, so a null afterwards can only come from the call on the other thread.
  OdDbHostAppProgressMeter* other = &app;
  std::thread([&] { other = app.newProgressMeter(); }).join();
  EXPECT_EQ(other, nullptr);
}

TEST_F(DwgApp, WarningsAreNotedAndTheirTextsGoToTheDebugOutputAndScopesPutTheDocumentBack) {
  // Cleared first, because the flag may still be set from earlier work on the shared object.
  app.m_bWarning = false;
  {
    WinDebugCapture capture;
    app.warning(OdString("the file is cut short in its ENTITIES section"));
    EXPECT_EQ(capture.Lines(),
              std::vector<std::string>{"the file is cut short in its ENTITIES section"});
  }
  EXPECT_TRUE(app.m_bWarning);

  KvDocBase outer(nullptr), inner(nullptr);
  CKvDwg50AppSetDoc outerScope(&outer);
  {
    CKvDwg50AppSetDoc innerScope(&inner);
    EXPECT_EQ(app.m_pInfoOwner, &inner);
    app.setLimit(4);
    app.meterProgress();
    EXPECT_EQ(inner.GetInformationFace()->GetProgressBarPos(), 1u);
  }
  EXPECT_EQ(app.m_pInfoOwner, &outer);
  // Leaving the inner scope hides that document's bar, although stop() was not called.
  EXPECT_EQ(inner.GetInformationFace()->IsShowProgressBar(), 0);
}

// A TrueType family covering GB2312 that fontconfig lists, or empty.
std::string ChineseTrueTypeFamily() {
  FILE* pipe = popen("fc-list :lang=zh-cn:fontformat=TrueType family 2>/dev/null", "r");
  if (pipe == nullptr) return {};
  char line[512] = {};
  std::string family;
  if (fgets(line, sizeof line, pipe) != nullptr) {
    family = line;
    // fc-list separates several names of one family by commas, so "A,B" followed by a line end
    // gives "A".
    family = family.substr(0, family.find_first_of(",\n"));
  }
  pclose(pipe);
  return family;
}

TEST(FontInstalled, OnlyInstalledTrueTypeFamiliesCount) {
  EXPECT_FALSE(IsFontInstalled(nullptr));
  EXPECT_FALSE(IsFontInstalled(_T("")));
  EXPECT_FALSE(IsFontInstalled(_T("No Such Font Family 4711")));
  EXPECT_FALSE(IsFontInstalled(_T("A face name that is far longer than thirty-one")));
  const std::string family = ChineseTrueTypeFamily();
  // The size counts UTF-8 bytes, so a Chinese name at three bytes a character is skipped from
  // eleven characters on.
  if (family.empty() || family.size() > 31) GTEST_SKIP() << "no Chinese TrueType font here";
  std::string other = family;
  // Swaps the case of the letters to show that the lookup ignores it. The casts matter: a negative
  // char passed to these functions is undefined behaviour.
  for (char& c : other)
    c = static_cast<char>(std::isupper(static_cast<unsigned char>(c))
                              ? std::tolower(static_cast<unsigned char>(c))
                              : std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(IsFontInstalled(KvOdText::ToCString(OdString(family))));
  EXPECT_TRUE(IsFontInstalled(KvOdText::ToCString(OdString(other))));
}

}  // namespace
