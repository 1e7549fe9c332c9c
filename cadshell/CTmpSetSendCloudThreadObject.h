#pragma once
// The running cloud upload as the main frame knows it: a scope object of the upload sets it and
// clears it again, and the page's answers, which arrive on the browser thread, are handed to it.
// One lock is held across each hand-over, each setting and each clearing, so that an answer is
// never handed to an upload that has ended or whose dialog has freed it.
#include "platform/win/CString.h"

class CSendCloudThread;

class CTmpSetSendCloudThreadObject {
 public:
  explicit CTmpSetSendCloudThreadObject(CSendCloudThread* thread);
  ~CTmpSetSendCloudThreadObject();
  CTmpSetSendCloudThreadObject(const CTmpSetSendCloudThreadObject&) = delete;
  CTmpSetSendCloudThreadObject& operator=(const CTmpSetSendCloudThreadObject&) = delete;

  // Hands a page call ("kvGetId_Return", "kvGet_ady_exists_file_Return", "kvPost_Return",
  // names compared without case) to the running upload. False when the name is none of these
  // or no upload runs.
  static bool Dispatch(const CString& name, const CString& text);
  // Whether an upload is set now.
  static bool IsSet();
};
