#pragma once
// Sets an option (a field of the run-time record, ArxData.h) for its own lifetime and puts the
// value it had back when it goes, also when a test leaves early: a test that changes an option
// leaves the process as it found it, for the cases that run after it in the same program.
template <class T>
class KvScopedOption {
 public:
  KvScopedOption(T& option, T value) : m_option(option), m_previous(option) { option = value; }
  KvScopedOption(const KvScopedOption&) = delete;
  KvScopedOption& operator=(const KvScopedOption&) = delete;
  ~KvScopedOption() { m_option = m_previous; }

 private:
  T& m_option;
  T m_previous;
};
