#pragma once
// The multi-line text editor in a host window over the commands' document: texts made in model
// space (on a layer, in a colour, at a height), loaded into the editor with the host's calls,
// and what the editor then holds, character by character.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/ui/KvMTextEdit.h"
#include "drawcore/ui/tests/BoxesTestSupport.h"
#include "platform/ui/CWnd.h"

#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"

// Keeps the text made last open for read, as a host dialog holds its entity.
class TextReader {
 public:
  explicit TextReader(const QyDbObjectId& id) : pointer(id, QyDb::kForRead) {}
  QyDbObjectPointer<QyDbMText> pointer;
};

class MTextEditTest : public BoxesTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A text in model space, kept open for read until the next one or the end of the test.
  QyDbMText* AddText(const CString& contents, const QyCmColor& colour = Index(256),
                     const QyDbObjectId& layer = QyDbObjectId(), double height = 2.5);
  // The host's calls: the zoom, the style's face and size as the default format, then InitData
  // on a text made as AddText makes it.
  int Load(const CString& contents, const QyCmColor& colour = Index(256),
           const QyDbObjectId& layer = QyDbObjectId(), double height = 2.5);
  // The editor's text, and the format of one of its characters as the host reads it.
  CString Text() const;
  CHARFORMAT2 At(LONG position) const;
  // The raw format in the control (the style word as the editor keeps it).
  CHARFORMAT2 RawAt(LONG position) const;
  PARAFORMAT2 ParagraphAt(LONG position) const;
  // GetMTextString with the default font and the heights the load made.
  CString Write();
  // Types the text at the end as the user does (characters, Enter for "\n").
  void Type(const CString& text);
  // Gives [from, to) the format.
  void Format(LONG from, LONG to, const CHARFORMAT2& format);

  CWnd parent;
  std::unique_ptr<KvMTextEdit> edit;
  std::map<int32_t, double> heights;
  CString defaultFont = _T("宋体");
  double zoom = 1.0;
  double written = 0;
  QyDbObjectId textId;
  std::unique_ptr<TextReader> reader;
};

// The standard output of /usr/bin/python3 running the script with the arguments; empty when
// it fails.
std::string RunPython(const std::string& script, const std::vector<std::string>& arguments);
// The UTF-8 form of a text and back.
std::string Utf8(const CString& text);
CString FromUtf8(const std::string& text);
