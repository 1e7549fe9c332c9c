#pragma once
// The click selection of a document while no command runs. A click on an entity selects it with
// the members of its groups; a click on empty space keeps the point as the first corner of a
// window or crossing selection. Selected entities are highlighted, get grips and extended grips
// (through the installed grips) and go into the database's current selection, which commands
// read as their pick-first set; every change tells the editor's reactors once.
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/desktop/IIntelliCmd.h"

class KvDocArx;
class KvViewData;
class QyDbDatabase;

class IntelliSelect : public IIntelliCmd {
 public:
  // The document's switches, copied from the process defaults when the handler is made.
  struct Switches {
    bool singleSelection = false;
    bool alternativeMode = false;
    bool gripsShown = true;
    bool exGripsShown = false;
    long gripLimit = 200;
  };

  IntelliSelect(KvDocBase* document, bool enabled);
  ~IntelliSelect() override;
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  Switches& Options() { return m_switches; }

  // The selection handler of a document, or null.
  static IntelliSelect* OfDocument(const KvDocBase* document);

  BOOL OnViewLButtonDown(UINT flags, POINT point) override;
  // Esc clears the selection and grips; it is taken only when there was something to clear.
  BOOL OnCmdEditMsg(const MSG& msg) override;

  // Window selection from (x1, y1) to (x2, y2), drawing coordinates: a crossing when the second
  // corner lies left of the first on the screen. The keys are those held at the second corner.
  // The caller redraws.
  void SelectByWindow(double x1, double y1, double x2, double y2, bool ctrl, bool shift);
  // Whether a rectangle from `first` to `second` (drawing coordinates) is a crossing: the second
  // corner lies left of the first in view x, so that the selection and its band agree in a
  // twisted view. Without a view the drawing x decides.
  static bool IsCrossing(const KvViewData* view, const QyGePoint2d& first,
                         const QyGePoint2d& second);

  // Whether the selection set is not empty, or grips or extended grips are shown.
  virtual bool HasSelectionOrGrips() const;
  // Unhighlights the selection and removes all grips; the selection set stays.
  virtual void ClearGrips();
  // Empties the selection set and the database's current selection (keeping its marked entries
  // with `keep`), telling the reactors when `fireEvent` and something was selected.
  virtual void ClearSelection(bool fireEvent, bool keep);
  // Takes `ids` out of the selection with their grips and highlight; one event.
  void RemoveFromSelection(const std::vector<QyDbObjectId>& ids, bool updateDisplay);
  // Appends the entities of every group holding `id` when group selection is on; true when a
  // group was found.
  static bool AddGroupMembers(const QyDbObjectId& id, QyDbDatabase* database,
                              std::vector<QyDbObjectId>& ids);

  // Adds the entities that can be opened, in order, with their grips when `grips`; `keep` marks
  // them in the database's current selection. One event for the added ones; returns them.
  std::vector<QyDbObjectId> AddEntities(const std::vector<QyDbObjectId>& ids, bool grips,
                                        bool keep);
  // Tells the reactors the whole current selection is gone, leaving it as it is: what a command
  // finds as its pick-first set.
  void TellSelectionGone() const;
  // Forgets the selection set of a database that starts anew.
  void ForgetSelection() { m_selection.clear(); }

  // Whether PICKSTYLE selects groups and the database has any.
  static bool GroupSelectionOn(QyDbDatabase* database);

  // In ascending id order, each id once.
  const std::vector<QyDbObjectId>& Selection() const { return m_selection; }
  const QyGePoint3d& FirstCorner() const { return m_firstCorner; }
  // Sends the window selection's command when a click hits nothing; the rubber band takes the
  // second corner. Null sends nothing.
  void SetWindowStarter(void (*starter)(KvDocArx* document)) { m_windowStarter = starter; }

 private:
  KvDocArx* Doc() const;
  QyDbDatabase* Database() const;
  bool PickAt(const QyGePoint3d& point, QyDbObjectId& picked) const;
  // With precise selection on, the first fill or custom entity of the view that holds the point.
  bool PickPrecise(const QyGePoint3d& point, QyDbObjectId& picked) const;
  bool LayerRefuses(const QyDbObjectId& id) const;
  // Splits `ids` by the selection rules into those to add and those to remove.
  void ApplyRules(const std::vector<QyDbObjectId>& ids, bool ctrl, bool shift, bool allowClear,
                  std::vector<QyDbObjectId>& add, std::vector<QyDbObjectId>& remove);
  void AddPicked(const std::vector<QyDbObjectId>& ids, const QyGePoint3d& point);
  void AddWindowed(const std::vector<QyDbObjectId>& ids, const QyGePoint3d& first,
                   const QyGePoint3d& second);
  void Fire(const std::vector<QyDbObjectId>& changed, bool added, const QyGePoint3d* first,
            const QyGePoint3d* second) const;

  bool m_enabled;
  Switches m_switches;
  // A sorted vector rather than a tree: a window hands over thousands of ids at once, which
  // merge in one pass.
  std::vector<QyDbObjectId> m_selection;
  QyGePoint3d m_firstCorner;
  void (*m_windowStarter)(KvDocArx* document) = nullptr;
};
