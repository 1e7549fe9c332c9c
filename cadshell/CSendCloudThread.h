#pragma once
// The cloud upload's worker: it makes a preview picture of the drawing, has the cloud-data
// program make the display data, asks the cloud service (through scripts in the browser pane's
// page, answered by bridge calls) whether it knows the drawing and for an upload id, uploads the
// files to the upload server and registers the upload, so that the drawing can be viewed
// through a share link.
//
// Three threads meet here: the window thread (the dialog's timer and stop button), the browser
// thread (the page's answers, through CTmpSetSendCloudThreadObject) and the worker. Every
// member both touch is kept under m_lock; the worker waits for the page's answers on the reply
// semaphore, which an answer or a stop posts.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cadshell/cloud/IKvSendCloudOwner.h"
#include "platform/win/CString.h"

class IKvSendCloudPage;

class CSendCloudThread : public IKvSendCloudOwner {
 public:
  // The outcome codes (status).
  enum Status {
    kSucceeded = 0,
    kNoPreview = 1,
    kSourceUnreadable = 2,
    kNoAnswer = 3,
    kAnswerMalformed = 4,
    kConversionFailed = 5,
    kNoDisplayData = 6,
    kServiceRefused = 7,
    kRegistrationFailed = 8,
    kTransferFailed = 9,
    kNoBrowser = 10,
    kTimedOut = 11,
    kStopped = 12,
  };
  // What the dialog shows, copied under the lock.
  struct Progress {
    int step = 1;
    CString statusText;
    bool finished = false;
  };

  CSendCloudThread(const CString& sourcePath, const CString& hashPath, const CString& fileName,
                   const CString& filePathId, const CString& tzDataPath);
  ~CSendCloudThread() override;
  CSendCloudThread(const CSendCloudThread&) = delete;
  CSendCloudThread& operator=(const CSendCloudThread&) = delete;

  // The browser pane the uploads talk through (the program sets it; null: no browser).
  static void SetPage(IKvSendCloudPage* page);
  static IKvSendCloudPage* GetPage();
  // How long a page's answer is waited for: 30 s; tests shorten it.
  static void SetReplyTimeoutMs(int milliseconds);
  static int GetReplyTimeoutMs();

  // Batch options, set before the start.
  void SetBatch(bool batchMode, int dwgType, bool share, bool uploadSource);

  // Starts the worker once; returns when it runs. Join waits for its end.
  bool Start();
  bool HasWorker() const { return m_worker.joinable(); }
  void Join();

  // The thread body, and the upload itself (the statuses it sets are final).
  void Run();
  bool Upload();
  void SetStep(int step);
  bool IsStopRequested() override;
  int GetReplyCode();
  int GetStatus();
  bool Succeeded();
  std::string GetShareUrl();
  // The text of the outcome, in the system's own words.
  CString ErrorText();
  // Reads the cloud-data program's progress record (under the lock).
  void ReadConversionProgress();
  // The progress record's text and counts, and what the dialog shows.
  void GetConversionProgress(CString& text, int& total, int& done);
  Progress GetProgress();

  // True when the wait ran out without an answer.
  bool WaitReply();
  void PostReply();
  // The page's answers, on the browser thread.
  void OnExistsReply(const CString& text);
  void OnUploadIdReply(const CString& text);
  void OnPostReply(const CString& text);
  // The user's stop: wakes a waiting worker at once.
  void RequestStop();

  // The step's status line: "(step/5)" and the step's text.
  static CString StepText(int step);

 private:
  friend class CSendCloudUpload;
  // Runs a script in the page's main frame and waits; false (with the status set) on a time-out
  // or a stop.
  bool RunScriptAndWait(const std::string& script);
  void SetStatus(int status);
  void DeleteProducedFiles();

  std::thread m_worker;
  bool m_stopRequested = false;
  std::mutex m_lock;
  bool m_finished = false;
  CString m_sourcePath;
  CString m_hashPath;
  CString m_fileName;
  CString m_filePathId;
  CString m_tzDataPath;
  std::vector<std::string> m_producedFiles;
  // The folder the cloud-data program was given for its files: only files in it are deleted.
  std::string m_outputFolder;
  // The reply semaphore.
  std::mutex m_replyLock;
  std::condition_variable m_replied;
  int m_replyCount = 0;
  int m_replyWakeups = 0;
  std::string m_uploadId;
  std::string m_fileServer;
  std::string m_postReply;
  std::string m_existingFileId;
  std::string m_existingUuid;
  std::string m_previewPath;
  bool m_succeeded = false;
  int m_step = 1;
  CString m_statusText;
  std::string m_shareUrl;
  int m_status = kSucceeded;
  std::string m_errorMessage;
  int m_replyCode = 0;
  std::string m_statusKey;
  std::string m_progressText;
  int m_progressTotal = -1;
  int m_progressDone = -1;
  int m_dwgType = 12;
  bool m_share = false;
  bool m_batchMode = false;
  bool m_uploadSource = false;
};
