#pragma once
// The multi-line text the control hands to the editor function for the time of one call. The
// function receives the text's address in a list that any caller could build, so the editor
// takes an address only while the control has marked it here; every other number is refused.
#include <cstdint>

class QyDbMText;

class KvHandedMText {
 public:
  // Marks the text until the end of the scope; an inner mark gives the outer one back.
  explicit KvHandedMText(QyDbMText* text);
  ~KvHandedMText();
  KvHandedMText(const KvHandedMText&) = delete;
  KvHandedMText& operator=(const KvHandedMText&) = delete;

  // The marked text when `address` is its address; null for any other number (never followed).
  static QyDbMText* Find(int64_t address);

 private:
  QyDbMText* m_previous;
};
