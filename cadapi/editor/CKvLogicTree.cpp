/*
 * Filters entities by a selection list of result buffers. Build turns the flat list into a tree of
 * AND and OR groups and prepares the text patterns; Test and TestEntity then walk that tree for an
 * entity. The nodes point into the caller's list and read its values during the tests, so the list
 * must live as long as the tree is used. Nodes also remember earlier answers by class, layer and
 * text, which the const test methods fill as they go.
 */
#include "cadapi/editor/CKvLogicTree.h"

#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbBlockReference.h"

namespace {

// The filter code of an item: callers that build their lists with the entity-type result code
// (5020, a second string kind) mean the entity's type, as code 0 does.
int FilterCode(int restype) { return restype == 5020 ? 0 : restype; }

// Codes whose text value is compared case-blind (both sides upper-cased).
bool UpperCased(int code) {
  return code == 0 || code == -4 || code == 2 || code == 8 || code == 6 || code == 1001;
}

bool HasText(const resbuf* item) {
  if (item->resval.rstring == nullptr) return false;
  const int code = FilterCode(item->restype);
  // Codes 0 and -4 count as text whatever DXFToType says of them, and 5020 is included through
  // FilterCode.
  return Kv::DXFToType(item->restype) == KvRb::kString || code == 0 || code == -4;
}

// The value of a text item goes into the node: the text, then every non-empty part between
// commas as a pattern.
void TakeText(KvLogicTreeNode* node) {
  // For code 0, "line,,L*" becomes "LINE,,L*" and yields two patterns: LINE, compared as it
  // stands, and L(.*), a wildcard. The empty part between the commas is skipped.
  node->text = node->item->resval.rstring;
  if (UpperCased(FilterCode(node->item->restype))) node->text.MakeUpper();
  const int length = node->text.GetLength();
  int start = 0;
  while (start <= length) {
    int comma = node->text.Find(_T(','), start);
    if (comma < 0) comma = length;
    if (comma > start) {
      CString part = node->text.Mid(start, comma - start);
      const bool wildcard = part.Find(_T('*')) >= 0;
      if (wildcard) {
        part.Replace(_T("*"), _T("(.*)"));
        // Compiled once for the whole selection; a pattern that does not compile stays
        // without an expression and matches nothing.
        auto expression = std::make_unique<CAtlRegExp<TCHAR>>();
        if (expression->Parse(part.GetString()) != REPARSE_ERROR_OK) expression.reset();
        node->expressions[part] = std::move(expression);
      }
      // The key is the rewritten part, the same one used in expressions, so MatchPatternOnce can
      // find the expression by its pattern.
      node->patterns[part] = wildcard;
    }
    start = comma + 1;
  }
}

CString BlockNameOf(const QyDbEntity* entity) {
  const QyDbBlockReference* reference = QyDbBlockReference::cast(entity);
  if (reference == nullptr) return CString();
  QyDbObjectPointer<QyDbSymbolTableRecord> record(reference->blockTableRecord(), QyDb::kForRead);
  const TCHAR* name = nullptr;
  if (record.openStatus() != Qycore::eOk || record->getName(name) != Qycore::eOk || name == nullptr)
    return CString();
  // The name is copied into the result while the record is still open; the pointer closes it on
  // leaving.
  return CString(name);
}

CString Upper(const TCHAR* text) {
  CString result(text != nullptr ? text : _T(""));
  result.MakeUpper();
  return result;
}

// A name that is a copy already is upper-cased where it stands.
CString UpperInPlace(CString text) {
  text.MakeUpper();
  return text;
}

}  // namespace

CKvLogicTree::~CKvLogicTree() {
  FreeNode(m_root.child);
  m_root.child = nullptr;
}

void CKvLogicTree::FreeNode(KvLogicTreeNode* node) {
  // Siblings iteratively, children recursively: a long flat filter does not deepen the stack.
  while (node != nullptr) {
    KvLogicTreeNode* next = node->next;
    FreeNode(node->child);
    delete node;
    node = next;
  }
}

// The position is shared by reference with the nested calls, so after a group closes the parent
// goes on right behind its end marker. The list "<OR", LINE, ARC, "OR>", layer A gives the root
// two children: an OR group holding both types and the end marker, and the layer item.
bool CKvLogicTree::Build(const resbuf*& position, KvLogicTreeNode* node, int kind) {
  node->kind = kind;
  // Starts from the children already there, so another call on the same node appends to them.
  KvLogicTreeNode* last = node->child;
  while (last != nullptr && last->next != nullptr) last = last->next;
  while (position != nullptr) {
    auto* child = new KvLogicTreeNode();
    child->item = position;
    (last == nullptr ? node->child : last->next) = child;
    last = child;
    position = position->rbnext;
    if (HasText(child->item)) TakeText(child);
    if (child->item->restype != -4) continue;
    const CString& op = child->text;
    if (op == _T("<OR")) {
      if (!Build(position, child, KvLogicTreeNode::kOr)) return false;
    } else if (op == _T("<AND")) {
      if (!Build(position, child, KvLogicTreeNode::kAnd)) return false;
    } else if ((op == _T("OR>") && kind == KvLogicTreeNode::kOr) ||
               (op == _T("AND>") && kind == KvLogicTreeNode::kAnd)) {
      child->kind = KvLogicTreeNode::kEnd;
      return true;
    } else {
      // Reached by an end marker that does not fit the open group, by one at the top level, and by
      // any other operator, including a -4 item without text.
      return false;
    }
  }
  // Running out of items is right only at the top level; inside a group it means the end marker
  // never came.
  return kind == KvLogicTreeNode::kItem;
}

bool CKvLogicTree::Test(const QyDbObjectId& id) const {
  // An empty filter accepts everything, and a null id passes here too, whereas TestEntity refuses
  // a null entity once there is a filter.
  if (m_root.child == nullptr || id.isNull()) return true;
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return false;
  return TestEntity(entity.object());
}

// While at least one such object lives, layer answers may be reused between entities. Scopes may
// nest, and the object must not outlive its tree.
CKvLogicTree::LayerAnswers::LayerAnswers(const CKvLogicTree& tree) : m_tree(tree) {
  ++m_tree.m_layerAnswerScopes;
}

CKvLogicTree::LayerAnswers::~LayerAnswers() {
  // Only the last scope to end drops the answers, because a layer may be renamed before the next
  // one begins.
  if (--m_tree.m_layerAnswerScopes == 0) ForgetLayerAnswers(&m_tree.m_root);
}

void CKvLogicTree::ForgetLayerAnswers(const KvLogicTreeNode* node) {
  for (; node != nullptr; node = node->next) {
    node->layerAnswers.clear();
    ForgetLayerAnswers(node->child);
  }
}

bool CKvLogicTree::TestEntity(const QyDbEntity* entity) const {
  if (m_root.child == nullptr) return true;
  if (entity == nullptr) return false;
  return TestGroup(entity, &m_root);
}

// The root counts as an AND group. Evaluation stops at the first child that decides: a true one in
// OR, a false one in AND. A group without children is true.
bool CKvLogicTree::TestGroup(const QyDbEntity* entity, const KvLogicTreeNode* group) const {
  const bool isOr = group->kind == KvLogicTreeNode::kOr;
  // Set by a -3 item and read by the value items after it in this group; a nested group starts
  // with its own empty name.
  CString application;
  bool result = true;
  for (const KvLogicTreeNode* child = group->child; child != nullptr; child = child->next) {
    if (child->kind == KvLogicTreeNode::kEnd) break;
    if (child->kind == KvLogicTreeNode::kOr || child->kind == KvLogicTreeNode::kAnd)
      result = TestGroup(entity, child);
    else
      result = TestItem(entity, child, application, !isOr);
    if (isOr && result) return true;
    if (!isOr && !result) return false;
  }
  return result;
}

bool CKvLogicTree::TestItem(const QyDbEntity* entity, const KvLogicTreeNode* node,
                            CString& application, bool inAnd) const {
  const resbuf* item = node->item;
  if (item == nullptr) return true;
  switch (FilterCode(item->restype)) {
    case 0: {
      const QyRxClass* type = entity->isA();
      // The type name belongs to the class, so one answer serves all entities of that class.
      for (const auto& [known, answer] : node->classAnswers)
        if (known == type) return answer;
      const bool answer = MatchPattern(node, Upper(type != nullptr ? type->DXF0() : nullptr));
      node->classAnswers.emplace_back(type, answer);
      return answer;
    }
    case 8: {
      if (m_layerAnswerScopes == 0) return MatchPattern(node, UpperInPlace(entity->layerEx()));
      // The name is the layer record's, so while no layer is renamed the id decides.
      const QyDbObjectId layer = entity->layerId();
      for (const auto& [known, answer] : node->layerAnswers)
        if (known == layer) return answer;
      const bool answer = MatchPattern(node, UpperInPlace(entity->layerEx()));
      // Once the list is full, further layers are matched anew each time, which costs time but
      // does not change the answer.
      if (node->layerAnswers.size() < kKeptLayers) node->layerAnswers.emplace_back(layer, answer);
      return answer;
    }
    case 6:
      return MatchPattern(node, UpperInPlace(entity->linetypeEx()));
    case 2: {
      // Anything that is not a block reference fails a name filter, whatever its pattern.
      if (QyDbBlockReference::cast(entity) == nullptr) return false;
      return MatchPattern(node, Upper(BlockNameOf(entity).GetString()));
    }
    case 62:
      return entity->colorIndex() == static_cast<uint16_t>(item->resval.rint);
    case -3: {
      application.Empty();
      // The application names are in the item that follows, so this case judges both items
      // together.
      const KvLogicTreeNode* names = node->next;
      if (names == nullptr || names->item == nullptr) return true;
      // The first pattern becomes the application whose data the later value items of the group
      // look at.
      if (!names->patterns.empty()) application = names->patterns.begin()->first;
      CStringArray all;
      entity->GetAllAppName(all);
      for (int i = 0; i < all.GetSize(); ++i)
        if (MatchPattern(names, Upper(all[i].GetString()))) return true;
      return false;
    }
    case 1000:
    case 1040:
    case 1041:
    case 1042:
    case 1070:
    case 1071: {
      // A value item needs a -3 item with a name before it in the same group, otherwise it fails.
      if (application.IsEmpty()) return false;
      resbuf* all = entity->xData(nullptr);
      bool inApplication = false;
      bool found = false;
      for (const resbuf* r = all; r != nullptr && !found; r = r->rbnext) {
        // A 1001 entry opens the data of an application, and what follows belongs to it until the
        // next 1001.
        if (r->restype == 1001) {
          inApplication = Upper(r->resval.rstring) == application;
          continue;
        }
        if (!inApplication || r->restype != item->restype) continue;
        switch (item->restype) {
          case 1000:
            // Neither side is upper-cased for code 1000, so this text is compared with its case.
            found = MatchPattern(
                node, CString(r->resval.rstring != nullptr ? r->resval.rstring : _T("")));
            break;
          case 1070:
            found = r->resval.rint == item->resval.rint;
            break;
          case 1071:
            found = r->resval.rlong == item->resval.rlong;
            break;
          default:
            found = std::fabs(r->resval.rreal - item->resval.rreal) <=
                    std::numeric_limits<double>::epsilon();
            break;
        }
      }
      // The chain from xData is released here, which is why the loop ends through found and not by
      // returning.
      Kv::qyutRelRb(all);
      return found;
    }
    case 1001:
      // The -3 item before it has already judged the names, so this item must stay neutral: true
      // does not end an AND group, and false does not end an OR group.
      return inAnd;
    default:
      // A code not handled above restricts nothing in an AND group, but in an OR group it makes
      // the whole group true.
      return true;
  }
}

bool CKvLogicTree::MatchPattern(const KvLogicTreeNode* node, const CString& text) {
  // Only nodes with wildcards keep answers by text; plain comparisons are made directly.
  if (node->expressions.empty()) return MatchPatternOnce(node, text);
  for (const auto& [known, answer] : node->textAnswers)
    if (known == text) return answer;
  const bool answer = MatchPatternOnce(node, text);
  constexpr size_t kTextsKept = 32;
  // Answers for the first 32 different texts are kept, and later ones are worked out each time.
  if (node->textAnswers.size() < kTextsKept) node->textAnswers.emplace_back(text, answer);
  return answer;
}

// The patterns are alternatives, so one match is enough, and a node without patterns matches
// nothing. Plain patterns need the whole text to be equal, while the wildcard A* also accepts BAR.
bool CKvLogicTree::MatchPatternOnce(const KvLogicTreeNode* node, const CString& text) {
  for (const auto& [pattern, wildcard] : node->patterns) {
    if (!wildcard) {
      if (pattern == text) return true;
      continue;
    }
    // A search, case-sensitive: the expression may match any part of the name.
    const auto found = node->expressions.find(pattern);
    if (found != node->expressions.end() && found->second != nullptr &&
        found->second->Match(text.GetString()))
      return true;
  }
  return false;
}
