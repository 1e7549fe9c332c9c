#include "cadapi/runtime/KvServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvDisplayDataControl.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvScopedOption.h"
#include "cadapi/runtime/tests/ActiveDrawing.h"
#include "base/core/KvAssert.h"
#include "platform/win/KvFamily.h"

namespace {

class CountingDisplays : public KvEntityDisplayService {
 public:
  KvDisplayDataControl* MakeControl(QyDbEntity*) override {
    ++made;
    return nullptr;
  }
  int made = 0;
};

class EverythingIsALine : public KvCurveShapeService {
 public:
  KvCurveShape::Kind ShapeOf(const QyDbEntity*, KvCurveShape& shape) override {
    shape.kind = KvCurveShape::kLine;
    return shape.kind;
  }
};

// Before anything is installed each service gives the answer its interface names, and the
// callers act on it: an entity keeps no control, nothing intersects, nothing is copied or met.
TEST(Services, TheDefaultsGiveTheNotStartedAnswers) {
  KvServices::Uninstall();
  QyDbEntity entity;
  EXPECT_EQ(KvServices::EntityDisplay().MakeControl(&entity), nullptr);
  KvCurveShape shape;
  EXPECT_EQ(KvServices::CurveShape().ShapeOf(&entity, shape), KvCurveShape::kNone);
  QyArray<QyGePoint3d> points;
  EXPECT_EQ(KvServices::CurveShape().PolylineWith(&entity, &entity, shape, QyDb::kOnBothOperands,
                                                  points, 0),
            Qycore::eInvalidInput);
  QyDbEntity other;
  EXPECT_EQ(entity.intersectWith(&other, QyDb::kOnBothOperands, points), Qycore::eInvalidInput);
  EXPECT_FALSE(KvServices::ExtensionCopy().CopyExtensionDictionary(&entity, &other));
  EXPECT_EQ(KvServices::PolylineIntersect().LineCircle(QyGePoint2d(-1, 0), QyGePoint2d(1, 0),
                                                       QyGePoint2d(0, 0), 0.5, points),
            0);
  EXPECT_TRUE(points.isEmpty());
}

class ModelDisplay : public KvDocModelSpaceView {
 public:
  bool HasModelSpaceDisplay() override { return true; }
};

class OneBlockDisplay : public KvBlockDisplaySource {
 public:
  void* BlockDisplay(QyApDocument*, uint64_t, const QyDbObjectId&,
                     QyGiSubEntityTraitsImp*) override {
    return this;
  }
};

// The services that stand for the documents give "none" before a start: no active document (no
// working database, no host services, no handle found), no block has display data, there is no
// model-space display and its view is null. A guard installs its own for its
// scope and the default answers again after it.
TEST(Services, TheDocumentServicesAnswerNoneUntilOneIsInstalled) {
  KvServices::Uninstall();
  KvActiveDocument* const fallback = &KvServices::ActiveDocument();
  EXPECT_EQ(KvServices::ActiveDocument().workingDatabase(), nullptr);
  EXPECT_EQ(KvServices::ActiveDocument().appServices(), nullptr);
  EXPECT_EQ(Kv::qydbHostApplicationServices(), nullptr);
  int32_t name[2] = {7, 7};
  EXPECT_EQ(Kv::qydbHandEnt(_T("1F"), name), KvRb::kRtNone);
  EXPECT_EQ(name[0], 0);
  {
    // The services only travel through: any address stands for them.
    int token = 0;
    auto* const services = reinterpret_cast<QyDbHostApplicationServices*>(&token);
    const ActiveDrawing outer(nullptr, services);
    {
      const ActiveDrawing inner(nullptr);
      EXPECT_EQ(Kv::qydbHostApplicationServices(), nullptr);
    }
    EXPECT_EQ(Kv::qydbHostApplicationServices(), services);
  }
  EXPECT_EQ(&KvServices::ActiveDocument(), fallback);
  KvDocModelSpaceView& views = KvServices::ModelSpaceView();
  EXPECT_FALSE(views.HasModelSpaceDisplay());
  EXPECT_EQ(views.CurrentDisplayData(), nullptr);
  EXPECT_TRUE(views.ModelSpaceViewId().isNull());
  ModelDisplay model;
  {
    const KvScopedService<KvDocModelSpaceView> guard(&model);
    EXPECT_TRUE(KvServices::ModelSpaceView().HasModelSpaceDisplay());
  }
  EXPECT_FALSE(KvServices::ModelSpaceView().HasModelSpaceDisplay());
  EXPECT_EQ(KvServices::BlockDisplay().BlockDisplay(nullptr, 1, QyDbObjectId(), nullptr), nullptr);
  OneBlockDisplay blocks;
  {
    const KvScopedService<KvBlockDisplaySource> guard(&blocks);
    EXPECT_EQ(KvServices::BlockDisplay().BlockDisplay(nullptr, 1, QyDbObjectId(), nullptr),
              &blocks);
  }
  EXPECT_EQ(KvServices::BlockDisplay().BlockDisplay(nullptr, 1, QyDbObjectId(), nullptr), nullptr);
}

class RecordingOnly : public KvObjectDatabaseLink {
 public:
  bool undoRecording(QyDbDatabase*) override { return true; }
};

// Before a start or a database the objects' database link does nothing: no undo, no handle
// found, no table opened, no dictionary made. A layer's own link goes in only over the default
// and stays over it; a guard's link stands for its scope.
TEST(Services, TheDatabaseLinkDoesNothingUntilOneIsInstalled) {
  KvServices::Uninstall();
  KvObjectDatabaseLink& none = KvServices::DatabaseLink();
  EXPECT_FALSE(none.undoRecording(nullptr));
  EXPECT_TRUE(none.idOfHandle(nullptr, QyDbHandle(0x1F, 0)).isNull());
  QyDbObject* table = nullptr;
  EXPECT_EQ(none.getSymbolTable(nullptr, nullptr, QyDb::kForRead, table), Qycore::eNotApplicable);
  EXPECT_EQ(table, nullptr);
  QyDbObjectId dictionary;
  EXPECT_EQ(none.addExtensionDictionary(nullptr, QyDbObjectId(), nullptr, dictionary),
            Qycore::eNotApplicable);
  EXPECT_EQ(none.recordName(QyDbObjectId()), nullptr);

  RecordingOnly own, later, scoped;
  KvServices::InstallOverDefault<KvObjectDatabaseLink>(&own);
  KvServices::InstallOverDefault<KvObjectDatabaseLink>(&later);
  EXPECT_EQ(&KvServices::DatabaseLink(), &own);
  {
    const KvScopedService<KvObjectDatabaseLink> guard(&scoped);
    EXPECT_EQ(&KvServices::DatabaseLink(), &scoped);
  }
  EXPECT_EQ(&KvServices::DatabaseLink(), &own);
  KvServices::Uninstall();
  EXPECT_EQ(&KvServices::DatabaseLink(), &none);
}

// A guard installs its service for its scope and puts back exactly the one before, nested or
// not; a null guard puts the default in for its scope.
TEST(Services, ScopedGuardsNestAndRestore) {
  KvServices::Uninstall();
  KvEntityDisplayService* const fallback = &KvServices::EntityDisplay();
  CountingDisplays outer, inner;
  {
    const KvScopedService<KvEntityDisplayService> first(&outer);
    QyDbEntity one;
    EXPECT_EQ(outer.made, 1);
    {
      const KvScopedService<KvEntityDisplayService> second(&inner);
      QyDbEntity two;
      EXPECT_EQ(inner.made, 1);
      {
        const KvScopedService<KvEntityDisplayService> none(nullptr);
        EXPECT_EQ(&KvServices::EntityDisplay(), fallback);
      }
      EXPECT_EQ(&KvServices::EntityDisplay(), &inner);
    }
    EXPECT_EQ(&KvServices::EntityDisplay(), &outer);
  }
  EXPECT_EQ(&KvServices::EntityDisplay(), fallback);
}

// One call installs a set: its null members leave their services alone; the shut-down puts
// every service back to its default.
TEST(Services, InstallTakesTheSetAndUninstallGivesTheDefaultsBack) {
  KvServices::Uninstall();
  KvEntityDisplayService* const defaultDisplays = &KvServices::EntityDisplay();
  KvCurveShapeService* const defaultShapes = &KvServices::CurveShape();
  CountingDisplays displays;
  EverythingIsALine lines;
  KvServices::Install({.entityDisplay = &displays});
  KvServices::Install({.curveShape = &lines});
  EXPECT_EQ(&KvServices::EntityDisplay(), &displays);
  EXPECT_EQ(&KvServices::CurveShape(), &lines);
  QyDbEntity entity;
  EXPECT_EQ(displays.made, 1);
  KvServices::Uninstall();
  EXPECT_EQ(&KvServices::EntityDisplay(), defaultDisplays);
  EXPECT_EQ(&KvServices::CurveShape(), defaultShapes);
}

// An option guard sets the value for its scope and puts back the value it found, nested or not.
TEST(Services, AnOptionGuardPutsBackTheValueItFound) {
  ArxData& data = ArxData::Get();
  const int found = data.maxBoundaryCurveNum;
  {
    const KvScopedOption<int> outer(data.maxBoundaryCurveNum, found + 5);
    EXPECT_EQ(data.maxBoundaryCurveNum, found + 5);
    {
      const KvScopedOption<int> inner(data.maxBoundaryCurveNum, 7);
      EXPECT_EQ(data.maxBoundaryCurveNum, 7);
    }
    EXPECT_EQ(data.maxBoundaryCurveNum, found + 5);
  }
  EXPECT_EQ(data.maxBoundaryCurveNum, found);
}

}  // namespace

namespace {

// Installs an object of its own for every service, so that none answers its default.
class EveryServiceInstalled {
 public:
  EveryServiceInstalled() {
    KvServices::Set set;
#define KV_TEST_OWN(type, member, accessor) set.member = &m_##member;
    KV_SERVICES(KV_TEST_OWN)
#undef KV_TEST_OWN
    KvServices::Install(set);
  }
  ~EveryServiceInstalled() { KvServices::Uninstall(); }
  EveryServiceInstalled(const EveryServiceInstalled&) = delete;
  EveryServiceInstalled& operator=(const EveryServiceInstalled&) = delete;

 private:
#define KV_TEST_OWN_MEMBER(type, member, accessor) type m_##member;
  KV_SERVICES(KV_TEST_OWN_MEMBER)
#undef KV_TEST_OWN_MEMBER
};

std::vector<std::string> Missing() {
  std::vector<std::string> names;
  for (const char* member : KvServices::MissingRequired()) names.emplace_back(member);
  return names;
}

// A start-up with every service installed passes the check; one that leaves a service out
// fails it when this family requires the service (naming it), and passes it when the service
// is optional or only the other family's programs need it.
TEST(Services, TheCheckFailsAStartThatLeavesARequiredServiceOut) {
  using Strings = std::vector<std::string>;
  const struct {
    const char* member;
    void (*leaveOut)();
    Strings desktop, server;  // what the check misses in each family
  } rows[] = {
      {"nothing", [] {}, {}, {}},
      {"entityDisplay",
       [] { KvServices::Exchange<KvEntityDisplayService>(nullptr); },
       {"entityDisplay"},
       {"entityDisplay"}},
      {"databaseLink",
       [] { KvServices::Exchange<KvObjectDatabaseLink>(nullptr); },
       {"databaseLink"},
       {"databaseLink"}},
      {"entityOcs", [] { KvServices::Exchange<KvEntityOcsService>(nullptr); }, {"entityOcs"}, {}},
      {"regen", [] { KvServices::Exchange<KvRegenService>(nullptr); }, {"regen"}, {}},
      {"activeDocument",
       [] { KvServices::Exchange<KvActiveDocument>(nullptr); },
       {},
       {"activeDocument"}},
      {"blockDisplay",
       [] { KvServices::Exchange<KvBlockDisplaySource>(nullptr); },
       {},
       {"blockDisplay"}},
      {"undoEcho", [] { KvServices::Exchange<KvUndoEchoService>(nullptr); }, {}, {}},
      {"modelSpaceView", [] { KvServices::Exchange<KvDocModelSpaceView>(nullptr); }, {}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.member);
    const EveryServiceInstalled installed;
    row.leaveOut();
    const Strings& expected = kv::kServerFamily ? row.server : row.desktop;
    EXPECT_EQ(Missing(), expected);
#if KV_ASSERTIONS
    if (expected.empty()) {
      KvServices::CheckRequired();
    } else {
      EXPECT_DEATH(KvServices::CheckRequired(), "answers its default: " + expected[0]);
    }
#endif
  }
  // Before any start every required service is missing.
  KvServices::Uninstall();
  const Strings none = Missing();
  EXPECT_NE(std::find(none.begin(), none.end(), "entityDisplay"), none.end());
  EXPECT_EQ(std::find(none.begin(), none.end(), "undoEcho"), none.end());
}

}  // namespace

namespace {

class SilentEcho : public KvUndoEchoService {};
class NoViews : public KvDocModelSpaceView {};

// A service installed as required (the drawing control's document services) is missing again
// once it answers its default, whatever its need says; one installed as usual stays optional,
// and the shut-down's uninstall ends the requirement.
TEST(Services, AServiceInstalledAsRequiredIsMissedWhenItAnswersItsDefaultAgain) {
  KvServices::Uninstall();
  SilentEcho echo;
  NoViews views;
  {
    const EveryServiceInstalled installed;
    KvServices::InstallRequired({.undoEcho = &echo});
    KvServices::Install({.modelSpaceView = &views});
    EXPECT_EQ(Missing(), std::vector<std::string>());
    KvServices::Exchange<KvUndoEchoService>(nullptr);
    KvServices::Exchange<KvDocModelSpaceView>(nullptr);
    EXPECT_EQ(Missing(), std::vector<std::string>{"undoEcho"});
    {
      const KvScopedService<KvUndoEchoService> guard(&echo);
      EXPECT_EQ(Missing(), std::vector<std::string>());
    }
    EXPECT_EQ(Missing(), std::vector<std::string>{"undoEcho"});
  }
  const std::vector<std::string> none = Missing();
  EXPECT_EQ(std::find(none.begin(), none.end(), "undoEcho"), none.end());
}

}  // namespace
