#pragma once
// The proxy entity tests' fixture, shared by the test source and the source of desktop-only
// tests: the tests of one suite share one fixture class.
#include <list>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/tests/DrawTestSupport.h"

class Proxy : public DrawTest {
 protected:
  // A proxy in model space, open for write until the test closes it.
  QyDbProxyEntity* NewProxy(QyDbObjectId& id) {
    auto* proxy = new QyDbProxyEntity();
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    EXPECT_EQ(space->appendAcDbEntity(id, proxy), Qycore::eOk);
    return proxy;
  }
  // A line added through the proxy, on the layer when one is given, closed.
  QyDbObjectId AddLine(QyDbProxyEntity* proxy, double x0, double y0, double x1, double y1,
                       const QyDbObjectId& layer = QyDbObjectId()) {
    auto* line = new QyDbLine(QyGePoint3d(x0, y0, 0), QyGePoint3d(x1, y1, 0));
    if (!layer.isNull()) line->setLayer(layer);
    EXPECT_EQ(proxy->proxyImp()->AddEnt(line), Qycore::eOk);
    const QyDbObjectId id = line->objectId();
    line->close();
    return id;
  }
  static std::vector<QyDbObjectId> Ids(const QyDbProxyEntity* proxy) {
    std::list<QyDbObjectId> ids;
    proxy->proxyImp()->GetEnttityIds(ids);
    return std::vector<QyDbObjectId>(ids.begin(), ids.end());
  }
};
