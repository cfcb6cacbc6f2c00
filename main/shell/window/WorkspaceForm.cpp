/*
 * Shows the workspace as a tree in a side panel and runs the commands of its pop-up menus. Callers
 * address tree items by node number, an index into m_nodes, while the application object keeps the
 * selected node and the titles of the selected project, schematic and graph. Selecting a node
 * stores those titles, and the commands find their project or document by them, so the selection
 * must be recorded before a command runs. Menu entries and double clicks go through RunCommand,
 * which keeps the form from being freed meanwhile. Commands that rename, close or remove something
 * call Rebuild, which has the workspace refresh the tree.
 */
#include "WorkspaceForm.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "ShellDialogs.h"
#include "TSchematicForm.h"
#include "appClass.h"
#include "platform/Messages.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/ProjectGraphDoc.h"

namespace zantrax {

namespace {

// Each tree item carries its image, state and node number as data, so a number can be found from
// an item without searching m_nodes.
constexpr int kImageRole = Qt::UserRole, kStateRole = Qt::UserRole + 1,
              kNodeRole = Qt::UserRole + 2;

// ImageListWorkspaceTree: workspace, project, schematic, graph, netlist.
QIcon TreeImage(int image, int stateIndex) {
  static const QColor colors[] = {QColor(90, 90, 160), QColor(200, 150, 40), QColor(40, 140, 60),
                                  QColor(40, 110, 200), QColor(140, 60, 140)};
  // Only an item with both an image and a state gets the wide picture: the mark takes the left
  // part and x moves to 14, so the square starts at 15 and ends within the 30 pixels. Without a
  // state the square starts at 1 in a 16 pixel picture.
  QPixmap pixmap(image >= 0 && stateIndex >= 0 ? 30 : 16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  int x = 0;
  if (image >= 0 && stateIndex >= 0) {
    // ImageListSelected: the active project's mark.
    painter.setBrush(QColor(220, 40, 40));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 4, 9, 9);
    x = 14;
  }
  // The test also guards the index into the five colours; an image number outside 0 to 4 leaves
  // the icon without a square.
  if (image >= 0 && image < 5) {
    painter.setPen(colors[image].darker());
    painter.setBrush(colors[image]);
    painter.drawRect(x + 1, 2, 13, 12);
  }
  return QIcon(pixmap);
}

shell::TApp* Shell() { return shell::App; }

// Null when there is no application object or it has no workspace, so a caller that gets a
// workspace may use Shell() without a further test.
CCircuitWorkspace* Workspace() { return Shell() ? Shell()->m_workspace : nullptr; }

}  // namespace

TWorkspaceForm::TWorkspaceForm(TMainForm* main, QWidget* parent)
    : SideToolForm(parent), m_main(main) {
  setObjectName("WorkspaceForm");
  setWindowTitle("Workspace");
  m_mayBeFreed = true;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* top = new QHBoxLayout;
  top->addStretch(1);
  LMDButtonClose = new QPushButton("X", this);
  LMDButtonClose->setObjectName("LMDButtonClose");
  LMDButtonClose->setToolTip("Press to Close panel");
  LMDButtonClose->setFixedSize(20, 20);
  top->addWidget(LMDButtonClose);
  column->addLayout(top);
  TreeViewWorkspace = new QTreeWidget(this);
  TreeViewWorkspace->setObjectName("TreeViewWorkspace");
  TreeViewWorkspace->setHeaderHidden(true);
  TreeViewWorkspace->setIndentation(19);
  TreeViewWorkspace->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // With this policy a right click arrives as customContextMenuRequested, connected below, and the
  // form chooses the menu itself.
  TreeViewWorkspace->setContextMenuPolicy(Qt::CustomContextMenu);
  column->addWidget(TreeViewWorkspace, 1);

  auto menu = [this](const char* name) {
    auto* m = new QMenu(this);
    m->setObjectName(name);
    return m;
  };
  PopupMenuWorkspace = menu("PopupMenuWorkspace");
  AddItem(PopupMenuWorkspace, "ClearAllProjects1", "Clear All Projects",
          &TWorkspaceForm::ClearAllProjects1Click);
  AddItem(PopupMenuWorkspace, "RefreshWorkspaceTree1", "Refresh Workspace Tree",
          &TWorkspaceForm::RefreshWorkspaceTree1Click);
  for (int i = 0; i < 2; ++i) {
    QAction* hidden = PopupMenuWorkspace->addAction(QString());
    hidden->setVisible(false);
    hidden->setEnabled(false);
  }
  PopupMenuProject = menu("PopupMenuProject");
  AddItem(PopupMenuProject, "BringToFront1", "Bring To Front", &TWorkspaceForm::BringToFront1Click);
  QAction* rename = PopupMenuProject->addAction("Change Project Name");
  rename->setObjectName("ChangeProjectName1");
  rename->setEnabled(false);
  QAction* hidden = PopupMenuProject->addAction(QString());
  hidden->setVisible(false);
  hidden->setEnabled(false);
  PopupMenuCkt = menu("PopupMenuCkt");
  AddItem(PopupMenuCkt, "MenuWorkspaceOpenSchematic", "Open This Schematic",
          &TWorkspaceForm::MenuWorkspaceOpenSchematicClick);
  AddItem(PopupMenuCkt, "RenameSchematic1", "Rename Schematic...",
          &TWorkspaceForm::RenameSchematic1Click);
  AddItem(PopupMenuCkt, "BringToFrontSchematic", "Bring To Front",
          &TWorkspaceForm::BringToFrontSchematicClick);
  AddItem(PopupMenuCkt, "CloseSchematicTab", "Close Schematic",
          &TWorkspaceForm::CloseSchematicTabClick);
  AddItem(PopupMenuCkt, "RemoveSchematic", "Remove Schematic From Project",
          &TWorkspaceForm::RemoveSchematicClick);
  PopupMenuNetlist = menu("PopupMenuNetlist");
  PopupMenuTreeGraph = menu("PopupMenuTreeGraph");
  AddItem(PopupMenuTreeGraph, "BringGraphToFront1", "Bring Graph To Front",
          &TWorkspaceForm::BringGraphToFront1Click);
  AddItem(PopupMenuTreeGraph, "RenameGraph1", "Rename Graph", &TWorkspaceForm::RenameGraph1Click);
  // A first value, so that TreeViewWorkspaceContextPopup has a menu to return even before any node
  // has chosen one.
  m_popupMenu = PopupMenuProject;

  connect(TreeViewWorkspace, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
            // Changes of the current item made while the program fills or clears the tree are no
            // choice of the user's and are skipped; a null item means that nothing is current any
            // more.
            if (!m_filling && item) TreeViewWorkspaceChange(NodeOf(item));
          });
  connect(TreeViewWorkspace, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // Over empty space itemAt gives null and the node is -1, so the menu is chosen by the node
    // selected before.
    QMenu* menu = TreeViewWorkspaceContextPopup(NodeOf(TreeViewWorkspace->itemAt(at)));
    if (menu) menu->popup(TreeViewWorkspace->viewport()->mapToGlobal(at));
  });
  // A double click shows a schematic's tab (reopening it when closed) or brings a graph forward.
  connect(TreeViewWorkspace, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) {
            const int node = NodeOf(item);
            // The selection is recorded first, because the commands below work from the stored
            // titles and not from the clicked item.
            TreeViewWorkspaceChange(node);
            if (ImageIndex(node) == 2) RunCommand(&TWorkspaceForm::MenuWorkspaceOpenSchematicClick);
            if (ImageIndex(node) == 3) RunCommand(&TWorkspaceForm::BringGraphToFront1Click);
          });
  connect(LMDButtonClose, &QPushButton::clicked, this, [this] { LMDButtonCloseClick(); });
  if (Shell()) Shell()->m_workspaceTree = this;
}

TWorkspaceForm::~TWorkspaceForm() {
  // Only the form that is still registered takes itself out; if another workspace form has
  // registered since, its entry and selection stay.
  if (Shell() && Shell()->m_workspaceTree == this) {
    Shell()->m_workspaceTree = nullptr;
    Shell()->m_selectedNode = -1;
  }
}

QAction* TWorkspaceForm::AddItem(QMenu* menu, const char* name, const char* caption,
                                 void (TWorkspaceForm::*handler)()) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(name);
  connect(item, &QAction::triggered, this, [this, handler] { RunCommand(handler); });
  return item;
}

void TWorkspaceForm::RunCommand(void (TWorkspaceForm::*command)()) {
  // A command that moves the side panel to another page must not free the form running it.
  const bool mayBeFreed = m_mayBeFreed;
  m_mayBeFreed = false;
  (this->*command)();
  // The former value is put back instead of true, so a command run inside another leaves the form
  // protected until the outer one ends.
  m_mayBeFreed = mayBeFreed;
}

// ---- The tree.

void TWorkspaceForm::Clear() {
  // clear() deletes the items while m_nodes still points to them. The flag keeps the selection
  // handler out during that time, as it would look up a node through those pointers.
  m_filling = true;
  TreeViewWorkspace->clear();
  m_filling = false;
  m_nodes.clear();
  // Numbering starts at 0 again after this, so the old selected number would soon stand for a
  // different item.
  if (Shell() && Shell()->m_workspaceTree == this) Shell()->m_selectedNode = -1;
}

int TWorkspaceForm::AddNode(int parent, std::string_view text, int image, int stateIndex) {
  auto* item = new QTreeWidgetItem;
  item->setText(0, QString::fromUtf8(text.data(), static_cast<int>(text.size())));
  item->setData(0, kImageRole, image);
  item->setData(0, kStateRole, stateIndex);
  // The number is the item's coming place in m_nodes, read before the push: the first item after
  // Clear gets 0, the next 1. It stays valid because single items are not taken out of the list.
  const int node = static_cast<int>(m_nodes.size());
  item->setData(0, kNodeRole, node);
  item->setIcon(0, TreeImage(image, stateIndex));
  m_nodes.push_back(item);
  m_filling = true;
  // A parent number that names no item, such as -1, makes this a top-level item.
  if (QTreeWidgetItem* above = Item(parent)) {
    above->addChild(item);
    above->setExpanded(true);
  } else {
    TreeViewWorkspace->addTopLevelItem(item);
  }
  // Qt requires an item to be in the tree before it can be expanded, so this follows the
  // insertion.
  item->setExpanded(true);
  m_filling = false;
  return node;
}

int TWorkspaceForm::FirstNode() const {
  QTreeWidgetItem* top = TreeViewWorkspace->topLevelItem(0);
  return top ? NodeOf(top) : -1;
}

// Direct children only, in the order shown; an unknown node gives an empty list.
std::vector<int> TWorkspaceForm::Children(int node) const {
  std::vector<int> children;
  if (QTreeWidgetItem* item = Item(node))
    for (int i = 0; i < item->childCount(); ++i) children.push_back(NodeOf(item->child(i)));
  return children;
}

std::string TWorkspaceForm::Text(int node) const {
  QTreeWidgetItem* item = Item(node);
  return item ? item->text(0).toStdString() : std::string();
}

void TWorkspaceForm::SetStateIndex(int node, int stateIndex) {
  QTreeWidgetItem* item = Item(node);
  if (!item) return;
  item->setData(0, kStateRole, stateIndex);
  // The state mark is painted into the icon, so the icon is drawn anew from the stored image
  // number; a negative state draws it without the mark.
  item->setIcon(0, TreeImage(item->data(0, kImageRole).toInt(), stateIndex));
}

QTreeWidgetItem* TWorkspaceForm::Item(int node) const {
  // Numbers out of range, -1 among them, give null, and the lookups by node rely on this to answer
  // with -1 or an empty result.
  return node >= 0 && node < static_cast<int>(m_nodes.size()) ? m_nodes[node] : nullptr;
}

int TWorkspaceForm::NodeOf(const QTreeWidgetItem* item) const {
  return item ? item->data(0, kNodeRole).toInt() : -1;
}

int TWorkspaceForm::ImageIndex(int node) const {
  QTreeWidgetItem* item = Item(node);
  if (!item) return -1;
  const int image = item->data(0, kImageRole).toInt();
  // An item without an image reports 0, the same as the workspace node, so HasImage is needed to
  // tell the two apart. An unknown node gives -1.
  return image == kNoImage ? 0 : image;
}

bool TWorkspaceForm::HasImage(int node) const {
  QTreeWidgetItem* item = Item(node);
  return item && item->data(0, kImageRole).toInt() != kNoImage;
}

int TWorkspaceForm::StateIndex(int node) const {
  QTreeWidgetItem* item = Item(node);
  return item ? item->data(0, kStateRole).toInt() : -1;
}

int TWorkspaceForm::ParentNode(int node) const {
  QTreeWidgetItem* item = Item(node);
  // A top-level item gives -1 just as an unknown node does, which is what ends the upward walk in
  // FindNode.
  return item && item->parent() ? NodeOf(item->parent()) : -1;
}

int TWorkspaceForm::FindNode(std::string_view text, int under) const {
  const QString wanted = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
  for (int node = 0; node < static_cast<int>(m_nodes.size()); ++node) {
    if (m_nodes[node]->text(0) != wanted) continue;
    if (under < 0) return node;
    // Climbs from the match to the top, so it may lie at any depth below the given node, though
    // the node itself does not count. If node 5 is under 2 and 2 is under 1, a search under 1 goes
    // from 5 to 2 to 1 and returns 5. The earliest added match wins.
    for (int above = ParentNode(node); above >= 0; above = ParentNode(above))
      if (above == under) return node;
  }
  return -1;
}

void TWorkspaceForm::Rebuild() {
  if (CCircuitWorkspace* ws = Workspace()) ws->RefreshTree();
}

// ---- Selection and the pop-up menus.

void TWorkspaceForm::TreeViewWorkspaceChange(int node) {
  shell::TApp* app = Shell();
  if (!app || !Item(node)) return;
  app->m_selectedNode = node;
  // The image number serves as the kind of the node: 0 workspace, 1 project, 2 schematic, 3 graph,
  // 4 netlist. The commands later look things up by the titles stored here.
  switch (ImageIndex(node)) {
    case 0:
      app->m_selectedWorkspaceTitle = Text(node);
      break;
    case 1:
      app->m_selectedProjectTitle = Text(node);
      break;
    case 2:
      app->m_selectedSchematicTitle = Text(node);
      // A schematic's parent is its project. Storing both titles matters, since schematics are
      // looked up within the selected project.
      app->m_selectedProjectTitle = Text(ParentNode(node));
      break;
    case 3:
      app->m_selectedGraphTitle = Text(node);
      // A graph lies two levels below its project, so the title comes from the grandparent; if a
      // level is missing, the node is -1 and the title empty.
      app->m_selectedProjectTitle = Text(ParentNode(ParentNode(node)));
      break;
    default:
      break;
  }
}

QMenu* TWorkspaceForm::TreeViewWorkspaceContextPopup(int node) {
  shell::TApp* app = Shell();
  if (!app) return nullptr;
  // The node under the mouse is selected, so the commands act on it and not on the node
  // selected last (possibly of another project).
  if (QTreeWidgetItem* item = Item(node)) {
    // setCurrentItem reports the change through currentItemChanged, which records the selection.
    // For an item that is already current Qt sends no such signal, so the selection is recorded
    // directly.
    if (TreeViewWorkspace->currentItem() == item)
      TreeViewWorkspaceChange(node);
    else
      TreeViewWorkspace->setCurrentItem(item);
  }
  switch (ImageIndex(app->m_selectedNode)) {
    case 0:
      m_popupMenu = PopupMenuWorkspace;
      break;
    case 1:
      m_popupMenu = PopupMenuProject;
      break;
    case 2:
      m_popupMenu = PopupMenuCkt;
      break;
    case 3:
      m_popupMenu = PopupMenuTreeGraph;
      break;
    case 4:
      m_popupMenu = PopupMenuNetlist;
      break;
    // With no valid selection, as after Clear, the menu used last is kept.
    default:
      break;
  }
  return m_popupMenu;
}

// ---- Commands.

CCircuitProject* TWorkspaceForm::SelectedProject() const {
  CCircuitWorkspace* ws = Workspace();
  // The project is found by title at each call and not held as a pointer, so one closed in the
  // meantime gives null instead of a dangling pointer.
  return ws ? ws->FindProjectByTitle(Shell()->m_selectedProjectTitle) : nullptr;
}

TTabCircuitsForm* TWorkspaceForm::WindowOf(CCircuitProject* project) const {
  // A null project is accepted, so the commands can pass on the result of SelectedProject and test
  // only the window.
  return project ? dynamic_cast<TTabCircuitsForm*>(project->GetProjectForm()) : nullptr;
}

void TWorkspaceForm::BringWindowToFront(TTabCircuitsForm* window) {
  if (!window) return;
  if (QMdiSubWindow* sub = window->SubWindow()) {
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    sub->raise();
  }
  // Recorded even when the window has no MDI sub-window to raise.
  if (Shell()) Shell()->m_activeProjectForm = window;
}

void TWorkspaceForm::LMDButtonCloseClick() {
  // Hiding the panel must not free the form while this method is still running, as the flag is
  // written again after the call.
  m_mayBeFreed = false;
  if (m_main) m_main->LMDSpeedButtonHideClick();
  m_mayBeFreed = true;
}

void TWorkspaceForm::ClearAllProjects1Click() {
  CCircuitWorkspace* ws = Workspace();
  if (!ws) return;
  // Every modified project is asked about first, from the last to the first; Cancel keeps all.
  for (int i = ws->GetProjectCount() - 1; i >= 0; --i) {
    CCircuitProject* p = ws->GetProject(i);
    if (!p->HasUnsavedChanges()) continue;
    const std::string question = "Circuit Project '" + std::string(p->GetTitle()) +
                                 "' has been modified.  Save Changes to project?";
    switch (platform::ShowMessage(question, "Confirm", platform::Buttons::YesNoCancel,
                                  platform::Icon::Question)) {
      case platform::Answer::Yes:
        p->Save(false);
        break;
      case platform::Answer::No:
        break;
      default:
        // Closing starts only after the last answer, so no project has been closed yet; those
        // answered with Yes before the Cancel have already been saved.
        return;
    }
  }
  ws->CloseAllProjects();
  Rebuild();
}

void TWorkspaceForm::RefreshWorkspaceTree1Click() { Rebuild(); }

void TWorkspaceForm::BringToFront1Click() {
  CCircuitProject* project = SelectedProject();
  BringWindowToFront(WindowOf(project));
}

void TWorkspaceForm::MenuWorkspaceOpenSchematicClick() {
  CCircuitProject* project = SelectedProject();
  TTabCircuitsForm* window = WindowOf(project);
  // A window implies a project, because WindowOf gives null for a null project; the calls on
  // project below rest on this.
  if (!window) return;
  BringWindowToFront(window);
  CCktDoc* doc = project->FindSchematic(Shell()->m_selectedSchematicTitle);
  if (!doc) return;
  if (!doc->GetForm()) {
    shell::TApp& app = *Shell();
    // Tells the opening code which document the new form belongs to. It is set just for the
    // opening and cleared after either branch, so that a later form is not bound to this document.
    app.m_docForNewForm = doc;
    if (!doc->GetPathName().empty()) {
      // Both strings are copied beforehand, since opening the file works on the same document and
      // may change them.
      const std::string path(doc->GetPathName()), title(doc->GetTitle());
      // The file is opened again into the same document, which keeps its title.
      if (app.OpenSchematicFile(project, path, "", "", "", false, true)) doc->SetTitle(title);
    } else {
      // Without a path there is no file to read, so the schematic is opened from the text the
      // document carries.
      doc->OpenFromEmbeddedText();
    }
    app.m_docForNewForm = nullptr;
  }
  // The shown schematic is also its window's active form, so the window's activation keeps it.
  if (doc->GetForm())
    if (CWindow* sheet = doc->GetTabSheet()) {
      if (auto* tabbed = dynamic_cast<TTabCircuitsForm*>(doc->GetProjectForm())) {
        tabbed->ActivateTabSheet(sheet);
        // Bringing up the tab may already have made this form active; the change is asked for only
        // when it has not.
        if (tabbed->m_activeForm != doc->GetForm())
          tabbed->ChangeActiveForm(tabbed->m_activeForm, doc->GetForm());
      }
    }
  if (m_main) m_main->RefreshWindowList();
}

void TWorkspaceForm::RenameSchematic1Click() {
  CCircuitProject* project = SelectedProject();
  CCktDoc* doc = project ? project->FindSchematic(Shell()->m_selectedSchematicTitle) : nullptr;
  if (!doc) return;
  const std::optional<std::string> answer = shell::GetDialogs().InputText(
      kRenameSchematicCaption, kRenameSchematicPrompt, std::string(doc->GetTitle()));
  // Cancel and an empty name both leave the title as it is.
  if (!answer || answer->empty()) return;
  RetitleSchematic(*doc, *answer);
  // The stored title has to follow the rename, or the next command on this selection would search
  // for the old title and find nothing.
  Shell()->m_selectedSchematicTitle = *answer;
  Rebuild();
  if (m_main) m_main->RefreshWindowList();
}

void TWorkspaceForm::BringToFrontSchematicClick() {
  CCircuitProject* project = SelectedProject();
  TTabCircuitsForm* window = WindowOf(project);
  if (!window) return;
  BringWindowToFront(window);
  CCktDoc* doc = project->FindSchematic(Shell()->m_selectedSchematicTitle);
  // A closed schematic is not reopened here, unlike in the open command: without a form and a tab
  // only the project window has come to the front.
  if (!doc || !doc->GetForm() || !doc->GetTabSheet()) return;
  auto* own = dynamic_cast<TTabCircuitsForm*>(doc->GetProjectForm());
  if (!own) return;
  own->ActivateTabSheet(doc->GetTabSheet());
  own->ChangeActiveForm(own->m_activeForm, doc->GetForm());
}

void TWorkspaceForm::CloseSchematic(bool remove) {
  CCircuitProject* project = SelectedProject();
  TTabCircuitsForm* window = WindowOf(project);
  if (!window) return;
  CCktDoc* doc = project->FindSchematic(Shell()->m_selectedSchematicTitle);
  if (!doc) return;
  TTabCircuitsForm* own = dynamic_cast<TTabCircuitsForm*>(doc->GetProjectForm());
  // A document that names no tabbed window of its own is closed through the project's window.
  if (!own) own = window;
  // The form's close question first: Cancel keeps the schematic and its changes.
  if (auto* form = dynamic_cast<TSchematicForm*>(doc->GetForm()))
    if (!form->FormCloseQuery()) return;
  const bool mainClosing = m_main && m_main->Closing();
  // The tab goes first; an emptied project goes with it, and its schematics with it.
  if (doc->GetForm()) own->RemoveDocumentTab(doc);
  CCircuitWorkspace* ws = Workspace();
  // Removing the tab may have deleted the project and the document, so the order of the tests
  // counts: only a project still in the workspace is asked for its list, and only a document still
  // in that list is deleted.
  if (remove && ws && ws->HasProject(project) && project->m_schematics.IndexOf(doc) >= 0)
    delete doc;  // leaves the project's list and its maps
  // A window whose panes are all blank is freed, but later and not within this command, and only
  // if neither it nor the main window is closing already.
  if (own->AllPanesBlank() && !own->m_closing && !mainClosing && m_main)
    m_main->FreeWindowLater(own);
  Rebuild();
  if (m_main) m_main->RefreshWindowList();
}

// The document stays in the project, so the open command can show it again.
void TWorkspaceForm::CloseSchematicTabClick() { CloseSchematic(false); }

// The close question comes first here too; Cancel keeps both the tab and the document.
void TWorkspaceForm::RemoveSchematicClick() { CloseSchematic(true); }

void TWorkspaceForm::BringGraphToFront1Click() {
  CCircuitProject* project = SelectedProject();
  TTabCircuitsForm* window = WindowOf(project);
  if (!window) return;
  BringWindowToFront(window);
  ProjectGraphDoc* graph = project->FindGraphDoc(Shell()->m_selectedGraphTitle);
  // A graph without a form is not opened here; its project window has still been brought forward.
  if (!graph || !graph->GetForm()) return;
  // The page is selected in the pane that holds it. No change of the active form is asked for
  // here, unlike in the schematic commands.
  if (CWindow* sheet = graph->GetTabSheet())
    if (auto* page = dynamic_cast<TTabSheet*>(sheet))
      if (TPageControl* pane = page->Pane()) pane->setCurrentWidget(page);
}

void TWorkspaceForm::RenameGraph1Click() {
  CCircuitProject* project = SelectedProject();
  ProjectGraphDoc* graph = project ? project->FindGraphDoc(Shell()->m_selectedGraphTitle) : nullptr;
  if (!graph) return;
  const std::optional<std::string> answer = shell::GetDialogs().InputText(
      kRenameGraphCaption, kRenameGraphPrompt, std::string(graph->GetTitle()));
  if (!answer || answer->empty()) return;
  graph->SetTitle(*answer);
  // As with schematics, the stored title must match the new one for later lookups to succeed.
  Shell()->m_selectedGraphTitle = *answer;
  Rebuild();
  // A graph shown in a tab gets the new caption there as well; one without a tab is renamed in the
  // document and the tree only.
  if (CWindow* sheet = graph->GetTabSheet())
    if (auto* page = dynamic_cast<TTabSheet*>(sheet))
      page->SetCaption(QString::fromStdString(*answer));
}

}  // namespace zantrax
