#pragma once
// An owning list of result buffers with head and tail: the chain is released with the list.
#include "cadapi/runtime/KvResbufNode.h"

class KplDbgRbList {
 public:
  KplDbgRbList() = default;
  // Adopts the chain; the tail is its last node.
  explicit KplDbgRbList(resbuf* chain);
  ~KplDbgRbList();

  void addHead(resbuf* rb);
  // The node's own next is left as it is.
  void addTail(resbuf* rb);
  // Moves the other list's chain behind this one and leaves the other empty.
  void append(KplDbgRbList& other);
  int length() const;
  void adoptData(resbuf* chain);
  resbuf* orphanData();
  // Unlinks the node (its next cleared); null when it is not in the list.
  resbuf* detach(resbuf* rb);
  // Unlinks the run from first to last (last following first); null when first is not here.
  resbuf* detach(resbuf* first, resbuf* last);
  resbuf* detachHead() { return detach(m_head); }
  resbuf* detachTail() { return detach(m_tail); }
  void remove(resbuf* rb);
  void removeHead() { remove(m_head); }
  void removeTail() { remove(m_tail); }
  void removeAll();
  bool isEmpty() const { return m_head == nullptr; }
  resbuf* head() const { return m_head; }
  resbuf* tail() const { return m_tail; }
  operator resbuf*() const { return m_head; }

 protected:
  KplDbgRbList(const KplDbgRbList&) {}
  KplDbgRbList& operator=(const KplDbgRbList&) { return *this; }

 private:
  bool addToEmptyList(resbuf* rb);
  resbuf* m_head = nullptr;
  resbuf* m_tail = nullptr;
};
