/*
 * Keeps a singly linked chain of result buffers with a cached tail, so appending a node needs no
 * walk. Nodes handed in belong to the list until they are detached or orphaned, and the destructor
 * releases what is left. Head and tail are both null when the list is empty.
 */
#include "cadapi/editor/KplDbgRbList.h"

namespace {
resbuf* Last(resbuf* chain) {
  while (chain && chain->rbnext) chain = chain->rbnext;
  return chain;
}
}  // namespace

KplDbgRbList::KplDbgRbList(resbuf* chain) : m_head(chain), m_tail(Last(chain)) {}

KplDbgRbList::~KplDbgRbList() { Kv::qyutRelRb(m_head); }

bool KplDbgRbList::addToEmptyList(resbuf* rb) {
  if (m_head) return false;
  // The tail becomes rb itself without a walk, so rb must be a single node, not the start of a
  // longer chain.
  m_head = m_tail = rb;
  return true;
}

void KplDbgRbList::addHead(resbuf* rb) {
  if (!rb || addToEmptyList(rb)) return;
  rb->rbnext = m_head;
  m_head = rb;
}

void KplDbgRbList::addTail(resbuf* rb) {
  if (!rb || addToEmptyList(rb)) return;
  m_tail->rbnext = rb;
  m_tail = rb;
}

void KplDbgRbList::append(KplDbgRbList& other) {
  if (&other == this || !other.m_head) return;
  if (m_head)
    m_tail->rbnext = other.m_head;
  else
    m_head = other.m_head;
  m_tail = other.m_tail;
  // Without this both lists would release the same nodes.
  other.m_head = other.m_tail = nullptr;
}

int KplDbgRbList::length() const {
  int n = 0;
  for (resbuf* rb = m_head; rb; rb = rb->rbnext) ++n;
  return n;
}

void KplDbgRbList::adoptData(resbuf* chain) {
  // Adopting the chain already held would otherwise release it first and then keep a dangling
  // head.
  if (chain == m_head) return;
  Kv::qyutRelRb(m_head);
  m_head = chain;
  m_tail = Last(chain);
}

resbuf* KplDbgRbList::orphanData() {
  resbuf* chain = m_head;
  m_head = m_tail = nullptr;
  return chain;
}

resbuf* KplDbgRbList::detach(resbuf* rb) { return detach(rb, rb); }

// From A-B-C-D, detaching B to C links A to D and returns B-C, which the caller then owns.
resbuf* KplDbgRbList::detach(resbuf* first, resbuf* last) {
  if (!m_head || !first || !last) return nullptr;
  if (first == m_head) {
    m_head = last->rbnext;
    if (!m_head) m_tail = nullptr;
  } else {
    resbuf* before = m_head;
    while (before && before->rbnext != first) before = before->rbnext;
    if (!before) return nullptr;
    before->rbnext = last->rbnext;
    if (last == m_tail) m_tail = before;
  }
  // Cuts the run off from what followed, so releasing it cannot reach nodes still in the list.
  last->rbnext = nullptr;
  return first;
}

void KplDbgRbList::remove(resbuf* rb) { Kv::qyutRelRb(detach(rb)); }

void KplDbgRbList::removeAll() {
  Kv::qyutRelRb(m_head);
  m_head = m_tail = nullptr;
}
