#include "cadshell/KvCADProgram.h"

#include "drawcore/control/KvDraw.h"

KvCADProgram::KvCADProgram() {
  KvDraw::RegistSystemEventReactor(&systemEvents);
  app.editorReactor = &editorReactor;
}
