#pragma once
// Two controls for the comparison's cases: the first holds a drawing that ezdxf writes, the
// second a copy of it with edits ("edited") or shifted as a whole ("shifted"), splines copied in
// place or bent ("splines"), or N short lines against an empty drawing ("manyN"). The
// entities of the first drawing are known by their names; the active document of the case's start
// comes back at its end.
#include <map>
#include <string>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/control/tests/ControlTestSupport.h"

class COcxDlg;
class KvCompare;
class KvDocBase;

class CompareTest : public ControlTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes both drawings and reads them into the controls; false (with a failure) when that
  // cannot be done.
  bool Open(const std::string& variant);
  // The id in the first drawing of the entity of the name; null for an unknown name.
  QyDbObjectId Named(const std::string& name) const;
  // The recorded code of the difference; -1 when the id is none.
  static int Code(const KvCompare& compare, const QyDbObjectId& id);

  COcxDlg* first = nullptr;
  COcxDlg* second = nullptr;
  std::map<std::string, std::string> handles;

 private:
  KvDocBase* m_active = nullptr;
  bool m_keptHandles = false;
};
