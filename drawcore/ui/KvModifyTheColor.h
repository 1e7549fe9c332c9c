#pragma once
// A host's colour swap: gives a drawing's layers and entities, or chosen entities, one colour for
// a black-and-white print or preview, and puts the colours back afterwards.
#include <memory>

#include "geometry/api/QyArray.h"

class QyCmColor;
class QyDbDatabase;
class QyDbObjectId;
class TempModifyBlackWhiteColor;

class KvModifyTheColor {
 public:
  KvModifyTheColor();
  // Restores first when the last Do or DoEntity asked for it.
  ~KvModifyTheColor();
  KvModifyTheColor(const KvModifyTheColor&) = delete;
  KvModifyTheColor& operator=(const KvModifyTheColor&) = delete;

  // The database's layers with explicit colours and its entities take the colour (index 7 when
  // null); what changed is remembered.
  void Do(QyDbDatabase* database, bool restoreOnDelete, QyCmColor* colour);
  // The entities of the list, in its order, take the colour (index 7 when null), whether or not
  // they follow their layer or block.
  void DoEntity(const QyArray<QyDbObjectId>& ids, bool restoreOnDelete, QyCmColor* colour);
  // Puts every remembered colour and text back and forgets them.
  void Restore();
  // Forgets the remembered colours and texts without putting them back.
  void ClearRestore();

 private:
  std::unique_ptr<TempModifyBlackWhiteColor> m_imp;
};
