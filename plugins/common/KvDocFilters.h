#pragma once
// The per-document window-message filters of a plug-in that edits on a double click: one filter
// a document, made with it for the control that owns its database and deleted when it goes, and
// the reactor that registers a document's filter with its control once the control window is
// complete. The filter class is constructed from its control (which may be null) and has the
// members `control` and `registered`; its destructor takes it off a control still alive, so the
// control never calls a deleted filter. Header only: each plug-in instantiates it with its own
// filter, inside its own module.
#include "cadapi/editor/QyApDocument.h"
#include "drawcore/commands/AsdkDataManager.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/CKvDrawSystemEventReactor.h"

template <class Filter>
class KvDocFilterContainer : public AsdkDataManager<Filter*> {
 public:
  KvDocFilterContainer() = default;
  ~KvDocFilterContainer() override { this->clear(); }
  KvDocFilterContainer(const KvDocFilterContainer&) = delete;
  KvDocFilterContainer& operator=(const KvDocFilterContainer&) = delete;

 protected:
  Filter* createData(QyApDocument* document) override {
    QyDbDatabase* database = document != nullptr ? document->database() : nullptr;
    return new Filter(KvDraw::GetOcxHandleFormDatabase(database));
  }
  void deleteData(Filter* filter) override { delete filter; }
};

template <class Filter>
class KvDocFilterReactor : public CKvDrawSystemEventReactor {
 public:
  explicit KvDocFilterReactor(KvDocFilterContainer<Filter>& filters) : m_filters(filters) {}
  ~KvDocFilterReactor() override { KvDraw::UnRegistSystemEventReactor(this); }
  KvDocFilterReactor(const KvDocFilterReactor&) = delete;
  KvDocFilterReactor& operator=(const KvDocFilterReactor&) = delete;

  void OcxDlgCreateComplete(QyApDocument* document) override {
    if (document == nullptr) return;
    Filter* filter = m_filters.docData(document);
    if (filter == nullptr || filter->registered) return;
    // The document is announced before its control takes its database, so the control is
    // looked up again once its window is complete.
    if (filter->control == nullptr)
      filter->control = KvDraw::GetOcxHandleFormDatabase(document->database());
    if (filter->control == nullptr) return;
    KvDraw::RegisterFilterWinMsg(filter->control, filter);
    filter->registered = true;
  }

 private:
  KvDocFilterContainer<Filter>& m_filters;
};
