#pragma once
// References that cannot be set when their holder is converted, because what they name is
// converted later: the members of groups, the clip boundaries of viewports, the objects a
// custom entity's data names, and the objects the extension records and dictionary entries of
// copied dictionaries name (dictionaries come before the entities). The converters record them
// here; after the entities are converted and the kept block records closed, the passes set
// them, in the direction of the conversion. Each key is recorded once: the first record stays,
// a later one is dropped.
#include <map>
#include <memory>
#include <utility>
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

  // Reading: a QyDb extension record made from a kit record whose data refer to objects;
  // writing the other way. The pass converts the data once more, every reference named through
  // the converter's look-up of converted objects.
  void AddRecordReferencesOd2Qy(const QyDbObjectId& record, const OdDbObjectId& source);
  void AddRecordReferencesQy2Od(const OdDbObjectId& record, const QyDbObjectId& source);
  // Reading: an entry of a QyDb dictionary that is to name what the kit entity became; writing
  // the other way. Such an entry names the entity without owning it.
  void AddDictionaryEntryOd2Qy(const QyDbObjectId& dictionary, const CString& key,
                               const OdDbObjectId& entity);
  void AddDictionaryEntryQy2Od(const OdDbObjectId& dictionary, const CString& key,
                               const QyDbObjectId& entity);

  // The passes, in this order.
  void ReplaceGroupIds();
  void ReplaceViewportClipIds();
  void ReplaceCustomEntityData();
  void ReplaceObjectReferences();

  // Ids mapped through the converter's object maps; ids without a counterpart are dropped.
  std::vector<QyDbObjectId> ToQyIds(const std::vector<OdDbObjectId>& ids) const;
  std::vector<OdDbObjectId> ToOdIds(const std::vector<QyDbObjectId>& ids) const;

 private:
  void ReadObjectReferences();
  void WriteObjectReferences();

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
  std::map<QyDbObjectId, OdDbObjectId> m_readRecords;
  std::map<OdDbObjectId, QyDbObjectId> m_writeRecords;
  std::map<std::pair<QyDbObjectId, CString>, OdDbObjectId> m_readEntries;
  std::map<std::pair<OdDbObjectId, CString>, QyDbObjectId> m_writeEntries;
};
