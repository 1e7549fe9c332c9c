#pragma once
// The kit's tracking of the pop-up menus open on a thread: whether one is open, and the
// notice that tracking is lost, which closes every open pop-up menu of the thread as if it
// were dismissed (its tracking answers 0).
class CXTPMouseManager {
 public:
  bool IsTracking() const;
  void SendTrackLost();
};

// The tracking of the calling thread.
CXTPMouseManager* XTPMouseManager();
