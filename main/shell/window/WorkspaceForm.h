#pragma once
// The workspace form of the side panel's "Workspace" page: the open projects as a tree (the
// workspace fills it), the node the user chose recorded in the application object, and the
// commands of the five pop-up menus on projects, schematics and graphs.
//
// Node kinds by image index: 0 the workspace, 1 a project (state image 0: the active one),
// 2 a schematic, 3 a graph or table, 4 a netlist; "Graphs" has no image and reads as 0.
#include <QTreeWidget>
#include <vector>

#include "SideToolForms.h"
#include "zantrax/projects/Windows.h"

class QMenu;
class QPushButton;
class QAction;

namespace zantrax {

class TMainForm;
class TTabCircuitsForm;
class CCircuitProject;

inline constexpr const char* kRenameSchematicCaption = "Change Schematic Name";
inline constexpr const char* kRenameSchematicPrompt = "Enter new name for schematic";
inline constexpr const char* kRenameGraphCaption = "Change Graph Name";
inline constexpr const char* kRenameGraphPrompt = "Enter new name for graph";

class TWorkspaceForm final : public SideToolForm, public WorkspaceTree {
 public:
  explicit TWorkspaceForm(TMainForm* main, QWidget* parent = nullptr);
  ~TWorkspaceForm() override;

  // ---- WorkspaceTree.
  void Clear() override;
  int AddNode(int parent, std::string_view text, int image, int stateIndex) override;
  int FirstNode() const override;
  std::vector<int> Children(int node) const override;
  std::string Text(int node) const override;
  void SetStateIndex(int node, int stateIndex) override;

  // The node's image index (0 when none is set), whether one is set, its state index (-1:
  // none), its parent (-1 at the top) and its item; -1 / null for an unknown node.
  int ImageIndex(int node) const;
  bool HasImage(int node) const;
  int StateIndex(int node) const;
  int ParentNode(int node) const;
  QTreeWidgetItem* Item(int node) const;
  int NodeOf(const QTreeWidgetItem* item) const;
  // The first node with that text under the parent (-1: anywhere), depth first; -1 for none.
  int FindNode(std::string_view text, int under = -1) const;

  // ---- Handlers.
  // Records the node and the titles its kind carries.
  void TreeViewWorkspaceChange(int node);
  // The node under the mouse (-1: none) is selected and recorded; the menu of the recorded
  // node's kind becomes the tree's menu, which is returned (null: none).
  QMenu* TreeViewWorkspaceContextPopup(int node);
  // A double click: a schematic node runs "Open This Schematic", a graph node "Bring Graph To
  // Front".
  void LMDButtonCloseClick();
  void ClearAllProjects1Click();
  void RefreshWorkspaceTree1Click();
  void BringToFront1Click();
  void MenuWorkspaceOpenSchematicClick();
  void RenameSchematic1Click();
  void BringToFrontSchematicClick();
  void CloseSchematicTabClick();
  void RemoveSchematicClick();
  void BringGraphToFront1Click();
  void RenameGraph1Click();

  QTreeWidget* TreeViewWorkspace = nullptr;
  QPushButton* LMDButtonClose = nullptr;
  QMenu *PopupMenuWorkspace = nullptr, *PopupMenuProject = nullptr, *PopupMenuCkt = nullptr,
        *PopupMenuNetlist = nullptr, *PopupMenuTreeGraph = nullptr;
  // The tree's pop-up menu in force.
  QMenu* m_popupMenu = nullptr;
  // m_mayBeFreed is the form's removable flag: set except while its close button hides the
  // side panel.

 private:
  QAction* AddItem(QMenu* menu, const char* name, const char* caption, void (TWorkspaceForm::*)());
  void Rebuild();
  // Runs a menu or double-click command while the form is kept from being freed.
  void RunCommand(void (TWorkspaceForm::*command)());
  // The recorded project, and its window (null when the project has none).
  CCircuitProject* SelectedProject() const;
  TTabCircuitsForm* WindowOf(CCircuitProject* project) const;
  void BringWindowToFront(TTabCircuitsForm* window);
  void CloseSchematic(bool remove);

  TMainForm* m_main;
  std::vector<QTreeWidgetItem*> m_nodes;
  bool m_filling = false;
};

}  // namespace zantrax
