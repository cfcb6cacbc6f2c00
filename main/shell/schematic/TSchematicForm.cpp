/*
 * Hosts the schematic control in a Qt widget and ties it to its document, its project and the main
 * window. The constructor creates the control, connects its events and adopts the waiting
 * document; the destructor takes these links apart again. ActivateForm makes the form's window,
 * document and project the active ones and ends in UpdateMainWindowCommands, which sets menu items
 * and buttons from what the control reports. Pointer moves run pending schematic jobs, and
 * FormCloseQuery decides whether changes are saved, embedded or dropped. The control works on a
 * circuit chosen by name, so SelectCircuit comes before such queries.
 */
#include "TSchematicForm.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <memory>
#include <unordered_map>
#include <vector>

#include "MainFormUnit.h"
#include "SchematicEvents.h"
#include "Schematic_Graph.h"
#include "appClass.h"
#include "common/SkemoraDispatch.h"
#include "platform/Messages.h"
#include "platform/automation/Hosting.h"
#include "zantrax/core/CValue.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"

namespace zantrax {

namespace {

// Null without an application or when its main form is of another class; the callers test for it
// and then do nothing.
TMainForm* MainWindowOfApp() {
  return shell::App ? dynamic_cast<TMainForm*>(shell::App->m_mainForm) : nullptr;
}

// The main window's objects by name, gathered in one walk of its object tree: an update of its
// commands looks up some fifty names, each of which would otherwise walk the whole tree again.
class NamedObjects {
 public:
  // Meant to live on the stack for one update. The index holds plain pointers, so objects of the
  // tree must not be deleted while it is in use, and objects added later are not found. Without a
  // root it does not register itself.
  explicit NamedObjects(QObject* root) {
    if (!root) return;
    // One name may belong to several objects, such as a menu action and a tool button, so each
    // name keeps a list.
    for (QObject* o : root->findChildren<QObject*>())
      if (!o->objectName().isEmpty()) m_byName[o->objectName()].push_back(o);
    s_current = this;
  }
  ~NamedObjects() {
    // Clears the shared pointer only if it still points here, so an index that has been replaced
    // does not unregister its successor.
    if (s_current == this) s_current = nullptr;
  }
  NamedObjects(const NamedObjects&) = delete;
  NamedObjects& operator=(const NamedObjects&) = delete;
  static const NamedObjects* Current() { return s_current; }
  const std::vector<QObject*>* Find(const QString& name) const {
    const auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<QString, std::vector<QObject*>> m_byName;
  static inline NamedObjects* s_current = nullptr;
};

// Applies the function to each object of the given class and name in the main window. While a
// NamedObjects index is registered the lookup uses that alone: a name missing from it does
// nothing, without a walk of the tree.
template <class W>
void ForEachNamed(std::string_view name, const std::function<void(W*)>& apply) {
  TMainForm* main = MainWindowOfApp();
  if (!main) return;
  // The view need not end in a null character, so its length is passed along.
  const QString key = QString::fromUtf8(name.data(), qsizetype(name.size()));
  if (const NamedObjects* named = NamedObjects::Current()) {
    if (const std::vector<QObject*>* found = named->Find(key))
      for (QObject* o : *found)
        if (W* w = qobject_cast<W*>(o)) apply(w);
    return;
  }
  for (W* w : main->findChildren<W*>(key)) apply(w);
}

// Callers need not know whether a name is a menu action's or a tool button's: both classes are
// tried, and a name with no match is ignored.
void EnableItem(std::string_view name, bool on) {
  ForEachNamed<QAction>(name, [on](QAction* a) { a->setEnabled(on); });
  ForEachNamed<QToolButton>(name, [on](QToolButton* b) { b->setEnabled(on); });
}

void PressButton(std::string_view name, bool down) {
  ForEachNamed<QToolButton>(name, [down](QToolButton* b) {
    // Qt ignores setChecked on a button that is not checkable, so this has to come first.
    b->setCheckable(true);
    b->setChecked(down);
  });
}

void CheckItem(std::string_view name, bool on) {
  ForEachNamed<QAction>(name, [on](QAction* a) {
    a->setCheckable(true);
    a->setChecked(on);
  });
}

std::unique_ptr<platform::automation::HostedControl> NewControl(
    const platform::automation::Guid& controlClass, std::string& error) {
  platform::automation::Creation made = platform::automation::CreateControl(controlClass);
  // On failure the reason is left in the caller's string and the result is null. The form is still
  // built, just without a control.
  if (!made) error = made.error;
  return std::move(made.control);
}

// The schematic forms of the workspace's schematics other than the excluded one.
int OtherSchematicForms(const SchematicForm* excluded) {
  if (!shell::App || !shell::App->m_workspace) return 0;
  int count = 0;
  CCircuitWorkspace& ws = *shell::App->m_workspace;
  for (int p = 0; p < ws.GetProjectCount(); ++p)
    for (CCktDoc* doc : ws.GetProject(p)->m_schematics)
      if (SchematicForm* form = doc->GetSchematicForm(); form && form != excluded) ++count;
  return count;
}

}  // namespace

TSchematicForm::TSchematicForm(QWidget* owner)
    : TSchematicForm(owner, common::skemora_dispatch::kControlClassId) {}

// NewControl writes into m_controlError while m_hosted is being initialised, so m_controlError has
// to be declared before m_hosted in the class.
TSchematicForm::TSchematicForm(QWidget* owner, const platform::automation::Guid& controlClass)
    : QWidget(owner), m_hosted(NewControl(controlClass, m_controlError)) {
  setObjectName("SchematicForm");
  setWindowTitle("SchematicForm");
  // Without tracking, Qt reports pointer moves only while a button is held, and FormMouseMove
  // would not run pending jobs on a plain move.
  setMouseTracking(true);
  m_ctl.SetControl(m_hosted ? &m_hosted->control() : nullptr);
  if (m_hosted) {
    m_events = shell::MakeSchematicEventSink(*this);
    // The form keeps the sink for as long as it is connected; the destructor disconnects it before
    // releasing it.
    m_hosted->control().Advise(m_events.get());
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (QWidget* view = ControlWidget()) {
    layout->addWidget(view);
    // Focus and key events go to the control's widget, not to this form, so the form watches them
    // through eventFilter.
    view->installEventFilter(this);
  }
  // Whoever opens a form for an existing document leaves it here. It is cleared once taken, since
  // the next form would otherwise adopt the same document; with none waiting the form makes its
  // own.
  CCktDoc* doc = shell::App ? shell::App->m_docForNewForm : nullptr;
  if (!doc) doc = new CCktDoc;
  if (shell::App) shell::App->m_docForNewForm = nullptr;
  doc->SetForm(this);
  m_document = doc;
}

TSchematicForm::~TSchematicForm() {
  // Pending records hold a plain pointer to the form, and the idle pass would use it after the
  // form is gone.
  if (shell::App) shell::App->m_schematicJobs.Forget(this);
  // The database is closed with the last form only. This form is excluded from the count because
  // its document still refers to it at this point.
  if (m_ctl && OtherSchematicForms(this) == 0) m_ctl.CloseDatabase();
  if (TTabCircuitsForm* window = WindowOf(this); window && window->m_activeForm == this)
    window->m_activeForm = nullptr;
  if (CCktDoc* doc = m_document) {
    // Cleared before the rest, so that code reached from here no longer finds a document through
    // this form.
    m_document = nullptr;
    if (shell::App && AppActiveDocument() == doc) SetAppActiveDocument(nullptr);
    // The document may have been given to another form in the meantime; that link must stay.
    if (doc->GetForm() == this) doc->SetForm(nullptr);
    doc->m_formOpen = false;
    // Only a document no project holds is the form's to delete; a project deletes its own.
    if (!doc->m_moving && !doc->GetProject() && doc->IsEmpty()) delete doc;
  }
  // The control goes before the widget tree does.
  if (QWidget* view = ControlWidget()) view->removeEventFilter(this);
  m_ctl.SetControl(nullptr);
  if (m_hosted && m_events) m_hosted->control().Unadvise(m_events.get());
  m_hosted.reset();
  m_events.reset();
}

CWindow* TSchematicForm::Parent() const { return ChainParent(this); }

QWidget* TSchematicForm::ControlWidget() const { return m_hosted ? m_hosted->widget() : nullptr; }

// The title identifies the circuit to the control and in the questions to the user; a document
// without a title goes by its file name.
std::string TSchematicForm::CircuitName() const {
  if (!m_document) return {};
  return std::string(m_document->GetTitle().empty() ? m_document->GetFileName()
                                                    : m_document->GetTitle());
}

void TSchematicForm::SelectCircuit() { m_ctl.SelectCircuit(CircuitName()); }

void TSchematicForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TSchematicForm::FormShow() {
  if (shell::App) m_ctl.SetDatabase(shell::App->m_databasePath);
  // The title box is set up once, for the new blank schematic that asked for it.
  if (m_document && m_document->m_setUpTitleBox) {
    // Cleared before the work, so showing the form again does not set up the box a second time.
    m_document->m_setUpTitleBox = false;
    SelectCircuit();
    m_ctl.SetupTitleBox();
  }
}

void TSchematicForm::FormActivate() {
  if (!shell::App || !m_document) return;
  auto* window = dynamic_cast<TTabCircuitsForm*>(m_document->GetProjectForm());
  if (!window) return;
  // A form in a window that is not the active one leaves the work to the window's own activation.
  // In the window already active there is work only while a project is loading.
  if (window != shell::App->m_activeProjectForm) {
    window->FormActivate();
    return;
  }
  if (window->m_loadingProject) {
    if (CCircuitProject* project = m_document->GetProject(); project && shell::App->m_workspace)
      shell::App->m_workspace->SetActiveProject(project, false);
    window->ChangeActiveForm(window->m_activeForm, this);
  }
}

void TSchematicForm::ActivateForm(bool force) {
  if (!shell::App) return;
  // Showing the project's documents changes tabs, which activates their forms: those
  // activations come from this one and must not start over.
  static bool activating = false;
  // The flag is shared by all schematic forms, so a nested call is dropped whichever form it is
  // for. The guard object resets it on every return path below.
  if (activating) return;
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(activating);
  shell::TApp& app = *shell::App;
  CCktDoc* doc = m_document;
  CCircuitProject* project = doc ? doc->GetProject() : nullptr;
  // The curve tracer holds the application: another window's schematic changes nothing, and
  // its test project stays the active one.
  if (app.m_curveTracerMark && (!project || project != app.m_curveTracerProject)) return;
  TTabCircuitsForm* window = WindowOf(this);
  if (window) {
    app.m_activeProjectForm = window;
    window->m_activeForm = this;
  }
  if (project && app.m_workspace) app.m_workspace->m_activeProject = project;
  // The search comes after the workspace has been told, so a project found this way is made active
  // further down and not here.
  if (!project) project = app.FindProjectOfForm(this);
  CDocument* active = AppActiveDocument();
  // Window and project have been noted by now; the menus and panels are not rebuilt for a document
  // that is active already unless the caller forces it.
  if (doc && active == doc && !force) return;
  if (active && active != doc) {
    // A move between two schematics of one project finds the same project on both sides and skips
    // the deactivation. A document whose parent is not a circuit project counts as having none, so
    // it is deactivated when this form has a project.
    CCircuitProject* otherProject = nullptr;
    if (CElementInList* parent = active->GetParent(); parent && parent->IsCircuitProject())
      otherProject = static_cast<CCircuitProject*>(parent);
    if (otherProject != project) active->Deactivate();
  }
  if (!app.m_keepMenus) app.RestoreEditShortcuts();
  SetAppActiveDocument(doc);
  if (!project) return;
  // Activating the tab can activate forms in turn; the flag set above ends such calls at once.
  if (window && doc)
    if (auto* sheet = dynamic_cast<TTabSheet*>(doc->GetTabSheet())) window->ActivateTabSheet(sheet);
  // The curve tracer holds the application: its test project stays the active one.
  if (app.m_curveTracerMark) {
    SelectCircuit();
    return;
  }
  if (app.m_workspace) app.m_workspace->SetActiveProject(project, false);
  SelectCircuit();
  UpdateMainWindowCommands();
  // With the menus kept, the commands are up to date by now but menu, side buttons and run
  // controls stay as they were.
  if (app.m_keepMenus) return;
  app.UseSchematicMenu();
  app.ShowSchematicSideButtons();
  project->Activate(true);
  ShowRunControlsFor(project);
  app.ShowSidePageOnActivation(shell::MenuKind::Schematic, doc ? doc->m_sidePanelTag : -1);
}

void TSchematicForm::DeactivateForm() {
  if (!shell::App) return;
  shell::TApp& app = *shell::App;
  if (!app.m_keepMenus) {
    app.ClearDeleteShortcuts();
    // The speed bar's edit buttons serve the next kind of window again.
    for (std::string_view name : {"LMDSpdBtnCut", "LMDSpdBtnCopy", "LMDSpdBtnPaste"})
      EnableItem(name, true);
  }
  if (m_document)
    if (CCircuitProject* project = m_document->GetProject(); project && !app.m_keepMenus)
      project->Deactivate();
  // When another form has already made its document active, that one must not be cleared. The menu
  // is updated while this document is still the active one.
  if (AppActiveDocument() && AppActiveDocument() == m_document) {
    if (!app.m_keepMenus) app.UpdateMainMenu();
    SetAppActiveDocument(nullptr);
  }
}

// Controls may lack some methods. Asking by name lets the update below tell "answered no" from
// "cannot answer"; without a control the result is false.
bool TSchematicForm::Serves(std::string_view method) const {
  platform::automation::Control* control = m_ctl.control();
  return control && control->IdOfName(method).has_value();
}

void TSchematicForm::UpdateMainWindowCommands() {
  // Lives until the function returns, so the many lookups below share one walk of the tree.
  const NamedObjects named(MainWindowOfApp());
  SelectCircuit();
  // A state the control cannot report leaves its items as they are.
  if (Serves("SelectionExists")) {
    const bool selection = m_ctl.SelectionExists() != 0;
    for (std::string_view name :
         {"MenuItemCut", "LMDSpdBtnCut", "MenuItemCopy", "LMDSpdBtnCopy", "MenuItemDelete"})
      EnableItem(name, selection);
  }
  if (Serves("ScrapExists")) {
    const bool scrap = m_ctl.ScrapExists() != 0;
    for (std::string_view name : {"MenuItemPaste", "LMDSpdBtnPaste"}) EnableItem(name, scrap);
  }
  if (Serves("WireSelectionExists")) EnableItem("SelectWire1", m_ctl.WireSelectionExists() != 0);
  if (Serves("RecentPartExists")) EnableItem("RepeatPlaceDevice1", m_ctl.RecentPartExists() != 0);
  // Read outside the test because the curve tracer check further down needs it as well.
  const bool partSelection = m_ctl.PartSelectionExists() != 0;
  if (Serves("PartSelectionExists"))
    for (std::string_view name : {"EditPartDisplay1",
                                  "EditPartProperties1",
                                  "EditDeviceProperties1",
                                  "EditSimulationModel1",
                                  "EditDeviceDefects1",
                                  "EditProcesssharedModelAsText1",
                                  "ChooseSectionofPackage1",
                                  "SelectAlternateModel1",
                                  "MatchModelPinsWithSymbolPins1",
                                  "MatchPartPinsWithPackagePins1",
                                  "RotateClockwise1",
                                  "RotateCounterClockwise1",
                                  "Rotate1801",
                                  "FlipHorizontal1",
                                  "FlipVertical1",
                                  "EditSymbol1",
                                  "ScaleSymbolSize1",
                                  "ToggleIEEEGraphicSymbol1",
                                  "NextDeMorganSymbol1",
                                  "SelectAlternateSymbol2"})
      EnableItem(name, partSelection);

  if (Serves("CommandExists")) {
    const QString undo = QString::fromStdString(std::string(m_ctl.GetUndoString()));
    const bool undoable = m_ctl.CommandExists() != 0;
    // An empty caption leaves the action's text as it is; the enabled state is set either way.
    ForEachNamed<QAction>("Undo1", [&](QAction* a) {
      if (!undo.isEmpty()) a->setText(undo);
      a->setEnabled(undoable);
    });
  }
  if (Serves("GetRedoString")) {
    const QString redo = QString::fromStdString(std::string(m_ctl.GetRedoString()));
    // With nothing to redo the control still answers its caption's first word ("Redo ").
    const bool redoable = !redo.trimmed().isEmpty() && redo.trimmed() != "Redo";
    ForEachNamed<QAction>("Redo1", [&](QAction* a) {
      if (!redo.isEmpty()) a->setText(redo);
      a->setEnabled(redoable);
    });
  }

  struct Status {
    std::string_view key, button, item;
  };
  static constexpr Status kStatus[] = {
      {"Grid", "LMDSpdBtnShowGrid", "Grid1"},
      {"Snap", "LMDSpdBtnSnapToGrid", ""},
      {"node", "LMDSpdBtnShowNodeNames", "NodeNames1"},
      {"partname", "LMDSpdBtnShowPartName", ""},
      {"partvalue", "LMDSpdBtnShowPartValue", ""},
      {"perpendicular", "LMDSpdBtnPerpendicularLines", ""},
      {"border", "LMDSpeedButtonShowBorder", "SchematicBorder1"},
      {"titleBox", "LMDSpeedButtonTitlebox", "TitleBox1"},
      {"boundaries", "LMDSpeedButtonBoundaries", "PageBoundaries1"},
  };
  for (const Status& s : kStatus) {
    // Without this method no entry can be read, so the loop ends and the buttons keep their state.
    if (!Serves("GetButtonStatus")) break;
    const bool on = m_ctl.GetButtonStatus(s.key) != 0;
    PressButton(s.button, on);
    // An entry without a menu item changes its button only.
    if (!s.item.empty()) CheckItem(s.item, on);
  }

  struct Tool {
    int cursor;
    std::string_view button;
  };
  static constexpr Tool kTools[] = {
      {0, "LMDSpeedButtonSelectTool"}, {1, "SpeedButtonWireTool"},
      {2, "SpeedButtonText"},          {3, "SpeedButtonMagGlass"},
      {6, "LMDSpeedButtonProbe"},      {8, "LMDSpeedButtonMagGlassNeg"}};
  if (Serves("GiveActiveCursor")) {
    const int cursor = m_ctl.GiveActiveCursor();
    // Sets every listed button, so the tool left behind is released in the same pass. A cursor
    // value not in the table, such as 4, releases them all.
    for (const Tool& t : kTools) PressButton(t.button, t.cursor == cursor);
  }

  CCircuitProject* project = m_document ? m_document->GetProject() : nullptr;
  bool tracer = false;
  // The command needs a selected part of a kind named below. The category is lower-cased and
  // searched for the word, so "Zener Diodes" qualifies through "diode".
  if (partSelection && project && !project->m_selectedPart.empty()) {
    std::string category(m_ctl.GetPartCategory(project->m_selectedPart));
    std::transform(category.begin(), category.end(), category.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* kind : {"resistor", "capacitor", "inductor", "diode", "transistor"})
      if (category.find(kind) != std::string::npos) tracer = true;
  }
  if (Serves("PartSelectionExists") && Serves("GetPartCategory")) EnableItem("CurveTracer", tracer);

  for (std::string_view name : {"LMDSpeedButtonInstruments", "LMDSpeedButtonInstruments2",
                                "LMDSpeedButtonInstruments3", "LMDSpeedButtonInstruments4"})
    ForEachNamed<QToolButton>(name, [](QToolButton* b) { b->setEnabled(true); });
  // Without a project the panel keeps its present visibility.
  if (project)
    ForEachNamed<QWidget>("PanelInstruments",
                          [project](QWidget* w) { w->setVisible(project->m_instrumentsShown); });
}

bool TSchematicForm::FormCloseQuery() {
  CCktDoc* doc = m_document;
  if (!doc) return false;
  CCircuitProject* project = doc->GetProject();
  if (project && project->IsInActiveSession()) {
    // A running simulation is reset first, and the session is then asked again; the close is
    // refused only if it is still running.
    if (TMainForm* main = MainWindowOfApp()) main->ResetClick();
    if (project->IsInActiveSession()) {
      platform::ShowMessage(kCannotCloseWhileRunning, "Alert", platform::Buttons::Ok);
      return false;
    }
  }
  SelectCircuit();
  if (m_ctl.IsModified() == 0) return true;
  const std::string name = CircuitName();
  CString question;
  // Schematics kept in files of their own are asked about here, and this branch always returns.
  // What follows deals with schematics embedded in the project.
  if (!shell::App || !shell::App->m_embedSchematics) {
    question.Format(kSaveSchematicQuestion, name.c_str());
    switch (platform::ShowMessage(question, "Confirm", platform::Buttons::YesNoCancel,
                                  platform::Icon::Question)) {
      case platform::Answer::Yes:
        // The close goes ahead only when the changes reached the file.
        return doc->Save();
      case platform::Answer::No:
        return true;
      default:
        return false;
    }
  }
  bool onlyDocument = false;
  if (project) {
    // Stays true when the project has no graph and no netlist document and no other schematic that
    // is both open and not empty.
    onlyDocument = project->m_graphDocs.Count() == 0 && !project->GetNetlistDocument();
    for (CCktDoc* other : project->m_schematics)
      if (other != doc && other->GetForm() && !other->IsEmpty()) onlyDocument = false;
    SelectCircuit();
  }
  // No question is asked here: the text goes into the document at once and the project is marked.
  if (!project || project->m_closing || onlyDocument) {
    doc->m_embeddedText = m_ctl.GetEdifText();
    if (project) {
      // The control's flag must be read before SetModified clears it below, or the project would
      // not learn of the change.
      if (m_ctl.IsModified() != 0) project->m_modified = true;
      if (doc->m_changedMark) project->m_changed = true;
    }
    m_ctl.SetModified(0);
    return true;
  }
  question.Format(kUpdateProjectQuestion, name.c_str());
  switch (platform::ShowMessage(question, "Confirm", platform::Buttons::YesNoCancel,
                                platform::Icon::Question)) {
    case platform::Answer::Yes:
      SelectCircuit();
      doc->m_embeddedText = m_ctl.GetEdifText();
      // The answer Yes updates both copies of the text in the document and marks the project. The
      // answer No closes too, but leaves texts and marks as they are.
      doc->m_circuitText = doc->m_embeddedText;
      m_ctl.SetModified(0);
      project->m_modified = true;
      return true;
    case platform::Answer::No:
      return true;
    default:
      return false;
  }
}

// True means the key was used. Both the form's own key event and the filter on the control's
// widget come here, so the run keys work with the focus in either place.
bool TSchematicForm::FormKeyDown(int key) {
  TMainForm* main = MainWindowOfApp();
  if (!main) return false;
  switch (key) {
    case Qt::Key_F5:
      main->GoClick();
      return true;
    case Qt::Key_F6:
      main->ButtonStepClick();
      return true;
    case Qt::Key_F7:
      main->PauseClick();
      return true;
    case Qt::Key_F8:
      main->ResetClick();
      return true;
    default:
      return false;
  }
}

void TSchematicForm::keyPressEvent(QKeyEvent* event) {
  if (!FormKeyDown(event->key())) QWidget::keyPressEvent(event);
}

void TSchematicForm::FormMouseMove() {
  // Runs one pending job at most for each move and leaves the rest for later moves or the idle
  // pass.
  if (shell::App) shell::App->m_schematicJobs.RunFirstJob(*this);
}

void TSchematicForm::mouseMoveEvent(QMouseEvent* event) {
  FormMouseMove();
  QWidget::mouseMoveEvent(event);
}

void TSchematicForm::ControlEnter() {
  setWindowTitle(QString());
  if (shell::App) shell::App->RestoreEditShortcuts();
}

void TSchematicForm::ControlExit() { setWindowTitle(QString()); }

bool TSchematicForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ControlWidget()) {
    // Focus changes are only observed and still reach the control. A key press is held back when
    // FormKeyDown has used it, so the control does not act on it as well.
    if (event->type() == QEvent::FocusIn) ControlEnter();
    if (event->type() == QEvent::FocusOut) ControlExit();
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event)->key()))
      return true;
  }
  return QWidget::eventFilter(watched, event);
}

// A missing parameter and a text that cannot be parsed both give 0, so the result alone does not
// tell them from a true zero. The parsed value is owned here and freed on return.
double TSchematicForm::GetParamValueAsNumber(std::string_view part, std::string_view param) {
  const CString text = m_ctl.GetParamValue(part, param);
  if (text.empty()) return 0.0;
  std::unique_ptr<CValue> value(ValueFromParseText(text));
  return value ? value->GetDouble() : 0.0;
}

std::string TSchematicForm::GetParamValueText(std::string_view part, std::string_view param) {
  const CString text = m_ctl.GetParamValue(part, param);
  if (text.empty()) return {};
  std::unique_ptr<CValue> value(ValueFromParseText(text));
  // The text is copied into a new string before the parsed value that holds it is freed.
  return value ? std::string(value->GetGivenText()) : std::string();
}

void TSchematicForm::SetParamValue(std::string_view part, std::string_view param,
                                   std::string_view value, bool showNewValue) {
  // The control takes the flag as a number, 1 to show the new value and 0 not to.
  m_ctl.SetParamValue(part, param, value, showNewValue ? 1 : 0);
}

void SendBehaviorTextToForm(SchematicForm* form, std::string_view text) {
  // A null form is accepted and ignored, so callers need not check for an open schematic.
  if (form) SendBehaviorTextToControl(form->m_ctl, text);
}

}  // namespace zantrax
