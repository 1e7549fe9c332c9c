#include "drawcore/ui/tests/LayerTestSupport.h"

#include <cstdlib>
#include <filesystem>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "platform/testing/PythonCheck.h"

bool EventRecorder::OnCustomEvent(COcxDlg* /*control*/, const CString& name, KvResbuf* arguments,
                                  CString& /*result*/) {
  Event event{name, {}, {}};
  for (int32_t i = 0; arguments != nullptr && i < arguments->GetCount(); ++i) {
    int64_t id = 0;
    CString text;
    if (arguments->AtObjectId(i, id)) event.ids.push_back(id);
    if (arguments->AtString(i, text)) event.texts.push_back(text);
  }
  events.push_back(event);
  return true;
}

QyDbDatabase* LayerTest::Database() const { return doc->DataBase(); }

QyDbObjectId LayerTest::AddLayer(const NewLayer& wanted) {
  QyDbObjectPointer<QyDbLayerTable> table(Database()->layerTableId(), QyDb::kForWrite);
  auto* layer = new QyDbLayerTableRecord();
  EXPECT_EQ(layer->setName(wanted.name), Qycore::eOk);
  QyCmColor color;
  color.setColorIndex(static_cast<uint16_t>(wanted.colorIndex));
  layer->setColor(color);
  layer->setIsOff(wanted.off);
  layer->setIsFrozen(wanted.frozen);
  layer->setIsLocked(wanted.locked);
  QyDbObjectId id;
  EXPECT_EQ(table->add(id, layer), Qycore::eOk);
  layer->close();
  return id;
}

QyDbObjectId LayerTest::AddLine(const wchar_t* layer, const QyDbObjectId& space) {
  QyDbObjectPointer<QyDbBlockTableRecord> block(space.isNull() ? Database()->modelSpace() : space,
                                                QyDb::kForWrite);
  auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 5, 0));
  EXPECT_EQ(line->setLayer(LayerId(layer)), Qycore::eOk);
  QyDbObjectId id;
  EXPECT_EQ(block->appendAcDbEntity(id, line), Qycore::eOk);
  line->close();
  return id;
}

CString LayerTest::LayerOf(const QyDbObjectId& entity) const {
  QyDbObjectPointer<QyDbEntity> object(entity, QyDb::kForRead);
  if (object.openStatus() != Qycore::eOk) return CString(_T("?"));
  QyDbObjectPointer<QyDbLayerTableRecord> layer(object->layerId(), QyDb::kForRead);
  const TCHAR* name = nullptr;
  if (layer.openStatus() != Qycore::eOk || layer->getName(name) != Qycore::eOk) return CString();
  return CString(name);
}

CString LayerTest::CurrentLayer() const {
  QyDbObjectPointer<QyDbLayerTableRecord> layer(Database()->clayer(), QyDb::kForRead);
  const TCHAR* name = nullptr;
  if (layer.openStatus() != Qycore::eOk || layer->getName(name) != Qycore::eOk) return CString();
  return CString(name);
}

QyDbObjectId LayerTest::LayerId(const wchar_t* name, bool erasedToo) const {
  QyDbObjectPointer<QyDbLayerTable> table(Database()->layerTableId(), QyDb::kForRead);
  QyDbObjectId id;
  if (table.openStatus() != Qycore::eOk || table->getAt(name, id, erasedToo) != Qycore::eOk)
    return QyDbObjectId();
  return id;
}

std::string LayerTest::WhyNoEzdxf() {
  if (!kvtest::HaveEzdxf()) return "python3-ezdxf is missing";
  const std::string module =
      std::string(CStringA(Kv::GetDllPath()).GetString()) + "/dwgbridge52(202105)(2017)x64.so";
  if (!std::filesystem::exists(module)) return "the DWG module is not built";
  return std::string();
}

std::string LayerTest::SaveAndRead(const std::string& body) {
  const std::string path = folder->File("layers.dxf");
  EXPECT_EQ(Database()->saveAs(CString(CStringA(path.c_str())).GetString(), nullptr, nullptr,
                               QyDb::kDefaultDwgVersion, QyDb::kSaveDxf),
            Qycore::eOk);
  const std::string script = folder->Write("read.py",
                                           "import ezdxf\n"
                                           "doc = ezdxf.readfile(r'" +
                                               path + "')\n" + body);
  return kvtest::CommandOutput("/usr/bin/python3 '" + script + "'");
}
