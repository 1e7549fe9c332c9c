#pragma once
// What the cloud uploader needs of the thread it uploads for: whether the user asked to stop.
// The user-interface thread may set the flag at any time; the owner reads it under its own lock.
class IKvSendCloudOwner {
 public:
  virtual ~IKvSendCloudOwner() = default;
  // True once the upload should end; asked from the uploader's thread.
  virtual bool IsStopRequested() = 0;
};
