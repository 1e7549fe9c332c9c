#pragma once
// The entities of block records through the entity creators, in both directions. Entities no
// creator converts are counted by class, entities the kit refuses to take while writing are
// left out one by one with their handles, and the walk reports both when it is done.
#include <map>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbObjectId.h"

class CEntityCreators;
class KvOptDatabase;
class OdDbBlockTableRecord;
class QyDbBlockTableRecord;
class QyDbEntity;
class QyDbObjectId;

// Told of every block record a converted reference uses.
class KvOptBlockTableRecordReadVassistx {
 public:
  virtual ~KvOptBlockTableRecordReadVassistx() = default;
  virtual void blockRecordReferenced(const QyDbObjectId& blockRecord);
};

class KvOptBlockTableRecordEntity {
 public:
  explicit KvOptBlockTableRecordEntity(KvOptDatabase* converter);
  KvOptBlockTableRecordEntity(const KvOptBlockTableRecordEntity&) = delete;
  KvOptBlockTableRecordEntity& operator=(const KvOptBlockTableRecordEntity&) = delete;
  virtual ~KvOptBlockTableRecordEntity();

  // Entities of one kit record into one QyDb record, in the kit's order.
  bool Od2Qy(QyDbBlockTableRecord* qyRecord, OdDbBlockTableRecord* odRecord,
             CEntityCreators* registry);
  // Entities of one QyDb record into one kit record, in the order they were appended.
  bool Qy2Od(QyDbBlockTableRecord* qyRecord, OdDbBlockTableRecord* odRecord,
             CEntityCreators* registry);

  // The fast read's walk (on a loader's reader thread): model space first, then the blocks the
  // references converted so far use, then every other kept record; each entity is handed to
  // the loader as soon as it exists, and a stopped loader ends the walk (the records left are
  // still announced as read). Desktop family only.
  bool fastConvertAll();
  // One record of that walk; true.
  bool fastOd2Qy(QyDbBlockTableRecord* qyRecord, OdDbBlockTableRecord* odRecord);

  // Entities left unconverted so far, by class name.
  const std::map<std::string, int>& unconverted() const { return m_unconverted; }
  // Entities the kit refused while writing: class name, handle and the kit's reason.
  const std::vector<std::string>& refused() const { return m_refused; }
  // Tells the debugger output and the user how many entities of each class were left out and
  // which entities the kit refused; the refusals also go to the converter's report. Nothing
  // when every entity was converted.
  void reportUnconverted() const;

  KvOptBlockTableRecordReadVassistx* assistant() const { return m_assistant; }
  void setAssistant(KvOptBlockTableRecordReadVassistx* assistant) { m_assistant = assistant; }

 private:
  // Writes one entity into the kit record; the kit id of what was written, null when nothing
  // was (no creator writes the entity, or the kit refused it and nothing of it stays).
  OdDbObjectId writeEntity(QyDbEntity* entity, OdDbBlockTableRecord* odRecord,
                           CEntityCreators* registry);

  KvOptDatabase* m_converter;
  KvOptBlockTableRecordReadVassistx* m_assistant;
  KvOptBlockTableRecordReadVassistx* m_ownAssistant;
  // The fast walk's assistant while it runs.
  KvOptBlockTableRecordReadVassistx* m_fastAssistant = nullptr;
  std::map<std::string, int> m_unconverted;
  std::vector<std::string> m_refused;
};
