#pragma once
// Data of one kind kept for each document of the CAD API: a document gets its data when the
// document manager announces it, or on the first docData call for one that was never
// announced, and loses it when the manager says it is going. The manager hears this object for
// its life. T is a pointer type; what createData makes, deleteData is handed back.
#include <map>

#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyApDocManagerReactor.h"

class QyApDocument;

template <class T>
class AsdkDataManager : public QyApDocManagerReactor {
 public:
  AsdkDataManager() { Kv::qyDocManager()->addReactor(this); }
  // The derived class lets go of the data still kept (clear()).
  ~AsdkDataManager() override { Kv::qyDocManager()->removeReactor(this); }
  AsdkDataManager(const AsdkDataManager&) = delete;
  AsdkDataManager& operator=(const AsdkDataManager&) = delete;

  // The document's data, made now when it has none.
  T& docData(QyApDocument* document) {
    auto found = m_data.find(document);
    if (found == m_data.end()) found = m_data.emplace(document, createData(document)).first;
    return found->second;
  }
  bool hasData(QyApDocument* document) const { return m_data.count(document) != 0; }

  void documentCreated(QyApDocument* document) override { docData(document); }
  void documentToBeDestroyed(QyApDocument* document) override {
    auto found = m_data.find(document);
    if (found == m_data.end()) return;
    T data = found->second;
    m_data.erase(found);
    deleteData(data);
  }

 protected:
  // Hands every document's data to deleteData and forgets it.
  void clear() {
    while (!m_data.empty()) {
      T data = m_data.begin()->second;
      m_data.erase(m_data.begin());
      deleteData(data);
    }
  }
  virtual void deleteData(T data) = 0;
  virtual T createData(QyApDocument* document) = 0;

 private:
  std::map<QyApDocument*, T> m_data;
};
