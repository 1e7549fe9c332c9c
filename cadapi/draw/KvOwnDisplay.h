#pragma once
// A kernel display of a caller's own, outside any document's view: a picture or a bitmap is
// rendered into it and then drawn into a DC. Its display and the graph-unit properties kept
// for it are released on every road out.
class CDC;

class KvOwnDisplay {
 public:
  KvOwnDisplay();
  ~KvOwnDisplay();
  KvOwnDisplay(const KvOwnDisplay&) = delete;
  KvOwnDisplay& operator=(const KvOwnDisplay&) = delete;

  // Null when the kernel made no display.
  void* Handle() const { return m_handle; }

  // The graph units the view shows, drawn into the DC; nothing without a view or space data.
  // The shared kernel offers no two-dimensional form of the display query, so the space data is
  // asked directly for the view's window.
  void Draw(CDC* dc) const;

 private:
  void* m_handle;
};
