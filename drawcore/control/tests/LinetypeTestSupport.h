#pragma once
// Linetype files for the loaders and dialogs: every patterned standard linetype of ezdxf
// (ezdxf.tools.standards) written as a linetype file, with the dash lengths ezdxf gives each,
// and small files of the test's own beside it.
#include <map>
#include <string>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/control/tests/ControlTestSupport.h"

class QyDbDatabase;

class LinetypeTest : public ControlTest {
 protected:
  void SetUp() override;

  // Writes the standard linetypes into "standard.lin" and reads ezdxf's dashes of each.
  void WriteStandardFile();
  // A linetype file of the lines given, in the scratch folder; its path.
  CString WriteLin(const std::string& name, const std::string& text);
  // The dash lengths of the linetype record; empty when it cannot be opened.
  static std::vector<double> Dashes(const QyDbObjectId& id);
  // The id of the linetype of the name in the database, null when none.
  static QyDbObjectId Find(QyDbDatabase* database, const CString& name);
  // Erases every linetype of the drawing but ByLayer, ByBlock and Continuous.
  void KeepOnlyBasicLinetypes();

  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
  CString standardFile;
  std::map<std::string, std::vector<double>> standard;
};
