/*
 * Gives access to one shared delegate, applies the host's options to it, names the files beside a
 * drawing and lists a drawing's paper-space layouts. Creation, lookup and destruction all go
 * through a single state object private to this code. The layout listing is a free function that
 * uses no delegate and works directly on the database of the control it is given.
 */
#include "web/webscene/KvDrawAppDelegate.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayout.h"
#include "server/drawcore/KvDraw.h"
#include "web/webscene/RqSingleton.h"

namespace {
RqSingletonState<KvDrawAppDelegate> g_delegate;
}  // namespace

KvDrawAppDelegate::KvDrawAppDelegate() : m_server(KvDraw::getServer()) {}

void KvDrawAppDelegate::init(bool create, Factory factory) {
  g_delegate.init(create, std::move(factory));
}

KvDrawAppDelegate* KvDrawAppDelegate::getInstance() {
  return g_delegate.getInstance([] { return new KvDrawAppDelegate(); },
                                &KvDrawAppDelegate::destroyInstance);
}

void KvDrawAppDelegate::destroyInstance() {
  // The destructor is virtual, so an instance of a derived class is destroyed completely as well.
  g_delegate.destroyInstance([](KvDrawAppDelegate* delegate) { delete delegate; });
}

void KvDrawAppDelegate::initSet(const std::map<std::string, std::string>& options) {
  // Keys that differ only in case are separate map entries, and the map is walked in byte order:
  // with both "LAYOUT" and "layout" present, the second is applied last and wins.
  for (const auto& [key, value] : options) {
    const KvStringA name(key);
    if (name.CompareNoCase("undo") == 0) {
      if (KvStringA(value).CompareNoCase("y") == 0) {
        KvDraw::EnableUndo(true, KvDraw::getOcx());
        m_undoEnabled = true;
      }
    } else if (name.CompareNoCase("editbackground") == 0) {
      m_editBackground = KvStringA(value).CompareNoCase("y") == 0;
    } else if (name.CompareNoCase("layout") == 0) {
      m_currentLayout = value;
    }
  }
}

KvStringA KvDrawAppDelegate::getSketchFileHelp(const KvStringA& path) {
  KvStringA name;
  // The suffix is added to the full name and replaces nothing, so "a.dwg" gives "a.dwg.kvs".
  name.Format("%s.kvs", path.c_str());
  return name;
}

KvStringA KvDrawAppDelegate::getBackgrondFileHelp(const KvStringA& path) {
  KvStringA name;
  name.Format("%s.kvb", path.c_str());
  return name;
}

namespace Rq {

void GetLayoutNames(KvOcxObject* ocx, std::list<KvStringA>& names) {
  QyDbDatabase* database = KvDraw::GetDatabase(ocx);
  if (database == nullptr) return;
  QyDbDictionary* dictionary = nullptr;
  if (database->getLayoutDictionary(dictionary, QyDb::kForRead) != Qycore::eOk ||
      dictionary == nullptr) {
    return;
  }
  QyDbDictionaryIterator* it = dictionary->newIterator();
  for (; it != nullptr && !it->done(); it->next()) {
    QyDbObject* object = nullptr;
    // An entry that fails to open is skipped and the rest are still listed; there is no object to
    // close here.
    if (it->getObject(object, QyDb::kForRead) != Qycore::eOk || object == nullptr) continue;
    if (QyDbLayout* layout = QyDbLayout::cast(object);
        layout != nullptr && !layout->IsModelSpace()) {
      const char* layoutName = nullptr;
      if (layout->getLayoutName(layoutName) == Qycore::eOk && layoutName != nullptr) {
        names.emplace_back(layoutName);
      }
    }
    // Reached for each object that was opened, including model space and entries that are not
    // layouts, so none is left open.
    object->close();
  }
  // The iterator goes before the dictionary it walks is closed; deleting a null iterator does
  // nothing.
  delete it;
  dictionary->close();
}

}  // namespace Rq
