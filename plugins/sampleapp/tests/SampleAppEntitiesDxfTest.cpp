// A drawing with line-texts and double lines saved to DXF: ezdxf audits it clean and finds
// each as a reference to a block of what it draws (the line and its label; the polyline and its
// offset); read back with the plug-in's classes they come back with their fields, and without
// them they stay references whose tags a save keeps.
#include <map>
#include <string>

#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "plugins/sampleapp/CMyDoubleLine.h"
#include "plugins/sampleapp/CMyLineTextsampleapp.h"
#include "plugins/sampleapp/tests/LineTextFixture.h"

namespace {

using sampleapp::CMyDoubleLine;
using sampleapp::CMyLineTextsampleapp;

// The audit's error count, then the sorted entity types of each model-space reference's block
// with the texts they hold.
constexpr const char* kCheckScript = R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('audit', len(d.audit().errors))
rows = []
for e in d.modelspace().query('INSERT'):
    block = d.blocks[e.dxf.name]
    kinds = ' '.join(sorted(x.dxftype() for x in block))
    texts = ' '.join(x.dxf.text for x in block.query('TEXT'))
    rows.append((kinds + ' ' + texts).strip())
for row in sorted(rows):
    print(row)
)PY";

class EntitiesInDxf : public LineTextDrawing {
 protected:
  void SetUp() override {
    LineTextDrawing::SetUp();
    if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  }
  void AddBoth() {
    KvResbuf text;
    for (double v : {0.0, 0.0, 2500.0, 0.0, 0.0, 1000.0}) text.AddDouble(v);
    ASSERT_TRUE(Call(_T("sampleapp_DrawLineText"), text));
    KvResbuf suffix;
    suffix.AddObjectId(Of<CMyLineTextsampleapp>().at(0).asOldId());
    suffix.AddString(_T("m"));
    ASSERT_TRUE(Call(_T("sampleapp_SetLineTextSuffix"), suffix));
    auto* polyline = new QyDbPolyline();
    for (const QyGePoint2d& at :
         {QyGePoint2d(0, 1000), QyGePoint2d(500, 500), QyGePoint2d(900, 500)})
      polyline->addVertexAt(at, 0.0, -1.0, -1.0);
    polyline->setBulgeAt(1, 0.25);
    const QyDbObjectId source = Add(polyline);
    KvResbuf twin;
    twin.AddObjectId(source.asOldId());
    twin.AddDouble(20.0);
    ASSERT_TRUE(Call(_T("sampleapp_MakeDoubleLine"), twin));
    QyDbObjectPointer<QyDbEntity> gone(source, QyDb::kForWrite);
    ASSERT_EQ(gone.openStatus(), Qycore::eOk);
    gone->erase();
  }
  std::map<std::wstring, int> Classes(QyDbDatabase* db) const {
    std::map<std::wstring, int> found;
    for (const QyDbObjectId& id : kvtest::ModelSpaceIdsOf<QyDbEntity>(db)) {
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
      ++found[std::wstring(CString(entity->isA()->name()).GetString())];
    }
    return found;
  }
  QyDbDatabase* ReadInto(const std::string& path) {
    COcxDlg* other = Make();
    EXPECT_NE(other, nullptr);
    EXPECT_EQ(KvDraw::ReadDwg(other, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                              nullptr, 0, nullptr, false, 0),
              1);
    readers.push_back(other);
    return KvDraw::GetDatabase(other);
  }
  bool Save(COcxDlg* owner, const std::string& path) {
    return KvDraw::SaveDwg(owner, CString(path.c_str()), nullptr, 409, nullptr, nullptr) == 1;
  }
  std::string Check(const std::string& path) {
    const std::string script = folder->Write("check.py", kCheckScript);
    return kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path);
  }
  std::vector<COcxDlg*> readers;
  const std::map<std::wstring, int> kBoth = {{L"CMyLineTextsampleapp", 1}, {L"CMyDoubleLine", 1}};
};

TEST_F(EntitiesInDxf, BothGoThroughDxfWithAndWithoutTheClasses) {
  AddBoth();
  const std::string first = folder->File("entities.dxf");
  ASSERT_TRUE(Save(control, first));
  EXPECT_EQ(Check(first), "audit 0\nLINE TEXT L=2.50 m\nLWPOLYLINE LWPOLYLINE\n");

  QyDbDatabase* back = ReadInto(first);
  ASSERT_EQ(Classes(back), kBoth);
  {
    QyDbObjectPointer<CMyLineTextsampleapp> text(
        kvtest::ModelSpaceIdsOf<CMyLineTextsampleapp>(back).at(0), QyDb::kForRead);
    EXPECT_TRUE(text->endPoint.isEqualTo(QyGePoint3d(2500, 0, 0)));
    EXPECT_EQ(text->lengthScale, 1000.0);
    EXPECT_EQ(text->lineWidth2, 10.0);
    EXPECT_EQ(text->suffix, CString(L"m"));
    EXPECT_FALSE(text->textStyleId.isNull()) << "the style comes back with the drawing";
    QyDbObjectPointer<CMyDoubleLine> twin(kvtest::ModelSpaceIdsOf<CMyDoubleLine>(back).at(0),
                                          QyDb::kForRead);
    EXPECT_EQ(twin->offsetDistance, 20.0);
    ASSERT_EQ(twin->BasePolyline()->numVerts(), 3u);
    double bulge = 0.0;
    twin->BasePolyline()->getBulgeAt(1, bulge);
    EXPECT_EQ(bulge, 0.25);
  }

  // Without the classes both are the references to their pieces, and a save keeps the tags.
  QyRxClass* lineText = CMyLineTextsampleapp::desc();
  QyRxClass* doubleLine = CMyDoubleLine::desc();
  Kv::deleteQyRxClass(lineText);
  Kv::deleteQyRxClass(doubleLine);
  QyDbDatabase* plain = ReadInto(first);
  EXPECT_EQ(kvtest::ModelSpaceIdsOf<QyDbBlockReference>(plain).size(), 2u);
  const std::string second = folder->File("plain.dxf");
  ASSERT_TRUE(Save(readers.back(), second));
  sampleapp::RegisterAll();
  EXPECT_EQ(Check(second), Check(first));
  EXPECT_EQ(Classes(ReadInto(second)), kBoth);
}

}  // namespace
