// Closing tabs and the tabbed window: the pop-up's Close Tab, the removal of a document's tab
// for other commands, the project's deletion of its tabs, the choice of the next active form,
// the window's close question and close, and the main window's deferred freeing.
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QTabWidget>

#include "MainFormUnit.h"
#include "Schematic_Graph.h"
#include "TSchematicForm.h"
#include "TextForms.h"
#include "appClass.h"
#include "platform/Messages.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/ProjectGraphDoc.h"
#include "zantrax/projects/TextDoc.h"

namespace zantrax {

namespace {

TMainForm* TheMainWindow() {
  return shell::App ? dynamic_cast<TMainForm*>(shell::App->m_mainForm) : nullptr;
}

// Null when there is no document, no parent, or a parent that is not a circuit project. The
// IsCircuitProject test is what makes the static_cast valid.
CCircuitProject* ProjectOf(CDocument* document) {
  if (!document) return nullptr;
  CElementInList* parent = document->GetParent();
  return parent && parent->IsCircuitProject() ? static_cast<CCircuitProject*>(parent) : nullptr;
}

CCircuitProject* FirstWorkspaceProject() {
  if (!shell::App || !shell::App->m_workspace) return nullptr;
  CCircuitWorkspace& ws = *shell::App->m_workspace;
  return ws.GetProjectCount() > 0 ? ws.GetProject(0) : nullptr;
}

// Compares addresses and never reads through the pointer, so a caller can ask about a project that
// may already have been deleted.
bool InWorkspace(const CCircuitProject* project) {
  if (!project || !shell::App || !shell::App->m_workspace) return false;
  CCircuitWorkspace& ws = *shell::App->m_workspace;
  for (int i = 0; i < ws.GetProjectCount(); ++i)
    if (ws.GetProject(i) == project) return true;
  return false;
}

// Nothing at all: no graphs, instruments, schematics or other documents.
bool ProjectIsEmpty(const CCircuitProject& p) {
  // Stricter than HasNoOpenDocuments: here instruments and schematics count even when nothing
  // shows them.
  return p.m_graphDocs.Count() == 0 && p.m_instruments.Count() == 0 &&
         p.m_schematics.Count() == 0 && p.m_textDocs.Count() == 0 && !p.GetNetlistDocument();
}

// No text, graph or netlist document, and no schematic marked as shown in a form.
bool HasNoOpenDocuments(const CCircuitProject& p) {
  if (p.m_textDocs.Count() != 0 || p.m_graphDocs.Count() != 0 || p.GetNetlistDocument())
    return false;
  for (CCktDoc* s : p.m_schematics)
    if (s->m_formOpen) return false;
  return true;
}

// A project holding two schematics with m_formOpen false and nothing else is not empty, yet it
// passes the second test and is deleted. One text document is enough to keep it. Callers must take
// their project pointer as possibly dangling afterwards.
void DeleteProjectWhenDone(CCircuitProject* project) {
  if (project && InWorkspace(project) && (ProjectIsEmpty(*project) || HasNoOpenDocuments(*project)))
    DeleteElement(project);
}

// A form counts when it is one and has a name.
CWindow* NamedForm(CWindow* form) {
  // The cast goes across from CWindow to QWidget, so it gives null both for a null form and for
  // one that is no widget.
  auto* widget = dynamic_cast<QWidget*>(form);
  return widget && !widget->objectName().isEmpty() ? form : nullptr;
}

}  // namespace

// The order decides which form wins: a schematic's, then the first graph, then the first text
// document that has a form, and the netlist's last. Null means no document of the project has one.
CWindow* TTabCircuitsForm::FormOfProject(CCircuitProject* project) const {
  if (!project) return nullptr;
  if (SchematicForm* s = project->GetSchematicForm(-1)) return s;
  for (ProjectGraphDoc* g : project->m_graphDocs)
    if (CWindow* f = g->GetForm()) return f;
  for (CTextDoc* t : project->m_textDocs)
    if (CWindow* f = t->GetForm()) return f;
  if (CDocument* n = project->GetNetlistDocument())
    if (CWindow* f = n->GetForm()) return f;
  return nullptr;
}

CWindow* TTabCircuitsForm::FirstFormOfProject() const { return FormOfProject(GetProject()); }

// With paneRule the named form on the pane's front page is preferred; otherwise, or if there is
// none, the project's first form is taken, with the first workspace project standing in for a null
// one. Only when no project exists is m_activeForm cleared here.
void TTabCircuitsForm::ChooseNextActiveForm(TPageControl* pane, bool paneRule,
                                            CCircuitProject* project, bool checkWindows) {
  CWindow* next = nullptr;
  if (paneRule && pane)
    if (TTabSheet* page = pane->ActiveSheet()) next = NamedForm(FindForm(page));
  if (!next) {
    if (!project) project = FirstWorkspaceProject();
    if (!project) {
      m_activeForm = nullptr;
      return;
    }
    next = FormOfProject(project);
  }
  // A project without any form leaves m_activeForm as it was, so callers clear it themselves
  // before a form goes.
  if (!next) return;
  // For callers that may run while windows are being closed: a form whose document has no tabbed
  // window, or whose window is in FormClose, is not activated.
  if (checkWindows) {
    CDocument* doc = FindDocument(next);
    TTabCircuitsForm* own = doc ? dynamic_cast<TTabCircuitsForm*>(doc->GetProjectForm()) : nullptr;
    if (!own || own->m_closing) return;
  }
  ChangeActiveForm(nullptr, next);
}

void TTabCircuitsForm::CloseTabClick(TPageControl* pane) {
  TTabSheet* page = pane ? pane->ActiveSheet() : nullptr;
  if (!page || page == pane->BlankSheet()) return;
  CWindow* form = FindForm(page);
  if (!form) {
    platform::ShowMessage(kCloseNoActiveForm, "Alert", platform::Buttons::Ok);
  } else {
    bool agreed = true;
    // The form is asked before anything is taken down, so a refusal leaves its tab and document as
    // they were.
    if (auto* schematic = dynamic_cast<TSchematicForm*>(form))
      agreed = schematic->FormCloseQuery();
    else if (auto* text = dynamic_cast<TTextForm*>(form))
      agreed = text->FormCloseQuery();
    if (agreed) CloseDocumentForm(form);
  }
  TMainForm* main = TheMainWindow();
  const bool mainClosing = main && main->Closing();
  // Closing the last document tab frees the whole window, but through the main window's timer,
  // since this method is still running on the object to be freed.
  if (AllPanesBlank() && !m_closing && !mainClosing) {
    if (main) main->FreeWindowLater(this);
  } else if (CCircuitProject* project = GetProject(); project && !m_closing && !mainClosing) {
    project->Activate(true);
  }
}

bool TTabCircuitsForm::CloseDocumentForm(CWindow* form) {
  CDocument* doc = FindDocument(form);
  if (!doc) return false;
  // Sheet, pane and project are all read before the deletions below, as none of them could be
  // reached through the sheet or form afterwards.
  auto* sheet = dynamic_cast<TTabSheet*>(doc->GetTabSheet());
  TPageControl* pane = sheet ? sheet->Pane() : nullptr;
  CCircuitProject* project = ProjectOf(doc);
  // Losing the only document tab amounts to closing the window, so the window's own question comes
  // first and can still stop it.
  if (sheet && IsOnlyDocumentTab(sheet) && !FormCloseQuery()) return false;
  if (form == m_activeForm) ChangeActiveForm(form, nullptr);
  // Tested again because m_activeForm must not name this form once its sheet is deleted, whatever
  // ChangeActiveForm left there.
  if (form == m_activeForm) m_activeForm = nullptr;
  if (sheet) {
    if (m_currentSheet == sheet) m_currentSheet = nullptr;
    delete sheet;
  }
  if (pane) UpdateBlankTab(pane, false);
  ChooseNextActiveForm(pane, true, project ? project : FirstWorkspaceProject(), false);
  DeleteProjectWhenDone(project);
  return true;
}

// Asks nothing, unlike CloseDocumentForm, so any question must come earlier. FormClose calls it
// for each document with m_closing set, which skips the choice of a next form.
void TTabCircuitsForm::RemoveDocumentTab(CDocument* document) {
  if (!document) return;
  CWindow* form = document->GetForm();
  auto* sheet = dynamic_cast<TTabSheet*>(document->GetTabSheet());
  TPageControl* pane = sheet ? sheet->Pane() : nullptr;
  CCircuitProject* project = ProjectOf(document);
  if (shell::App && project && shell::App->LiveSessionProject() == project)
    shell::App->StopLiveSession();
  if (form && form == m_activeForm) ChangeActiveForm(form, nullptr);
  if (form && form == m_activeForm) m_activeForm = nullptr;
  if (sheet) {
    if (m_currentSheet == sheet) m_currentSheet = nullptr;
    delete sheet;
  }
  // Done before the next form is chosen, so the choice cannot fall on a form of a project about to
  // go. InWorkspace below then tells whether the project survived.
  DeleteProjectWhenDone(project);
  if (pane && !m_closing) {
    UpdateBlankTab(pane, false);
    ChooseNextActiveForm(pane, true, InWorkspace(project) ? project : FirstWorkspaceProject(),
                         false);
  }
}

void TTabCircuitsForm::DeleteTab(TTabSheet* sheet) {
  if (!sheet) return;
  if (sheet->Caption() == "Blank") {
    platform::ShowMessage(kLastBlankTab, "Error", platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  TPageControl* pane = sheet->Pane();
  // Must be read before the sheet is deleted. It also decides the pane rule below: removing a
  // background tab does not consult the pane's front page.
  const bool wasActive = pane && pane->ActiveSheet() == sheet;
  if (wasActive) {
    CWindow* form = FindForm(sheet);
    if (form && form == m_activeForm) ChangeActiveForm(form, nullptr);
    if (form && form == m_activeForm) m_activeForm = nullptr;
  }
  if (m_currentSheet == sheet) m_currentSheet = nullptr;
  delete sheet;
  if (pane) UpdateBlankTab(pane, true);
  ChooseNextActiveForm(pane, wasActive && !m_closing, FirstWorkspaceProject(), true);
}

void TTabCircuitsForm::CanCloseForm(CWindow* form, bool& canClose) {
  bool agreed = true;
  if (auto* schematic = dynamic_cast<TSchematicForm*>(form))
    agreed = schematic->FormCloseQuery();
  else if (auto* text = dynamic_cast<TTextForm*>(form))
    agreed = text->FormCloseQuery();
  else if (auto* netlist = dynamic_cast<TNetlistForm*>(form))
    agreed = netlist->FormCloseQuery();
  // Only ever clears the flag, so one refusal holds however many forms agree after it.
  if (!agreed) canClose = false;
}

bool TTabCircuitsForm::FormCloseQuery() {
  bool canClose = true;
  CCircuitProject* project = GetProject();
  if (project) {
    // Reset so that a mark found further down can only have been set during this query.
    project->m_savedMark = false;
    project->m_closing = true;
  }
  // Clears the closing mark on every return path, and only if the project is still in the
  // workspace by then.
  struct EndMark {
    CCircuitProject* p;
    ~EndMark() {
      if (p && InWorkspace(p)) p->m_closing = false;
    }
  } endMark{project};
  if (project && project->IsInActiveSession()) {
    if (TMainForm* main = TheMainWindow()) main->ResetClick();
    // Asked a second time because ResetClick may have ended the session; only one still running
    // blocks the close.
    if (project->IsInActiveSession()) {
      platform::ShowMessage(kCannotCloseWhileRunning, "Alert", platform::Buttons::Ok);
      return false;
    }
  }
  for (TPageControl* pane : m_panes)
    for (int i = 1; i < pane->count(); ++i) {
      CWindow* form = FindForm(pane->Sheet(i));
      if (!form) continue;
      const bool embedding = shell::App && shell::App->m_embedSchematics;
      // Without embedding every form is asked. With it, forms are asked only until the project
      // gets its saved mark: if the second of three forms leads to a save, the third is not asked.
      if (!embedding || (project && !project->m_savedMark)) CanCloseForm(form, canClose);
    }
  if (project && project->HasUnsavedChanges()) {
    CString question;
    question.Format(kSaveProjectQuestion, std::string(project->GetTitle()).c_str());
    switch (platform::ShowMessage(question, "Confirm", platform::Buttons::YesNoCancel,
                                  platform::Icon::Question)) {
      case platform::Answer::Yes:
        project->Save(false);
        // The window goes only once its project reached its file.
        if (!project->m_savedMark) canClose = false;
        break;
      case platform::Answer::No:
        break;
      // Cancel, or any answer other than Yes and No, keeps the window open.
      default:
        canClose = false;
        break;
    }
  }
  return canClose;
}

void TTabCircuitsForm::FormClose() {
  // Guards against a second entry while the tabs are being removed.
  if (m_closing) return;
  m_closing = true;
  CCircuitProject* project = GetProject();
  if (shell::App && project && shell::App->LiveSessionProject() == project)
    shell::App->StopLiveSession();
  // Runs backwards because each removal shifts the pages after it: with tabs 1 to 3 it takes 3, 2,
  // 1 and misses none. Page 0 is left alone, as in FormCloseQuery.
  for (TPageControl* pane : m_panes)
    for (int i = pane->count() - 1; i >= 1; --i)
      if (TTabSheet* page = pane->Sheet(i))
        if (CWindow* form = FindForm(page))
          if (CDocument* doc = FindDocument(form)) RemoveDocumentTab(doc);
  m_closing = false;
  m_activeForm = nullptr;
  // The window is usually freed soon after this, so the application must not keep pointing to it.
  if (shell::App && shell::App->m_activeProjectForm == this)
    shell::App->m_activeProjectForm = nullptr;
  if (shell::App && !shell::App->m_keepMenus) {
    if (TMainForm* main = TheMainWindow()) main->PageControlTabSheet->setFixedWidth(0);
    FormDeactivate();
  }
}

void TTabCircuitsForm::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
  // Freed once its close handling has finished.
  if (QMdiSubWindow* sub = SubWindow())
    sub->deleteLater();
  else
    deleteLater();
}

// ---- The main window's deferred freeing.

void TMainForm::FreeWindowLater(TTabCircuitsForm* window) {
  m_formToFree = window;
  TimerClose->start();
}

void TMainForm::TimerCloseTimer() {
  // Stopped first so that each request gives a single run.
  TimerClose->stop();
  if (TTabCircuitsForm* window = m_formToFree) {
    // Cleared before the freeing, so a nested call finds no window to free a second time.
    m_formToFree = nullptr;
    if (m_app && m_app->m_activeProjectForm == window) m_app->m_activeProjectForm = nullptr;
    if (FreeTabbedWindow(window, false)) MaximiseWindowInUse();
    RefreshWindowList();
  }
  if (m_deferredSubcktAlert) {
    // Cleared before the message is shown, so another tick while it is open cannot raise it twice.
    m_deferredSubcktAlert = false;
    platform::ShowMessage(kSubcktPropertyAlert, "Alert", platform::Buttons::Ok);
  }
}

}  // namespace zantrax
