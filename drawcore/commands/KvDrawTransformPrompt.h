#pragma once
// The prompt scope of a drag step that first tries to read a value and, when none came, a
// point: while it is open the messages of the value reading wait, so that a typed text that
// turns out to be a point shows no complaint. Stop ends the waiting; Print then shows what
// waited (the refusal of a typed value and the prompt again); otherwise it is dropped.
#include "cadapi/editor/QyEdJig.h"

class QyEdImpJig;

class KvDrawTransformPrompt {
 public:
  explicit KvDrawTransformPrompt(QyEdJig& jig);
  ~KvDrawTransformPrompt();
  KvDrawTransformPrompt(const KvDrawTransformPrompt&) = delete;
  KvDrawTransformPrompt& operator=(const KvDrawTransformPrompt&) = delete;

  void Stop();
  void Print();

  // A drag step's value reading through `read` inside such a scope: true when the step ends
  // there, with `status` kNormal when a value came, kNoChange when one was refused (what waited
  // then shown); false when no value came and a point is to be read instead.
  template <class Read>
  static bool ValueEndsStep(QyEdJig& jig, Read read, QyEdJig::DragStatus& status) {
    KvDrawTransformPrompt prompt(jig);
    const QyEdJig::DragStatus readStatus = read();
    prompt.Stop();
    if (readStatus == QyEdJig::kNormal) {
      status = QyEdJig::kNormal;
      return true;
    }
    if (readStatus != QyEdJig::kRefused) return false;
    prompt.Print();
    status = QyEdJig::kNoChange;
    return true;
  }

 private:
  QyEdImpJig* m_jig;
};
