#pragma once
// The filter of a selection as a tree: a result-buffer list of group codes and values (entity
// type, layer, linetype, block name, colour, extended data) with "<OR"/"OR>" and
// "<AND"/"AND>" groups, built once per selection and then asked about every candidate.
//
// Names are matched whole and case-sensitively (the filter upper-cases both sides where the
// name is case-blind); "*" stands for any run of characters and is the only wildcard, so a
// pattern never becomes a regular expression: "DOOR*" takes DOOR1 but not BACKDOOR, and
// "A.B*" takes A.B1 but not AXB1.
#include <map>
#include <utility>
#include <vector>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"

class QyDbEntity;
class QyRxClass;

struct KvLogicTreeNode {
  // Group kinds.
  static constexpr int kOr = 1;
  static constexpr int kAnd = 2;
  static constexpr int kItem = 3;
  static constexpr int kEnd = 4;

  const resbuf* item = nullptr;  // the filter node it stands for (not owned; null for the root)
  int kind = kItem;
  KvLogicTreeNode* child = nullptr;  // owned
  KvLogicTreeNode* next = nullptr;   // owned by the parent's chain
  CString text;
  // Pattern text -> whether it holds the "*" wildcard; ordered by the text.
  std::map<CString, bool> patterns;
  // An entity type item's answer for each class met so far: a class's name never changes, and
  // a selection asks about many entities of few classes.
  mutable std::vector<std::pair<const QyRxClass*, bool>> classAnswers;
};

class CKvLogicTree {
 public:
  CKvLogicTree() = default;
  virtual ~CKvLogicTree();
  CKvLogicTree(const CKvLogicTree&) = delete;
  CKvLogicTree& operator=(const CKvLogicTree&) = delete;

  KvLogicTreeNode* Root() { return &m_root; }
  // Builds the items from `position` on into `node` as a group of `kind`; `position` moves past
  // what was read. False for an unclosed group, a closer that does not match its group, or an
  // operator other than the four group markers. The selection calls it with the root and kItem.
  bool Build(const resbuf*& position, KvLogicTreeNode* node, int kind);
  // The whole list into the root.
  bool Build(const resbuf* filter) { return Build(filter, &m_root, KvLogicTreeNode::kItem); }

  // Whether the entity passes; an empty tree and the null id pass, an id that does not open as
  // an entity fails.
  bool Test(const QyDbObjectId& id) const;
  // The same for an entity that is open for read.
  bool TestEntity(const QyDbEntity* entity) const;

  bool TestGroup(const QyDbEntity* entity, const KvLogicTreeNode* group) const;
  bool TestItem(const QyDbEntity* entity, const KvLogicTreeNode* node, CString& application,
                bool inAnd) const;
  // Whole-text match against the node's patterns; false for a node without patterns.
  static bool MatchPattern(const KvLogicTreeNode* node, const CString& text);
  // Whole-text match with "*" as the only wildcard.
  static bool MatchWildcard(const TCHAR* pattern, const TCHAR* text);

  static void FreeNode(KvLogicTreeNode* node);

 private:
  KvLogicTreeNode m_root;
};
