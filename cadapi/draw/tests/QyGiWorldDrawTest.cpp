// The world draw binds one sink and one traits object, answers the facts of the regeneration,
// owns its context, and the highlight-only switch nests.
#include <gtest/gtest.h>

#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/draw/QyGiTextStyle.h"
#include "cadapi/draw/tests/DrawTestSupport.h"

namespace {

class WorldDraw : public DrawTest {};

TEST_F(WorldDraw, BindsSinkAndTraitsBothWays) {
  EXPECT_EQ(draw->GetGeometry(), sink.get());
  EXPECT_EQ(&draw->geometry(), sink.get());
  EXPECT_EQ(draw->subEntityTraitsImp(), traits.get());
  EXPECT_EQ(&draw->subEntityTraits(), traits.get());
  EXPECT_EQ(sink->GetWorldDraw(), draw.get());
  EXPECT_EQ(sink->GetTraits(), traits.get());
  EXPECT_FALSE(draw->isDragging());
  EXPECT_EQ(draw->regenType(), kQyGiStandardDisplay);
  EXPECT_FALSE(draw->regenAbort());

  QyGiWorldGeometryImp other(writer.get());
  draw->SetGeometry(&other);
  EXPECT_EQ(draw->GetGeometry(), &other);
  EXPECT_EQ(&draw->geometry(), &other);

  QyGiWorldDrawImp jig(sink.get(), traits.get(), true, kQyGiDragDisplay);
  EXPECT_TRUE(jig.isDragging());
  EXPECT_EQ(jig.regenType(), kQyGiDragDisplay);
  EXPECT_EQ(sink->GetWorldDraw(), &jig);
}

TEST_F(WorldDraw, ContextAnswersFalseAndNothing) {
  QyGiContext* context = draw->context();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(draw->context(), context);
  EXPECT_FALSE(context->isPsOut());
  EXPECT_FALSE(context->isPlotGeneration());
  EXPECT_FALSE(context->isNesting());
  EXPECT_FALSE(context->isBoundaryClipping());
  EXPECT_FALSE(context->supportsTrueTypeText());
  EXPECT_EQ(context->database(), nullptr);
  EXPECT_EQ(context->byBlockLineWeight(), 0);
  EXPECT_TRUE(context->byBlockPlotStyleNameId().isNull());
  context->disableFastMoveDrag();
  // Each world draw has a context of its own.
  QyGiWorldDrawImp second(sink.get(), traits.get(), false, kQyGiStandardDisplay);
  EXPECT_NE(second.context(), context);
}

TEST_F(WorldDraw, NestedHighlightSwitchesRestoreInReverseOrder) {
  EXPECT_EQ(traits->GetDisplayParam().onlyHighlight, 0);
  {
    QyGiSetJustDrawHighlight outer(traits.get());
    EXPECT_EQ(traits->GetDisplayParam().onlyHighlight, 1);
    traits->GetDisplayParam().onlyHighlight = 7;
    {
      QyGiSetJustDrawHighlight inner(traits.get());
      EXPECT_EQ(traits->GetDisplayParam().onlyHighlight, 1);
    }
    EXPECT_EQ(traits->GetDisplayParam().onlyHighlight, 7);
  }
  EXPECT_EQ(traits->GetDisplayParam().onlyHighlight, 0);
  // A traits object of another kind is left alone.
  QyGiSetJustDrawHighlight none(nullptr);
}

TEST_F(WorldDraw, ClassesAreRegisteredUnderTheirParents) {
  struct Row {
    const TCHAR* name;
    const TCHAR* parent;
  };
  const Row rows[] = {
      {_T("QyGiContext"), _T("QyRxObject")},
      {_T("QyGiCommonDraw"), _T("QyRxObject")},
      {_T("QyGiWorldDraw"), _T("QyGiCommonDraw")},
      {_T("QyGiWorldDrawImp"), _T("QyGiWorldDraw")},
      {_T("QyGiSubEntityTraits"), _T("QyRxObject")},
      {_T("QyGiSubEntityTraitsImp"), _T("QyGiSubEntityTraits")},
      {_T("QyGiGeometry"), _T("QyRxObject")},
      {_T("QyGiWorldGeometry"), _T("QyGiGeometry")},
      {_T("QyGiWorldGeometryImp"), _T("QyGiWorldGeometry")},
      {_T("QyGiWorldGeometryImpWithEcs"), _T("QyGiWorldGeometryImp")},
      {_T("QyGiTextStyle"), _T("QyRxObject")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(CStringA(row.name).GetString());
    const QyRxClass* cls = Kv::ClassDictionaryAt(CString(row.name));
    ASSERT_NE(cls, nullptr);
    ASSERT_NE(cls->GetParent(), nullptr);
    EXPECT_EQ(CString(cls->GetParent()->name()), CString(row.parent));
    EXPECT_EQ(const_cast<QyRxClass*>(cls)->create(), nullptr);
  }
  EXPECT_EQ(draw->isA(), QyGiWorldDrawImp::desc());
  EXPECT_EQ(QyGiWorldDrawImp::cast(static_cast<QyGiWorldDraw*>(draw.get())), draw.get());
  EXPECT_EQ(QyGiWorldDrawImp::cast(traits.get()), nullptr);
  EXPECT_EQ(traits->isA(), QyGiSubEntityTraitsImp::desc());
  EXPECT_NE(QyGiSubEntityTraits::cast(traits.get()), nullptr);
  EXPECT_NE(QyGiWorldGeometry::cast(sink.get()), nullptr);
}

}  // namespace
