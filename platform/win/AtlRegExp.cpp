#include "platform/win/AtlRegExp.h"

#include <cwctype>
#include <string>

namespace KvAtlRx {

enum class Op { kChar, kAny, kClass, kEnd, kSplit, kJmp, kNot, kMatch };

struct Inst {
  Op op;
  char32_t c = 0;
  int arg = 0;  // class index, jump target or sub-program index
  int alt = 0;  // second target of a split
};

struct CharClass {
  bool negated = false;
  std::vector<std::pair<char32_t, char32_t>> ranges;
};

struct Program {
  bool caseSensitive = true;
  bool anchored = false;
  std::vector<CharClass> classes;
  // Program 0 is the pattern; the others are the items under "!".
  std::vector<std::vector<Inst>> code;
};

namespace {

// Patterns nest at most this deep; deeper ones are refused rather than overflowing the stack.
constexpr int kMaxDepth = 200;

char32_t Fold(char32_t c, bool caseSensitive) {
  return caseSensitive ? c : static_cast<char32_t>(std::towlower(static_cast<wint_t>(c)));
}

struct Node {
  enum Kind { kEmpty, kChar, kAny, kClass, kEnd, kCat, kAlt, kStar, kPlus, kQuest, kNot } kind;
  char32_t c = 0;
  int cls = 0;
  std::vector<std::unique_ptr<Node>> kids;
  explicit Node(Kind k) : kind(k) {}
};
using NodePtr = std::unique_ptr<Node>;

class Parser {
 public:
  Parser(const std::u32string& pattern, Program& program) : m_p(pattern), m_prog(program) {}

  REParseError Parse(NodePtr& out) {
    size_t pos = 0;
    if (!m_p.empty() && m_p[0] == U'^') {
      m_prog.anchored = true;
      pos = 1;
    }
    m_pos = pos;
    REParseError error = Alternatives(out, 0);
    if (error == REPARSE_ERROR_OK && m_pos != m_p.size()) error = REPARSE_ERROR_UNEXPECTED;
    return error;
  }

 private:
  bool AtEnd() const { return m_pos >= m_p.size(); }

  REParseError Alternatives(NodePtr& out, int depth) {
    if (depth > kMaxDepth) return REPARSE_ERROR_INVALID_INPUT;
    NodePtr left;
    REParseError error = Sequence(left, depth);
    if (error != REPARSE_ERROR_OK) return error;
    while (!AtEnd() && m_p[m_pos] == U'|') {
      ++m_pos;
      NodePtr right;
      error = Sequence(right, depth);
      if (error != REPARSE_ERROR_OK) return error;
      auto alt = std::make_unique<Node>(Node::kAlt);
      alt->kids.push_back(std::move(left));
      alt->kids.push_back(std::move(right));
      left = std::move(alt);
    }
    out = std::move(left);
    return REPARSE_ERROR_OK;
  }

  REParseError Sequence(NodePtr& out, int depth) {
    auto cat = std::make_unique<Node>(Node::kCat);
    while (!AtEnd() && m_p[m_pos] != U'|' && m_p[m_pos] != U')' && m_p[m_pos] != U'}') {
      NodePtr item;
      REParseError error = Repeat(item, depth);
      if (error != REPARSE_ERROR_OK) return error;
      cat->kids.push_back(std::move(item));
    }
    out = std::move(cat);
    return REPARSE_ERROR_OK;
  }

  REParseError Repeat(NodePtr& out, int depth) {
    if (m_p[m_pos] == U'!') {
      ++m_pos;
      if (AtEnd()) return REPARSE_ERROR_UNEXPECTED;
      NodePtr inner;
      REParseError error = Repeat(inner, depth + 1);
      if (error != REPARSE_ERROR_OK) return error;
      out = std::make_unique<Node>(Node::kNot);
      out->kids.push_back(std::move(inner));
      return REPARSE_ERROR_OK;
    }
    NodePtr atom;
    REParseError error = Atom(atom, depth);
    if (error != REPARSE_ERROR_OK) return error;
    while (!AtEnd() && (m_p[m_pos] == U'*' || m_p[m_pos] == U'+' || m_p[m_pos] == U'?')) {
      const char32_t op = m_p[m_pos++];
      if (!AtEnd() && m_p[m_pos] == U'?') ++m_pos;  // the lazy form matches the same texts
      auto rep = std::make_unique<Node>(op == U'*'   ? Node::kStar
                                        : op == U'+' ? Node::kPlus
                                                     : Node::kQuest);
      rep->kids.push_back(std::move(atom));
      atom = std::move(rep);
    }
    out = std::move(atom);
    return REPARSE_ERROR_OK;
  }

  REParseError Group(NodePtr& out, int depth, char32_t close, REParseError missing) {
    ++m_pos;
    REParseError error = Alternatives(out, depth + 1);
    if (error != REPARSE_ERROR_OK) return error;
    if (AtEnd() || m_p[m_pos] != close) return missing;
    ++m_pos;
    return REPARSE_ERROR_OK;
  }

  REParseError Atom(NodePtr& out, int depth) {
    const char32_t c = m_p[m_pos];
    switch (c) {
      case U'(':
        return Group(out, depth, U')', REPARSE_ERROR_PAREN_EXPECTED);
      case U'{':
        return Group(out, depth, U'}', REPARSE_ERROR_BRACE_EXPECTED);
      case U'[':
        return Class(out);
      case U'*':
      case U'+':
      case U'?':
        return REPARSE_ERROR_EMPTY_REPEATOP;
      case U']':
        return REPARSE_ERROR_UNEXPECTED;
      case U'.':
        ++m_pos;
        out = std::make_unique<Node>(Node::kAny);
        return REPARSE_ERROR_OK;
      case U'$':
        ++m_pos;
        out = std::make_unique<Node>(Node::kEnd);
        return REPARSE_ERROR_OK;
      case U'\\':
        return Escape(out, depth);
      default:
        ++m_pos;
        out = std::make_unique<Node>(Node::kChar);
        out->c = c;
        return REPARSE_ERROR_OK;
    }
  }

  REParseError Escape(NodePtr& out, int depth) {
    ++m_pos;
    if (AtEnd()) return REPARSE_ERROR_UNEXPECTED;
    const char32_t c = m_p[m_pos++];
    const char32_t* expansion = nullptr;
    switch (c) {
      case U'a':
        expansion = U"[a-zA-Z0-9]";
        break;
      case U'b':
        expansion = U"[ \t]";
        break;
      case U'c':
        expansion = U"[a-zA-Z]";
        break;
      case U'd':
        expansion = U"[0-9]";
        break;
      case U'h':
        expansion = U"[0-9a-fA-F]";
        break;
      case U'n':
        expansion = U"(\r|(\r?\n))";
        break;
      case U'q':
        expansion = U"((\"[^\"]*\")|('[^']*'))";
        break;
      case U'w':
        expansion = U"([a-zA-Z]+)";
        break;
      case U'z':
        expansion = U"([0-9]+)";
        break;
      default:
        out = std::make_unique<Node>(Node::kChar);
        out->c = c;
        return REPARSE_ERROR_OK;
    }
    Parser sub(expansion, m_prog);
    sub.m_pos = 0;
    return sub.Alternatives(out, depth + 1);
  }

  REParseError Class(NodePtr& out) {
    ++m_pos;
    CharClass cls;
    if (!AtEnd() && m_p[m_pos] == U'^') {
      cls.negated = true;
      ++m_pos;
    }
    bool first = true;
    while (!AtEnd() && (m_p[m_pos] != U']' || first)) {
      first = false;
      char32_t lo = m_p[m_pos++];
      if (lo == U'\\') {
        if (AtEnd()) return REPARSE_ERROR_BRACKET_EXPECTED;
        lo = m_p[m_pos++];
      }
      char32_t hi = lo;
      if (m_pos + 1 < m_p.size() && m_p[m_pos] == U'-' && m_p[m_pos + 1] != U']') {
        ++m_pos;
        hi = m_p[m_pos++];
        if (hi == U'\\') {
          if (AtEnd()) return REPARSE_ERROR_BRACKET_EXPECTED;
          hi = m_p[m_pos++];
        }
        if (hi < lo) return REPARSE_ERROR_INVALID_RANGE;
      }
      cls.ranges.emplace_back(lo, hi);
    }
    if (AtEnd()) return REPARSE_ERROR_BRACKET_EXPECTED;
    ++m_pos;  // ']'
    if (cls.ranges.empty()) return REPARSE_ERROR_EMPTY_RANGE;
    out = std::make_unique<Node>(Node::kClass);
    out->cls = static_cast<int>(m_prog.classes.size());
    m_prog.classes.push_back(std::move(cls));
    return REPARSE_ERROR_OK;
  }

  const std::u32string m_p;
  Program& m_prog;
  size_t m_pos = 0;
};

void Emit(const Node& node, Program& prog, int index);

int Here(Program& prog, int index) { return static_cast<int>(prog.code[index].size()); }
int Add(Program& prog, int index, Inst inst) {
  prog.code[index].push_back(inst);
  return Here(prog, index) - 1;
}

void Emit(const Node& node, Program& prog, int index) {
  switch (node.kind) {
    case Node::kEmpty:
      break;
    case Node::kChar:
      Add(prog, index, {Op::kChar, Fold(node.c, prog.caseSensitive)});
      break;
    case Node::kAny:
      Add(prog, index, {Op::kAny});
      break;
    case Node::kClass:
      Add(prog, index, {Op::kClass, 0, node.cls});
      break;
    case Node::kEnd:
      Add(prog, index, {Op::kEnd});
      break;
    case Node::kCat:
      for (const NodePtr& kid : node.kids) Emit(*kid, prog, index);
      break;
    case Node::kAlt: {
      const int split = Add(prog, index, {Op::kSplit});
      prog.code[index][split].arg = Here(prog, index);
      Emit(*node.kids[0], prog, index);
      const int jump = Add(prog, index, {Op::kJmp});
      prog.code[index][split].alt = Here(prog, index);
      Emit(*node.kids[1], prog, index);
      prog.code[index][jump].arg = Here(prog, index);
      break;
    }
    case Node::kStar: {
      const int split = Add(prog, index, {Op::kSplit});
      prog.code[index][split].arg = Here(prog, index);
      Emit(*node.kids[0], prog, index);
      Add(prog, index, {Op::kJmp, 0, split});
      prog.code[index][split].alt = Here(prog, index);
      break;
    }
    case Node::kPlus: {
      const int start = Here(prog, index);
      Emit(*node.kids[0], prog, index);
      const int split = Add(prog, index, {Op::kSplit, 0, start});
      prog.code[index][split].alt = Here(prog, index);
      break;
    }
    case Node::kQuest: {
      const int split = Add(prog, index, {Op::kSplit});
      prog.code[index][split].arg = Here(prog, index);
      Emit(*node.kids[0], prog, index);
      prog.code[index][split].alt = Here(prog, index);
      break;
    }
    case Node::kNot: {
      const int sub = static_cast<int>(prog.code.size());
      prog.code.emplace_back();
      Emit(*node.kids[0], prog, sub);
      Add(prog, sub, {Op::kMatch});
      Add(prog, index, {Op::kNot, 0, sub});
      break;
    }
  }
}

bool InClass(const CharClass& cls, char32_t c, bool caseSensitive) {
  auto in = [&cls](char32_t x) {
    for (const auto& range : cls.ranges)
      if (x >= range.first && x <= range.second) return true;
    return false;
  };
  bool found = in(c);
  if (!found && !caseSensitive) {
    found = in(static_cast<char32_t>(std::towlower(static_cast<wint_t>(c)))) ||
            in(static_cast<char32_t>(std::towupper(static_cast<wint_t>(c))));
  }
  return found != cls.negated;
}

bool Run(const Program& prog, int index, const std::u32string& text, size_t start, bool search);

// Adds the state and every state reachable from it without reading a character; true when a
// match state is reached.
bool AddStates(const Program& prog, int index, const std::u32string& text, size_t at, int pc,
               std::vector<int>& list, std::vector<size_t>& mark, size_t stamp) {
  const std::vector<Inst>& code = prog.code[index];
  std::vector<int> pending{pc};
  bool matched = false;
  while (!pending.empty()) {
    const int p = pending.back();
    pending.pop_back();
    if (mark[p] == stamp) continue;
    mark[p] = stamp;
    const Inst& inst = code[p];
    switch (inst.op) {
      case Op::kJmp:
        pending.push_back(inst.arg);
        break;
      case Op::kSplit:
        pending.push_back(inst.alt);
        pending.push_back(inst.arg);
        break;
      case Op::kEnd:
        if (at == text.size()) pending.push_back(p + 1);
        break;
      case Op::kNot:
        if (!Run(prog, inst.arg, text, at, false)) pending.push_back(p + 1);
        break;
      case Op::kMatch:
        matched = true;
        break;
      default:
        list.push_back(p);
        break;
    }
  }
  return matched;
}

// Whether program `index` matches from `start` (or, searching, from any later position).
bool Run(const Program& prog, int index, const std::u32string& text, size_t start, bool search) {
  const std::vector<Inst>& code = prog.code[index];
  std::vector<size_t> mark(code.size(), 0);
  std::vector<int> current, next;
  size_t stamp = 1;
  for (size_t at = start;; ++at) {
    if (at == start || search) {
      if (AddStates(prog, index, text, at, 0, current, mark, stamp)) return true;
    }
    if (current.empty() && !search) return false;
    if (at >= text.size()) return false;
    const char32_t c = Fold(text[at], prog.caseSensitive);
    ++stamp;
    next.clear();
    for (int p : current) {
      const Inst& inst = code[p];
      const bool step =
          (inst.op == Op::kChar && inst.c == c) || inst.op == Op::kAny ||
          (inst.op == Op::kClass && InClass(prog.classes[inst.arg], text[at], prog.caseSensitive));
      if (step && AddStates(prog, index, text, at + 1, p + 1, next, mark, stamp)) return true;
    }
    current.swap(next);
  }
}

template <class CharT>
std::u32string Widen(const CharT* text) {
  std::u32string out;
  for (; text != nullptr && *text != 0; ++text) {
    if constexpr (sizeof(CharT) == 1)
      out.push_back(static_cast<unsigned char>(*text));
    else
      out.push_back(static_cast<char32_t>(*text));
  }
  return out;
}

}  // namespace
}  // namespace KvAtlRx

template <class CharT>
CAtlRegExp<CharT>::CAtlRegExp() = default;

template <class CharT>
CAtlRegExp<CharT>::~CAtlRegExp() = default;

template <class CharT>
REParseError CAtlRegExp<CharT>::Parse(const CharT* pattern, bool caseSensitive) {
  m_program.reset();
  if (pattern == nullptr) return REPARSE_ERROR_INVALID_INPUT;
  auto program = std::make_unique<KvAtlRx::Program>();
  program->caseSensitive = caseSensitive;
  program->code.emplace_back();
  KvAtlRx::NodePtr tree;
  KvAtlRx::Parser parser(KvAtlRx::Widen(pattern), *program);
  const REParseError error = parser.Parse(tree);
  if (error != REPARSE_ERROR_OK) return error;
  KvAtlRx::Emit(*tree, *program, 0);
  KvAtlRx::Add(*program, 0, {KvAtlRx::Op::kMatch});
  m_program = std::move(program);
  return REPARSE_ERROR_OK;
}

template <class CharT>
bool CAtlRegExp<CharT>::Match(const CharT* text) const {
  if (m_program == nullptr || text == nullptr) return false;
  return KvAtlRx::Run(*m_program, 0, KvAtlRx::Widen(text), 0, !m_program->anchored);
}

template class CAtlRegExp<char>;
template class CAtlRegExp<wchar_t>;
