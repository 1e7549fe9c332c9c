// The tagged filer interface: each forwarder reaches the writer of its value's type with the
// group code and the precision, the operations with bodies answer "nothing here", the class
// joins the class tree only when asked, and objects do not file through it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cadapi/runtime/QyDbDxfFiler.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyRxClass.h"

namespace {

// A concrete filer that remembers the last writer called, its group code, the value as a
// number and the precision.
class RecordingDxfFiler : public QyDbDxfFiler {
 public:
  using QyDbDxfFiler::writeItem;

  QyDb::FilerType filerType() const override { return QyDb::kFileFiler; }
  Qycore::ErrorStatus filerStatus() const override { return Qycore::eOk; }
  void resetFilerStatus() override {}
  QyDbDatabase* database() const override { return nullptr; }
  Qycore::ErrorStatus rewindFiler() override { return Hear("rewind", 0, 0); }

  Qycore::ErrorStatus writeObjectId(short code, const QyDbObjectId& v) override {
    return Hear("objectId", code, v.isNull() ? 0 : 1);
  }
  Qycore::ErrorStatus writeChar(short code, TCHAR v) override { return Hear("char", code, v); }
  Qycore::ErrorStatus writeString(short code, const TCHAR* v) override {
    return Hear("string", code, static_cast<double>(CString(v).GetLength()));
  }
  Qycore::ErrorStatus writeBChunk(short code, const qds_binary& v) override {
    return Hear("bchunk", code, v.clen);
  }
  Qycore::ErrorStatus writeHandle(short code, const QyDbHandle& v) override {
    return Hear("handle", code, static_cast<double>(static_cast<uint32_t>(v)));
  }
  Qycore::ErrorStatus writeInt32(short code, int32_t v) override { return Hear("int32", code, v); }
  Qycore::ErrorStatus writeInt16(short code, int16_t v) override { return Hear("int16", code, v); }
  Qycore::ErrorStatus writeUInt32(short code, uint32_t v) override {
    return Hear("uint32", code, v);
  }
  Qycore::ErrorStatus writeUInt16(short code, uint16_t v) override {
    return Hear("uint16", code, v);
  }
  Qycore::ErrorStatus writeUInt8(short code, uint8_t v) override { return Hear("uint8", code, v); }
  Qycore::ErrorStatus writeBool(short code, bool v) override { return Hear("bool", code, v); }
  Qycore::ErrorStatus writeInt8(short code, int8_t v) override { return Hear("int8", code, v); }
  Qycore::ErrorStatus writeDouble(short code, double v, int precision) override {
    return Hear("double", code, v, precision);
  }
  Qycore::ErrorStatus writePoint2d(short code, const QyGePoint2d& v, int precision) override {
    return Hear("point2d", code, v.x + v.y, precision);
  }
  Qycore::ErrorStatus writePoint3d(short code, const QyGePoint3d& v, int precision) override {
    return Hear("point3d", code, v.x + v.y + v.z, precision);
  }
  Qycore::ErrorStatus writeVector2d(short code, const QyGeVector2d& v, int precision) override {
    return Hear("vector2d", code, v.x + v.y, precision);
  }
  Qycore::ErrorStatus writeVector3d(short code, const QyGeVector3d& v, int precision) override {
    return Hear("vector3d", code, v.x + v.y + v.z, precision);
  }
  Qycore::ErrorStatus writeScale3d(short code, const QyGeScale3d& v, int precision) override {
    return Hear("scale3d", code, v.sx + v.sy + v.sz, precision);
  }
  Qycore::ErrorStatus writeAngle(short code, double v, int precision) override {
    return Hear("angle", code, v, precision);
  }
  Qycore::ErrorStatus readItem(resbuf*) override { return Hear("readItem", 0, 0); }
  Qycore::ErrorStatus writeItem(const resbuf& item) override {
    return Hear("resbuf", item.restype, item.resval.rint);
  }
  bool includesDefaultValues() const override { return false; }
  Qycore::ErrorStatus setError(Qycore::ErrorStatus status, const TCHAR*) override { return status; }
  const TCHAR* errorMessage() const override { return _T(""); }

  std::string slot;
  short code = 0;
  double number = 0;
  int precision = 0;
  int calls = 0;

 private:
  Qycore::ErrorStatus Hear(const char* what, short c, double n, int p = 0) {
    slot = what;
    code = c;
    number = n;
    precision = p;
    ++calls;
    return Qycore::eOk;
  }
};

TEST(DxfFiler, ForwardersReachTheWriterOfTheValueType) {
  struct Row {
    const char* slot;
    short code;
    double number;
    int precision;
    std::function<Qycore::ErrorStatus(QyDbDxfFiler&)> call;
  };
  const QyDbObjectId noId;
  char bytes[] = {1, 2, 3};
  const qds_binary chunk{3, bytes};
  const int def = QyDbDxfFiler::kDfltPrec;
  const Row rows[] = {
      {"objectId", 330, 0, 0, [&](QyDbDxfFiler& f) { return f.writeItem(330, noId); }},
      {"char", 280, 'A', 0, [](QyDbDxfFiler& f) { return f.writeItem(280, TCHAR('A')); }},
      {"string", 1, 3, 0, [](QyDbDxfFiler& f) { return f.writeItem(1, _T("abc")); }},
      {"bchunk", 310, 3, 0, [&](QyDbDxfFiler& f) { return f.writeItem(310, chunk); }},
      {"handle", 5, 0x2A, 0, [](QyDbDxfFiler& f) { return f.writeItem(5, QyDbHandle(0x2A, 0)); }},
      {"int32", 90, -70000, 0, [](QyDbDxfFiler& f) { return f.writeItem(90, int32_t(-70000)); }},
      {"int16", 70, -5, 0, [](QyDbDxfFiler& f) { return f.writeItem(70, int16_t(-5)); }},
      {"uint32", 91, 4e9, 0, [](QyDbDxfFiler& f) { return f.writeItem(91, uint32_t(4e9)); }},
      {"uint16", 71, 65535, 0, [](QyDbDxfFiler& f) { return f.writeItem(71, uint16_t(65535)); }},
      {"uint8", 280, 200, 0, [](QyDbDxfFiler& f) { return f.writeItem(280, uint8_t(200)); }},
      {"bool", 290, 1, 0, [](QyDbDxfFiler& f) { return f.writeItem(290, true); }},
      {"double", 40, 2.5, def, [](QyDbDxfFiler& f) { return f.writeItem(40, 2.5); }},
      {"double", 40, 2.5, 3, [](QyDbDxfFiler& f) { return f.writeItem(40, 2.5, 3); }},
      {"point2d", 10, 3, def, [](QyDbDxfFiler& f) { return f.writeItem(10, QyGePoint2d(1, 2)); }},
      {"point3d", 10, 6, 4,
       [](QyDbDxfFiler& f) { return f.writeItem(10, QyGePoint3d(1, 2, 3), 4); }},
      {"vector2d", 11, 5, def, [](QyDbDxfFiler& f) { return f.writeItem(11, QyGeVector2d(2, 3)); }},
      {"vector3d", 210, 1, 8,
       [](QyDbDxfFiler& f) { return f.writeItem(210, QyGeVector3d(0, 0, 1), 8); }},
      {"scale3d", 41, 6, def, [](QyDbDxfFiler& f) { return f.writeItem(41, QyGeScale3d(2)); }},
  };
  RecordingDxfFiler filer;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.slot);
    filer.slot.clear();
    EXPECT_EQ(row.call(filer), Qycore::eOk);
    EXPECT_EQ(filer.slot, row.slot);
    EXPECT_EQ(filer.code, row.code);
    EXPECT_EQ(filer.number, row.number);
    EXPECT_EQ(filer.precision, row.precision);
  }
  // A whole node goes to the node writer, which the using-declaration keeps beside the
  // forwarders.
  resbuf node{};
  node.restype = 62;
  node.resval.rint = 7;
  EXPECT_EQ(filer.writeItem(node), Qycore::eOk);
  EXPECT_EQ(filer.slot, "resbuf");
  EXPECT_EQ(filer.code, 62);
  EXPECT_EQ(filer.number, 7);
}

TEST(DxfFiler, OperationsWithBodiesAnswerNothingHere) {
  RecordingDxfFiler filer;
  QyDbDxfFiler& base = filer;
  EXPECT_EQ(base.pushBackItem(), Qycore::eNotSupported);
  EXPECT_EQ(base.writeEmbeddedObjectStart(), Qycore::eNotSupported);
  EXPECT_FALSE(base.atEOF());
  EXPECT_FALSE(base.atSubclassData(_T("QyDbEntity")));
  EXPECT_FALSE(base.atExtendedData());
  EXPECT_FALSE(base.atEndOfObject());
  EXPECT_FALSE(base.atEmbeddedObjectStart());
  base.haltAtClassBoundries(true);
  EXPECT_EQ(filer.calls, 0);
}

// Start-up does not register the class: until its rxInit runs there is no descriptor and a
// cast finds nothing; then it hangs directly under the root.
TEST(DxfFiler, JoinsTheClassTreeOnlyWhenAsked) {
  RecordingDxfFiler filer;
  ASSERT_EQ(QyDbDxfFiler::desc(), nullptr) << "needs a process of its own";
  EXPECT_EQ(filer.isA(), nullptr);
  EXPECT_EQ(QyDbDxfFiler::cast(&filer), nullptr);
  QyDbDxfFiler::rxInit(_T(""), -2, nullptr);
  QyRxClass* cls = QyDbDxfFiler::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->GetParent(), QyRxObject::desc());
  EXPECT_EQ(filer.isA(), cls);
  EXPECT_EQ(QyDbDxfFiler::cast(&filer), &filer);
  EXPECT_TRUE(filer.isKindOf(QyRxObject::desc()));
}

#ifndef KV_SERVER_FAMILY
// Objects do not file through it: both slots say "not supported" and leave the filer alone.
TEST(DxfFiler, ObjectsDoNotFileThroughIt) {
  class Plain : public QyDbObject {};
  Plain object;
  RecordingDxfFiler filer;
  EXPECT_EQ(object.dxfOutFields(&filer), Qycore::eNotSupported);
  EXPECT_EQ(object.dxfInFields(&filer), Qycore::eNotSupported);
  EXPECT_EQ(filer.calls, 0);
}
#endif

}  // namespace
