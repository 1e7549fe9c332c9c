#pragma once
// Owns one dialog of the plug-in and runs it with the plug-in's resources current, so that its
// template is found whichever module's resources were current before.
#include <memory>

#include "cadapi/editor/QyApDocManager.h"
#include "plugins/cadtools/CadToolsResources.h"

template <class Dialog>
class KvDialogControl {
 public:
  explicit KvDialogControl(Dialog* dialog) : m_dialog(dialog) {}
  virtual ~KvDialogControl() = default;
  KvDialogControl(const KvDialogControl&) = delete;
  KvDialogControl& operator=(const KvDialogControl&) = delete;

  // Runs the dialog modally; always 1, whatever the dialog ended with.
  virtual int run() {
    if (!m_dialog) return 1;
    QyApDocManager* manager = Kv::qyDocManager();
    if (manager != nullptr) manager->pushResourceHandle(cadtools::CadToolsResources());
    m_result = m_dialog->DoModal();
    if (manager != nullptr) manager->popResourceHandle();
    return 1;
  }
  virtual int isReady() const { return 1; }
  virtual void apply() = 0;
  virtual void reset() = 0;

  Dialog* dialog() const { return m_dialog.get(); }
  INT_PTR result() const { return m_result; }

 private:
  std::unique_ptr<Dialog> m_dialog;
  INT_PTR m_result = -1;
};
