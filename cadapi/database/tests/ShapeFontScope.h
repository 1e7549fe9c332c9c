#pragma once
// A shape font "ltypeshp.shx" with the shape 133, written into a scratch folder that the
// kernel's font manager reads from while the object lives. The tests make their own font; the
// manager, the font folder and the folder are put back or removed afterwards.
#include <memory>
#include <string>

class KvShxFilesManage;

class ShapeFontScope {
 public:
  ShapeFontScope();
  ~ShapeFontScope();
  ShapeFontScope(const ShapeFontScope&) = delete;
  ShapeFontScope& operator=(const ShapeFontScope&) = delete;

  // Whether the font was written and loaded.
  bool ready() const { return m_loaded; }

 private:
  std::string m_folder;
  std::string m_previousDir;
  std::shared_ptr<KvShxFilesManage> m_previousManager;
  bool m_loaded = false;
};
