#pragma once
// The filter of a selection as a tree: a result-buffer list of group codes and values (entity
// type, layer, linetype, block name, colour, extended data) with "<OR"/"OR>" and
// "<AND"/"AND>" groups, built once per selection and then asked about every candidate.
//
// A pattern without "*" must equal the name; one with "*" becomes a regular expression (each
// "*" turned into "(.*)", the rest read in the grammar of the platform's expression class) that
// is searched for, case-sensitively, anywhere in the name (the filter upper-cases both sides
// where the name is case-blind): "DOOR*" takes DOOR1 and BACKDOOR, "WIN.OW*" takes WINDOW, and
// a pattern that does not compile takes nothing. The expression class keeps all its states at
// once, so no pattern or name makes a match take long.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/AtlRegExp.h"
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
  // Pattern text -> whether it is a wildcard pattern ("*" already turned into "(.*)"); ordered
  // by the text.
  std::map<CString, bool> patterns;
  // The compiled expression of each wildcard pattern; null for one that does not compile.
  std::map<CString, std::unique_ptr<CAtlRegExp<TCHAR>>> expressions;
  // An entity type item's answer for each class met so far: a class's name never changes, and
  // a selection asks about many entities of few classes.
  mutable std::vector<std::pair<const QyRxClass*, bool>> classAnswers;
  // The answers of the wildcard patterns for the last few texts met: a selection tests the
  // names of a few layers or linetypes over and over, and a search costs more than a compare.
  mutable std::vector<std::pair<CString, bool>> textAnswers;
  // While the tree keeps layer answers (CKvLogicTree::LayerAnswers), a layer item's answer for
  // each layer met, by its id: then the candidates' layer names need not be read and
  // upper-cased one by one.
  mutable std::vector<std::pair<QyDbObjectId, bool>> layerAnswers;
};

class CKvLogicTree {
 public:
  CKvLogicTree() = default;
  virtual ~CKvLogicTree();
  CKvLogicTree(const CKvLogicTree&) = delete;
  CKvLogicTree& operator=(const CKvLogicTree&) = delete;

  KvLogicTreeNode* Root() { return &m_root; }

  // While one lives, the tree's layer items keep their answer for each layer id they meet (up
  // to kKeptLayers each). For a pass over many candidates during which no layer is renamed, as
  // a rectangle's candidates are tested; the answers are dropped when the last one ends.
  class LayerAnswers {
   public:
    explicit LayerAnswers(const CKvLogicTree& tree);
    ~LayerAnswers();
    LayerAnswers(const LayerAnswers&) = delete;
    LayerAnswers& operator=(const LayerAnswers&) = delete;

   private:
    const CKvLogicTree& m_tree;
  };
  static constexpr size_t kKeptLayers = 32;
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
  // Whether the text equals one of the node's plain patterns or holds a match of one of its
  // wildcard expressions; false for a node without patterns.
  static bool MatchPattern(const KvLogicTreeNode* node, const CString& text);
  // The same, without the node's kept answers.
  static bool MatchPatternOnce(const KvLogicTreeNode* node, const CString& text);

  static void FreeNode(KvLogicTreeNode* node);

 private:
  static void ForgetLayerAnswers(const KvLogicTreeNode* node);

  KvLogicTreeNode m_root;
  // Open LayerAnswers scopes.
  mutable int m_layerAnswerScopes = 0;
};
