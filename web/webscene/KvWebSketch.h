#pragma once
// The sketch: the drawing in which the viewer's user makes changes. It is the drawing server's
// main drawing, opened from the sketch file of the current drawing, changed through the object
// operations below, sent to the browser after the background and saved by the app delegate.
#include <cstdint>
#include <functional>
#include <string>

#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyDbTypes.h"

class KvOcxObject;
class QyDbDatabase;
class QyDbEntity;

class KvWebSketch {
 public:
  using Factory = std::function<KvWebSketch*()>;

  // Takes the drawing server's main control object and its database, once: the server reads
  // every file into that same drawing.
  KvWebSketch();
  KvWebSketch(const KvWebSketch&) = default;
  KvWebSketch& operator=(const KvWebSketch&) = default;
  ~KvWebSketch() = default;

  static void init(bool create, Factory factory);
  static KvWebSketch* getInstance();
  static void destroyInstance();

  // The drawing server's open (the empty path: a new empty drawing) and save of the drawing.
  bool openFile(const std::string& path);
  bool saveFile(const std::string& path);
  // A new empty drawing; what the display manager recorded for the old one is forgotten.
  void clear();
  // Appends an entity that is in no database yet to the current space and closes it; the
  // drawing owns it then. The null id when the append failed (the caller keeps the entity).
  QyDbObjectId add(QyDbEntity* entity);
  void enableUndo();
  bool isModify() const;
  QyDbDatabase* getDatabase() const { return m_database; }
  KvOcxObject* getOcx() const { return m_ocx; }
  // The layer list as text message 13. 0.
  Qycore::ErrorStatus sendLayerData();
  // The layer list, then every entity of the current space as draw packets; 3 when the
  // current space cannot be walked.
  Qycore::ErrorStatus sendToRender();

 private:
  KvOcxObject* m_ocx;
  QyDbDatabase* m_database;
};

namespace Rq {
QyDbObjectId AddToSketch(QyDbEntity* entity);
// Erases the entity an id index names. Only entities of the sketch are erased: the browser
// names objects by index, and the background drawing, tables and other objects are not the
// user's to remove. False when nothing was erased.
bool DeleteObject(uint32_t idIndex);
// Sends the object's display to the browser as a selection.
bool SelectObject(const QyDbObjectId& id);
// The control object whose drawing holds the object: the main one for the sketch, the
// background one for the background; null for any other database and for the null id.
KvOcxObject* GetOcx(const QyDbObjectId& id);
}  // namespace Rq
