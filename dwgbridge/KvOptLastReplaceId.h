#pragma once
// References that cannot be set when their holder is converted, because what they name is
// converted later: the members of groups, the clip boundaries of viewports and the objects a
// custom entity's data names. The converters record them here; after the entities are
// converted and the kept block records closed, the three passes set them, in the direction of
// the conversion. Each key is recorded once: the first record stays, a later one is dropped.
#include <map>
#include <memory>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "dwgbridge/sdk/OdDbObjectId.h"
#include "platform/win/CString.h"

class KvDrawCustomEntityFiler;
class KvOptDatabase;

class KvOptLastReplaceId {
 public:
  explicit KvOptLastReplaceId(KvOptDatabase* converter);
  KvOptLastReplaceId(const KvOptLastReplaceId&) = delete;
  KvOptLastReplaceId& operator=(const KvOptLastReplaceId&) = delete;
  virtual ~KvOptLastReplaceId();

  // Reading: a QyDb group and the kit ids of its members.
  void AddGroupOd2Qy(const QyDbObjectId& group, const std::vector<OdDbObjectId>& members);
  // Writing: a kit group and the QyDb ids of its members.
  void AddGroupQy2Od(const OdDbObjectId& group, const std::vector<QyDbObjectId>& members);
  // Reading: a QyDb viewport and the kit id of its clip entity; writing the other way.
  void AddViewportClipOd2Qy(const QyDbObjectId& viewport, const OdDbObjectId& clip);
  void AddViewportClipQy2Od(const OdDbObjectId& viewport, const QyDbObjectId& clip);
  // Reading: a QyDb custom entity, its data as read and the QyDb block that carried its
  // graphics. Writing: the kit entity written for a custom entity, the data its writer made
  // and its class name. The table takes the filer over (also when the key is there already).
  void AddCustomEntityOd2Qy(const QyDbObjectId& entity,
                            std::unique_ptr<KvDrawCustomEntityFiler> filer,
                            const QyDbObjectId& carrierBlock);
  void AddCustomEntityQy2Od(const OdDbObjectId& entity,
                            std::unique_ptr<KvDrawCustomEntityFiler> filer,
                            const CString& className);

  // The passes, in this order.
  void ReplaceGroupIds();
  void ReplaceViewportClipIds();
  void ReplaceCustomEntityData();

  // Ids mapped through the converter's object maps; ids without a counterpart are dropped.
  std::vector<QyDbObjectId> ToQyIds(const std::vector<OdDbObjectId>& ids) const;
  std::vector<OdDbObjectId> ToOdIds(const std::vector<QyDbObjectId>& ids) const;

 private:
  struct ReadCustom {
    std::unique_ptr<KvDrawCustomEntityFiler> filer;
    QyDbObjectId carrier;
  };
  struct WriteCustom {
    std::unique_ptr<KvDrawCustomEntityFiler> filer;
    CString className;
  };

  KvOptDatabase* m_converter;
  std::map<QyDbObjectId, std::vector<OdDbObjectId>> m_readGroups;
  std::map<OdDbObjectId, std::vector<QyDbObjectId>> m_writeGroups;
  std::map<QyDbObjectId, OdDbObjectId> m_readViewportClips;
  std::map<OdDbObjectId, QyDbObjectId> m_writeViewportClips;
  std::map<QyDbObjectId, ReadCustom> m_readCustomEntities;
  std::map<OdDbObjectId, WriteCustom> m_writeCustomEntities;
};
