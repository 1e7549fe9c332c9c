// The services the public plug-in gives the CAD tools and the annotation tools: the number
// texts and text height from the registered settings, the update check, the controls of the
// program, and a system variable set for a while.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "cadapi/database/CKvSysVar.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/tests/ActiveDrawing.h"
#include "cadshell/public/IKvKvCADPublic.h"
#include "cadshell/public/IKvKvCADSet.h"
#include "cadshell/public/KvCAD.h"
#include "cadshell/public/KvCADFun.h"
#include "cadshell/public/KvCADPublic.h"
#include "cadshell/public/KvCADTmpSetSysvar.h"

namespace {

class Settings : public IKvKvCADSet {
 public:
  int GetPzDecimalPlaces() override { return places; }
  double GetPzTextHeight() override { return height; }
  // These two values equal the defaults used without registered settings, so a test that wants to
  // see the settings at work has to change them.
  int places = 2;
  double height = 12.0;
};

// Registers the settings for one test and forgets them after.
class AnnotationTexts : public ::testing::Test {
 protected:
  void SetUp() override { KvCADFun::RegistKvCADSet(&settings); }
  // The registration holds the address of a member of this fixture, so it has to end before the
  // fixture is destroyed.
  void TearDown() override { KvCADFun::RegistKvCADSet(nullptr); }
  Settings settings;
};

TEST_F(AnnotationTexts, TheValueFollowsThePrefixWithTheSettingsPlaces) {
  struct Case {
    int places;
    double value;
    const wchar_t* prefix;
    const wchar_t* text;
  };
  // The number is rounded, not cut: with no places 13.6 gives 14 and 12.4 gives 12, and with one
  // place -2.26 gives -2.3. A negative count acts as none, so 7.25 with -4 places gives 7. A null
  // prefix adds no text.
  const Case cases[] = {
      {2, 12.5, L"面积", L"面积12.50"}, {2, 12.5, nullptr, L"12.50"},
      {0, 12.4, L"长度", L"长度12"},    {0, 13.6, L"半径", L"半径14"},
      {3, 0.0, L"弧长", L"弧长0.000"},  {1, -2.26, L"周长", L"周长-2.3"},
      {-4, 7.25, nullptr, L"7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    settings.places = c.places;
    EXPECT_EQ(KvCADFun::GetPzString(c.value, c.prefix), CString(c.text));
  }
}

TEST_F(AnnotationTexts, TheSettingsAreAskedEachTimeAndDefaultsStandWithoutThem) {
  // Neither 5 nor 30.0 is a default, so these answers can come only from the registered settings.
  settings.places = 5;
  settings.height = 30.0;
  EXPECT_EQ(KvCADFun::GetPzXsW(), 5);
  EXPECT_DOUBLE_EQ(KvCADFun::GetPzTextH(), 30.0);
  // Changed after the registration and after a first reading: a value remembered from either would
  // still give 30.0.
  settings.height = 8.5;
  EXPECT_DOUBLE_EQ(KvCADFun::GetPzTextH(), 8.5);
  KvCADFun::RegistKvCADSet(nullptr);
  EXPECT_EQ(KvCADFun::GetPzXsW(), 2);
  EXPECT_DOUBLE_EQ(KvCADFun::GetPzTextH(), 12.0);
  EXPECT_EQ(KvCADFun::GetPzString(12.5, L"面积"), CString(L"面积12.50"));
}

TEST(KvCADPublic, NoNewerVersionIsOfferedUnlessATestSaysSo) {
  KvCADPublic* services = KvCADPublic::getInstance();
  EXPECT_FALSE(services->checkNeedUpata());
  services->SetNeedUpataForTest(true);
  EXPECT_TRUE(services->checkNeedUpata());
  // The flag lives in the process-wide registry, so it must be put back for the tests that follow.
  services->SetNeedUpataForTest(false);
  EXPECT_FALSE(services->checkNeedUpata());
}

class TwoControls : public IKvKvCADPublic {
 public:
  bool NeedUpdata() override { return false; }
  void ShowUpdataDialog() override {}
  void GetAllKvDraw(std::vector<COcxDlg*>& controls) override {
    controls.push_back(first);
    controls.push_back(second);
  }
  COcxDlg* GetCurrentKvDraw() override { return second; }
  bool IsDebug() override { return false; }
  // Two distinct made-up addresses. They are compared and never followed.
  COcxDlg* first = reinterpret_cast<COcxDlg*>(0x10);
  COcxDlg* second = reinterpret_cast<COcxDlg*>(0x20);
};

TEST(KvCAD, EveryControlComesFromTheProgramAndNoneWithoutIt) {
  // The list starts with one entry to show that the call appends: without a program it keeps its
  // size of 1, and with one it grows to 3 behind the old entry.
  std::vector<COcxDlg*> controls{nullptr};
  KvCAD::GetAllKvDraw(controls);
  EXPECT_EQ(controls.size(), 1u);
  TwoControls host;
  KvCADPublic::getInstance()->Regist(&host);
  KvCAD::GetAllKvDraw(controls);
  KvCADPublic::getInstance()->Regist(nullptr);
  EXPECT_EQ(controls, (std::vector<COcxDlg*>{nullptr, host.first, host.second}));
}

class TemporarySysvar : public ::testing::Test {
 protected:
  void SetUp() override { Kv::InitArx(0, nullptr); }
  int Get(const wchar_t* name, QyDbDatabase& database) {
    resbuf value{};
    // A failed reading is reported here but doesn't stop the method, which then returns the zero
    // the buffer was filled with.
    EXPECT_EQ(CKvSysVar::qyedGetVar(name, &value, &database), 5100);
    // The type tells which member of the union holds the number. Anything other than a short is
    // read as a long, so this helper suits integer variables only.
    return value.restype == KvRb::kShort ? value.resval.rint : value.resval.rlong;
  }
  QyDbDatabase drawing;
};

TEST_F(TemporarySysvar, TheValueHoldsForTheLifetimeAndTheOldOneComesBack) {
  struct Case {
    const wchar_t* name;
    int value;
  };
  for (const Case& c : {Case{L"OSMODE", 0}, Case{L"PICKSTYLE", 0}, Case{L"ORTHOMODE", 1}}) {
    SCOPED_TRACE(CStringA(c.name).GetString());
    // The old value is read instead of assumed, so the test doesn't depend on the variable's
    // default.
    const int before = Get(c.name, drawing);
    {
      // The inner braces set the lifetime: the destructor at their end puts the old value back.
      KvCADTmpSetSysvar temporary(c.name, c.value, &drawing);
      EXPECT_TRUE(temporary.isSet());
      EXPECT_EQ(Get(c.name, drawing), c.value);
    }
    EXPECT_EQ(Get(c.name, drawing), before);
  }
}

TEST_F(TemporarySysvar, ALeftScopeRestoresAndTheActiveDrawingStandsInForNone) {
  const int before = Get(L"OSMODE", drawing);
  const ActiveDrawing active(&drawing);
  try {
    // Flipping the lowest bit gives a value that differs from the old one whatever that is: 0
    // becomes 1, and 5 becomes 4. The null database makes the active drawing stand in.
    KvCADTmpSetSysvar temporary(L"OSMODE", before ^ 1, nullptr);
    EXPECT_EQ(Get(L"OSMODE", drawing), before ^ 1);
    // Leaving by an exception runs the destructor before the handler is entered. The drawing is
    // still the active one then, because its guard was made outside the try block.
    throw std::runtime_error("leave");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Get(L"OSMODE", drawing), before);
  // An unknown name is left alone.
  KvCADTmpSetSysvar unknown(L"NOSUCHVARIABLE", 3, &drawing);
  EXPECT_FALSE(unknown.isSet());
}

}  // namespace
