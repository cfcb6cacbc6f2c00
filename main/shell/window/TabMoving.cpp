// Moving tabs: a tab dragged by its tab bar (press, move past the drag distance, release over
// a pane of any tabbed window), the move itself within a window or into another project's
// window, and the moves the display timer makes for graphs opened beside their schematic.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>

#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "TSchematicForm.h"
#include "TextForms.h"
#include "appClass.h"
#include "platform/Assert.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/ProjectGraphDoc.h"
#include "zantrax/projects/TextDoc.h"

namespace zantrax {

namespace {

TMainForm* MainOfApp() {
  return shell::App ? dynamic_cast<TMainForm*>(shell::App->m_mainForm) : nullptr;
}

// No graph, table or netlist document, and every schematic shown in a form is empty.
bool HasNoOpenWork(CCircuitProject& p) {
  if (p.m_graphDocs.Count() != 0 || p.GetNetlistDocument()) return false;
  for (CCktDoc* s : p.m_schematics)
    if (s->m_formOpen && !s->IsEmpty()) return false;
  return true;
}

bool IsEmptyProject(const CCircuitProject& p) {
  return p.m_graphDocs.Count() == 0 && p.m_instruments.Count() == 0 &&
         p.m_schematics.Count() == 0 && p.m_textDocs.Count() == 0 && !p.GetNetlistDocument();
}

// The visible pane of any tabbed window under the global point; null for none.
TPageControl* PaneAt(const QPoint& global) {
  // The widget on top there, when the platform knows it.
  for (QWidget* w = QApplication::widgetAt(global); w; w = w->parentWidget())
    if (auto* pane = dynamic_cast<TPageControl*>(w)) return pane;
  TMainForm* main = MainOfApp();
  if (!main) return nullptr;
  for (TTabCircuitsForm* window : main->TabbedWindows())
    for (TPageControl* pane : window->Panes())
      if (pane->isVisible() && pane->width() > 3 &&
          pane->rect().contains(pane->mapFromGlobal(global)))
        return pane;
  return nullptr;
}

// Follows one drag of a tab on the pane's tab bar.
class TabDrag final : public QObject {
 public:
  explicit TabDrag(TPageControl* pane) : QObject(pane), m_pane(pane), m_bar(pane->tabBar()) {
    m_bar->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The bar kept from the start: while the pane is destroyed its bar still sends events,
    // and the pane is no tab widget any more to be asked for it.
    if (watched != m_bar) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        const int index = m_pane->tabBar()->tabAt(e->position().toPoint());
        m_sheet = e->button() == Qt::LeftButton && index > 0 ? m_pane->Sheet(index) : nullptr;
        m_start = e->globalPosition().toPoint();
        m_dragging = false;
        break;
      }
      case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (m_sheet && (e->buttons() & Qt::LeftButton) &&
            (e->globalPosition().toPoint() - m_start).manhattanLength() >=
                QApplication::startDragDistance())
          m_dragging = true;
        break;
      }
      case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        QPointer<TTabSheet> sheet = m_sheet;
        const bool dragged = m_dragging;
        m_sheet = nullptr;
        m_dragging = false;
        if (dragged && sheet)
          if (TPageControl* target = PaneAt(e->globalPosition().toPoint()))
            if (TTabCircuitsForm* window = WindowOf(target)) {
              window->TabSheet3EndDrag(sheet, target);
              return true;
            }
        break;
      }
      default:
        break;
    }
    return false;
  }

 private:
  TPageControl* m_pane;
  QObject* m_bar;
  QPointer<TTabSheet> m_sheet;
  QPoint m_start;
  bool m_dragging = false;
};

}  // namespace

void InstallTabDrag(TPageControl* pane) { new TabDrag(pane); }

void TTabCircuitsForm::TabSheet3EndDrag(TTabSheet* sheet, TPageControl* target) {
  if (!sheet || !target) return;
  TTabCircuitsForm* window = WindowOf(target);
  if (window) window->MoveTab(sheet, sheet->Pane(), false, target);
}

void TTabCircuitsForm::MoveTab(TTabSheet* sheet, TPageControl* source, bool collapse,
                               TPageControl* target) {
  if (!sheet || !target || target == source) return;
  CWindow* form = FindForm(sheet);
  CDocument* doc = FindDocument(form);
  TTabCircuitsForm* oldWindow = source ? WindowOf(source) : nullptr;
  if (doc)
    if (auto* w = dynamic_cast<TTabCircuitsForm*>(doc->GetProjectForm())) oldWindow = w;
  CCircuitProject* oldProject = oldWindow ? oldWindow->GetProject() : nullptr;
  CCircuitProject* newProject = GetProject();
  const bool otherProject = doc && oldProject && newProject && oldProject != newProject;
  auto* schematic = dynamic_cast<TSchematicForm*>(form);
  auto* cktDoc = schematic ? schematic->Document() : nullptr;
  if (cktDoc) ZX_ASSERT(oldProject == cktDoc->GetProject());

  // The sheet changes pane, and window: the form, its control and its document go along.
  if (oldWindow && oldWindow != this) {
    if (oldWindow->m_activeForm == form) oldWindow->m_activeForm = nullptr;
    if (oldWindow->m_currentSheet == sheet) oldWindow->m_currentSheet = nullptr;
  }
  const QString caption = sheet->Caption();
  // The page in front of the source pane leaving, the next shown page after it, going round to
  // the first, comes in front; Qt would take the one before it (after graphs moved away from a
  // schematic that would be the log window, not the schematic).
  QWidget* nextInFront = nullptr;
  if (source && source->currentWidget() == sheet) {
    const int at = source->indexOf(sheet), count = source->count();
    for (int step = 1; step < count && !nextInFront; ++step) {
      const int i = (at + step) % count;
      if (source->tabBar()->isTabVisible(i)) nextInFront = source->widget(i);
    }
  }
  if (source) source->removeTab(source->indexOf(sheet));
  if (nextInFront) source->setCurrentWidget(nextInFront);
  target->addTab(sheet, caption);

  bool closeOld = false;
  if (otherProject) {
    if (cktDoc) {
      oldProject->RemoveSchematic(cktDoc);
      newProject->AddSchematic(cktDoc);
    } else if (auto* graph = dynamic_cast<ProjectGraphDoc*>(doc)) {
      oldProject->RemoveGraphDoc(graph);
      newProject->AddGraphDoc(graph);
    } else if (auto* text = dynamic_cast<CTextDoc*>(doc); text && doc->IsTextDoc()) {
      oldProject->RemoveTextDoc(text);
      newProject->AddTextDoc(text);
    }
    // A netlist document stays with its project.
    closeOld = IsEmptyProject(*oldProject) || HasNoOpenWork(*oldProject);
    if (!closeOld) oldProject->CheckUniqueNames();
    newProject->CheckUniqueNames();
    if (CWindow* log = newProject->GetLogForm()) {
      CDocument* logDoc = FindDocument(log);
      if (auto* logSheet = logDoc ? dynamic_cast<TTabSheet*>(logDoc->GetTabSheet()) : nullptr)
        if (logSheet->Pane()) logSheet->Pane()->setCurrentWidget(logSheet);
    }
    if (shell::App && shell::App->m_workspace)
      shell::App->m_workspace->m_activeProject = newProject;
  }

  target->setCurrentWidget(sheet);
  if (cktDoc) sheet->SetCaption(QString::fromStdString(std::string(cktDoc->GetTitle())));
  if (!cktDoc) ActivateTabSheet(sheet);
  if (source) {
    TTabCircuitsForm* sourceWindow = WindowOf(source);
    (sourceWindow ? sourceWindow : this)->UpdateBlankTab(source, collapse);
  }
  UpdateBlankTab(target, collapse);
  ActivateTabSheet(sheet);
  if (cktDoc) {
    m_activeForm = nullptr;
    schematic->ActivateForm(true);
    ZX_ASSERT(this == cktDoc->GetProjectForm());
  }
  if (closeOld && shell::App) {
    shell::App->CloseProject(oldProject, oldWindow);
    // The old window goes once the drag's events are over.
    if (oldWindow && oldWindow != this && oldWindow->AllPanesBlank()) {
      if (shell::App->m_activeProjectForm == oldWindow) shell::App->m_activeProjectForm = this;
      if (QMdiSubWindow* sub = oldWindow->SubWindow())
        sub->deleteLater();
      else
        oldWindow->deleteLater();
    }
  }
  if (QMdiSubWindow* sub = SubWindow()) {
    sub->raise();
    if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
  }
  if (TMainForm* main = MainOfApp()) main->RefreshWindowList();
}

void TMainForm::MovePendingTabs() {
  if (!m_app->m_tabMovesPending) return;
  // A graph closed or replaced since it was queued is no longer listed by any project: only
  // the listed ones are touched.
  auto listed = [this](const CDocument* doc) {
    CCircuitWorkspace* workspace = m_app->GetWorkspace();
    for (int i = 0; workspace && i < workspace->GetProjectCount(); ++i)
      if (CCircuitProject* project = workspace->GetProject(i))
        for (ProjectGraphDoc* graph : project->m_graphDocs)
          if (static_cast<const CDocument*>(graph) == doc) return true;
    return false;
  };
  // The moves come on a display tick, after the run that queued them: a window the user went
  // to meanwhile (a circuit opened since) stays the one in use, or the next command would act
  // on the graph's project. Each move activates the window it moves in.
  QPointer<TTabCircuitsForm> inUse = dynamic_cast<TTabCircuitsForm*>(m_app->m_activeProjectForm);
  for (CDocument* doc : m_app->m_tabMoves) {
    if (!listed(doc)) continue;
    auto* sheet = dynamic_cast<TTabSheet*>(doc->GetTabSheet());
    auto* window = dynamic_cast<TTabCircuitsForm*>(doc->GetProjectForm());
    if (sheet && window) window->MoveTab(sheet, sheet->Pane(), false, window->PageControlBC);
  }
  m_app->m_tabMoves.clear();
  m_app->m_tabMovesPending = false;
  if (!inUse || m_app->m_activeProjectForm == inUse.data()) return;
  if (QMdiSubWindow* sub = inUse->SubWindow()) {
    sub->raise();
    MdiArea->setActiveSubWindow(sub);
  }
  // The area may count the window as active still and so tell nobody.
  if (inUse && m_app->m_activeProjectForm != inUse.data()) inUse->FormActivate();
}

}  // namespace zantrax
