#pragma once
// What every prompt of the input functions does around its jig: it takes the pending input
// options of the active document for this one prompt (they are reset when the frame goes,
// whatever the answer), prints the prompt, gives the jig its input controls and keywords,
// drags it and turns the drag status into an input result. Desktop family only.
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdJig.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class QyDbDatabase;
class QyGeMatrix3d;

class KvPromptJigFrame {
 public:
  KvPromptJigFrame();
  KvPromptJigFrame(const KvPromptJigFrame&) = delete;
  KvPromptJigFrame& operator=(const KvPromptJigFrame&) = delete;

  // Null without an active document.
  KvDocArx* Document() const { return m_document; }
  // The database points are converted with: the document's, else the active working one.
  QyDbDatabase* Database() const;
  const KvPendingInputOptions& Options() const { return m_options.Options(); }
  const CKvQyedInitGet& InitGet() const { return m_options; }
  // Flag 0x200 clear: the dragged graphics are drawn by XOR over the view.
  bool IsXorDrag() const { return (Options().flags & 0x200) == 0; }
  // The dynamic input a point prompt asks for: 2, 3 or 4 for flags 0x400, 0x800 or 0x1000.
  int PointDynamicInputKind() const;

  // The input controls the options ask for, plus the extra ones, and the options' keywords.
  void Prepare(QyEdJig& jig, int extraControls = 0) const;
  // Drags the jig as the current one. A base point (drawing coordinates) becomes the last
  // point first, which relative typed points and polar tracking start from.
  QyEdJig::DragStatus Drag(QyEdJig& jig, int dynamicInputKind, const QyGePoint3d* base,
                           bool useTouch = false) const;
  // 5100 accepted, 5000 empty input, -5002 cancelled, -5005 for a keyword (its text becomes
  // the document's input string), -5001 for a keyword number without a keyword and anything
  // else.
  int Result(int status, const QyEdJig* jig) const { return MapStatus(status, m_document, jig); }
  static int MapStatus(int status, KvDocArx* document, const QyEdJig* jig);

  // In a sampler, after an acquire operation answered: the point it measured to when a point
  // (a click, a typed or a scripted one) and not a number answered.
  static bool MeasuredPoint(const QyEdImpJig& jig, QyGePoint3d& point);

  // The user-to-world matrix of the database; the identity without one.
  static QyGeMatrix3d UcsMatrix(QyDbDatabase* database);

  // Prints the prompt on the document's command line (nothing without one or for null). The
  // prompt may come from anywhere, a file name for one, so it is formatted without arguments:
  // "%%" prints "%" and every other conversion is printed as written.
  static void Print(KvDocArx* document, const TCHAR* prompt);
  static CString WithoutArguments(const TCHAR* format);

  // The size of a caller's text buffer is not passed: a text goes into it cut to the size of
  // the buffers the jigs read typed text into, terminator included.
  static constexpr int kTextBufferSize = 512;
  // Nothing for a null buffer.
  static void CopyText(TCHAR* buffer, const CString& text);

 private:
  KvDocArx* m_document;
  CKvQyedInitGet m_options;
};
