#pragma once
// Marks an interior call for its lifetime: code that writes the drawing on the user's behalf
// from inside a dialog (not from a command) holds one, so that the checks meant for callers
// outside are relaxed meanwhile. Scopes nest; the mark is per thread.
class ZeDodedavoVozevu {
 public:
  ZeDodedavoVozevu() { ++Depth(); }
  ~ZeDodedavoVozevu() { --Depth(); }
  ZeDodedavoVozevu(const ZeDodedavoVozevu&) = delete;
  ZeDodedavoVozevu& operator=(const ZeDodedavoVozevu&) = delete;

  // Whether an interior call is running on this thread.
  static bool IsInside() { return Depth() > 0; }

 private:
  static int& Depth() {
    thread_local int depth = 0;
    return depth;
  }
};
