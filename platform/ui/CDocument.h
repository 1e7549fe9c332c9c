#pragma once
// A document of the document/view frame: its title, path, modified flag and views, and the
// open, save and close protocol the frames and templates drive. A program derives from it and
// overrides the reading and writing.
#include <vector>

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CObject.h"
#include "platform/win/CString.h"

class CView;
class CMultiDocTemplate;

class CDocument : public CObject, public CCmdTarget {
  DECLARE_DYNCREATE(CDocument)

 public:
  CDocument() = default;
  // Views still shown keep no pointer to it.
  ~CDocument() override;

  virtual BOOL OnNewDocument();
  // The base reads nothing; it answers whether the file can be read.
  virtual BOOL OnOpenDocument(LPCTSTR path);
  // The base has nothing to write and answers FALSE, so that a document without a writer never
  // reports a save it did not make.
  virtual BOOL OnSaveDocument(LPCTSTR path);
  // Closes the frames of its views and lets its template forget (and delete) it. Nothing of the
  // document may be used after it.
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}

  virtual BOOL IsModified() { return m_modified ? TRUE : FALSE; }
  virtual void SetModifiedFlag(BOOL modified = TRUE) { m_modified = modified != FALSE; }
  // A modified document asks whether to save it: Yes saves (a failed save keeps it open), No
  // lets it go, Cancel keeps it. TRUE when it may close.
  virtual BOOL SaveModified();
  // ID_FILE_SAVE: saves under the path name; FALSE without one or when the save fails.
  virtual BOOL DoFileSave();
  // Saves under the path (empty: the path name); success clears the modified flag and, with
  // replace, makes the path the document's.
  virtual BOOL DoSave(LPCTSTR path, BOOL replace = TRUE);

  // The title shown by its child frames (and their tabs).
  virtual void SetTitle(LPCTSTR title);
  const CString& GetTitle() const { return m_strTitle; }
  // The title becomes the path's file name; with addToMRU the path joins the recent files.
  virtual void SetPathName(LPCTSTR path, BOOL addToMRU = TRUE);
  const CString& GetPathName() const { return m_strPathName; }

  void AddView(CView* view);
  void RemoveView(CView* view);
  const std::vector<CView*>& UiViews() const { return m_views; }
  // Sends every view but the sender OnUpdate.
  void UpdateAllViews(CView* sender);
  CMultiDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  CMultiDocTemplate* m_pDocTemplate = nullptr;

 protected:
  CString m_strTitle;
  CString m_strPathName;

 private:
  void UpdateFrameTitles();

  bool m_modified = false;
  std::vector<CView*> m_views;
};
