#pragma once
// The prompt scope of a drag step that first tries to read a value and, when none came, a
// point: while it is open the messages of the value reading wait, so that a typed text that
// turns out to be a point shows no complaint. Stop ends the waiting; Print then shows what
// waited (the refusal of a typed value and the prompt again); otherwise it is dropped.
class QyEdJig;
class QyEdImpJig;

class KvDrawTransformPrompt {
 public:
  explicit KvDrawTransformPrompt(QyEdJig& jig);
  ~KvDrawTransformPrompt();
  KvDrawTransformPrompt(const KvDrawTransformPrompt&) = delete;
  KvDrawTransformPrompt& operator=(const KvDrawTransformPrompt&) = delete;

  void Stop();
  void Print();

 private:
  QyEdImpJig* m_jig;
};
