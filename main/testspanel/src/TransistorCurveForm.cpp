// The curve tracer: its tests, the test project in its own tabbed window, the parameter grid
// and the runs.
#include "zantrax/testspanel/TransistorCurveForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "PanelSupport.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ParamSub.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/behaviors/behavior.h"
#include "zantrax/instrument_views/VisOptionControls.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/partsdb/CategoryPaths.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/testspanel/CurveTracerHost.h"
#include "zantrax/testspanel/CurveTracerTests.h"
#include "zantrax/testspanel/TestsFormNew.h"
#include "zantrax/testspanel/TransistorTestSetup.h"

namespace zantrax {

using testspanel::Q;

namespace {

// Runs a modal curve tracer that tries a device's parameters in a separate test project. Showing
// the dialog lists the category's tests, opens the first one in its own tabbed window and fills
// the grid from the behavior. ShowParameters and StoreParameters move values between behavior and
// grid, both through ParameterRows, whose order ties a grid row to its value. A run stores the
// grid, sends the model to the test's schematic control and starts the enabled simulations. The
// test project is closed on hiding and on changing tests, so code that needs it checks for null
// first.
constexpr std::int32_t kVectorFlag = 0x8000;

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit field would
  // press one of them.
  button->setAutoDefault(false);
  return button;
}

bool Exists(const std::string& path) {
  // With an error code the check does not throw; a path that cannot be examined counts as absent,
  // and so does a folder.
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

CCircuitWorkspace* Workspace() {
  AppServices* app = App();
  return app ? app->GetWorkspace() : nullptr;
}

// The control of the project's first schematic form; null without one.
SchematicControl* ControlOf(CCircuitProject* project) {
  SchematicForm* form = project ? project->GetSchematicForm(0) : nullptr;
  // The control lives inside the form, so the pointer is good only as long as the form.
  return form && form->m_ctl ? &form->m_ctl : nullptr;
}

std::string ValueText(const std::vector<std::unique_ptr<CValue>>& values, int position) {
  // An out-of-range position, an empty slot and a value not marked as given all read as empty
  // text, which leaves the grid cell blank.
  if (position < 0 || position >= static_cast<int>(values.size()) || !values[position]) return {};
  const CValue& value = *values[position];
  return value.m_given ? std::string(value.m_text) : std::string();
}

}  // namespace

// Turns backslashes into forward slashes and tries the path alone, then below the test folder with
// a slash, then joined directly. For "a\b.cpr" and "T:\lib" these are "a/b.cpr", "T:/lib/a/b.cpr"
// and "T:/liba/b.cpr"; the last form suits a folder that already ends in a slash. The result is
// empty if none is a regular file.
std::string FindTestFile(const std::string& pathname, const std::string& testDir) {
  std::string path = pathname;
  for (char& c : path)
    if (c == '\\') c = '/';
  std::string dir = testDir;
  for (char& c : dir)
    if (c == '\\') c = '/';
  for (const std::string& tried : {path, dir + "/" + path, dir + path})
    if (Exists(tried)) return tried;
  return {};
}

// Looks for the dot only after the last slash, so a dot in a folder name does not count:
// "x.y/Test.CPR" gives "cpr" and "x.y/Test" gives an empty string.
std::string TestFileExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : platform::AsciiLower(name.substr(dot + 1));
}

// Builds the fixed layout of test bar, schematic area and parameter panel, and connects the
// controls. No test is read here; that waits for the first show.
TFormTransistorCurve::TFormTransistorCurve(QWidget* owner) : QDialog(owner) {
  setObjectName("FormTransistorCurve");
  setWindowTitle("Curve Tracer");
  Panel2 = new QWidget(this);
  Panel2->setObjectName("Panel2");
  EditPartName = new QLineEdit(Panel2);
  EditPartName->setObjectName("EditPartName");
  EditPartName->setReadOnly(true);
  ComboBoxTests = new QComboBox(Panel2);
  ComboBoxTests->setObjectName("ComboBoxTests");
  LMDSpeedButtonPlot = Button(Panel2, "LMDSpeedButtonPlot", "Run Test");
  LMDSpeedButtonTestSetup = Button(Panel2, "LMDSpeedButtonTestSetup", "Setup Test");
  auto* top = new QHBoxLayout(Panel2);
  top->addWidget(new QLabel("Part", Panel2));
  top->addWidget(EditPartName);
  top->addWidget(new QLabel("Test", Panel2));
  top->addWidget(ComboBoxTests, 1);
  top->addWidget(LMDSpeedButtonPlot);
  top->addWidget(LMDSpeedButtonTestSetup);

  PanelSchemGraph = new QWidget(this);
  PanelSchemGraph->setObjectName("PanelSchemGraph");
  auto* client = new QVBoxLayout(PanelSchemGraph);
  client->setContentsMargins(0, 0, 0, 0);

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  StringGridParams = new QTableWidget(0, 5, Panel1);
  StringGridParams->setObjectName("StringGridParams");
  StringGridParams->setHorizontalHeaderLabels({"Parameter", "Description", "Status", "Default", "New Value"});
  StringGridParams->verticalHeader()->setVisible(false);
  StringGridParams->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  StringGridParams->setEditTriggers(QAbstractItemView::AllEditTriggers);
  RichEditSubcircuit = new QTextEdit(Panel1);
  RichEditSubcircuit->setObjectName("RichEditSubcircuit");
  RichEditSubcircuit->setLineWrapMode(QTextEdit::NoWrap);
  RichEditSubcircuit->setAcceptRichText(false);
  RichEditSubcircuit->hide();
  LMDRadioGroupModelView = std::make_unique<VisRadioGroup>(
      Panel1, "LMDRadioGroupModelView", "", std::initializer_list<const char*>{"Parameters", "Subcircuit Text"},
      0, 0, 220, 2);
  LMDRadioGroupModelView->SetItemIndex(0);
  // Placed by the column's layout: room for its two items side by side.
  LMDRadioGroupModelView->Box()->setMinimumSize(testspanel::Scaled(220), testspanel::Scaled(44));
  LMDButtonSetupGraph = Button(Panel1, "LMDButtonSetupGraph", "Setup &Graph...");
  // Hidden and disabled from the start, though its click is connected below.
  LMDButtonSetupGraph->hide();
  LMDButtonSetupGraph->setEnabled(false);
  LMDButtonAccept = Button(Panel1, "LMDButtonAccept", "Accept &Device");
  LMDButtonCancel = Button(Panel1, "LMDButtonCancel", "&Cancel");
  auto* side = new QVBoxLayout;
  side->addWidget(LMDRadioGroupModelView->Box());
  side->addWidget(LMDButtonSetupGraph);
  side->addStretch();
  side->addWidget(LMDButtonAccept);
  side->addWidget(LMDButtonCancel);
  auto* bottom = new QHBoxLayout(Panel1);
  bottom->addWidget(StringGridParams, 1);
  bottom->addWidget(RichEditSubcircuit, 1);
  bottom->addLayout(side);

  auto* column = new QVBoxLayout(this);
  column->addWidget(Panel2);
  // The only stretch in the column, so the schematic area takes the extra height when the dialog
  // grows.
  column->addWidget(PanelSchemGraph, 1);
  column->addWidget(Panel1);
  resize(testspanel::Scaled(760), testspanel::Scaled(620));

  connect(LMDSpeedButtonPlot, &QPushButton::clicked, this, [this] { LMDSpeedButtonPlotClick(); });
  connect(LMDSpeedButtonTestSetup, &QPushButton::clicked, this, [this] { LMDSpeedButtonTestSetupClick(); });
  connect(LMDButtonSetupGraph, &QPushButton::clicked, this, [this] { LMDButtonSetupGraphClick(); });
  connect(LMDButtonAccept, &QPushButton::clicked, this, [this] { LMDButtonAcceptClick(); });
  connect(LMDButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(LMDRadioGroupModelView->Buttons(), &QButtonGroup::idClicked, this,
          [this](int) { LMDRadioGroupModelViewChange(); });
  // activated is sent for a user's choice, not for setCurrentIndex, so filling the list does not
  // open a test.
  connect(ComboBoxTests, &QComboBox::activated, this, [this](int) { ComboBoxTestsChange(); });
}

// Closes the test before the earlier project becomes active again. After a normal hide the project
// and mark are already gone, and these calls find little left to do.
TFormTransistorCurve::~TFormTransistorCurve() {
  CloseTestProject();
  SetMark(false);
  if (CCircuitWorkspace* workspace = Workspace();
      workspace && m_savedProject && workspace->HasProject(m_savedProject))
    workspace->SetActiveProject(m_savedProject, false);
  // The dialog holds one reference on the behavior. The primitive, subcircuit and macro pointers
  // are aliases of it and are not released.
  if (m_behavior) m_behavior->Release();
  m_behavior = nullptr;
}

void TFormTransistorCurve::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // FormShow sets m_shown and FormHide clears it, so a repeated show event does not reload the
  // tests.
  if (!m_shown) FormShow();
}

void TFormTransistorCurve::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (m_shown) FormHide();
}

void TFormTransistorCurve::SetMark(bool on) {
  // The host hears only of changes, so hiding followed by destruction clears the mark once.
  if (m_marked == on) return;
  m_marked = on;
  if (CurveTracerHost::Get().setMark) CurveTracerHost::Get().setMark(on);
}

// Fills the test list and opens the first test. The combo box and the three vectors are filled in
// step, so one index serves them all.
void TFormTransistorCurve::FormShow() {
  m_shown = true;
  SetMark(true);
  // While this is set, ComboBoxTestsChange ignores the list being rebuilt.
  m_loadingTests = true;
  ComboBoxTests->clear();
  m_testNames.clear();
  m_testPathnames.clear();
  m_testDuts.clear();
  m_categoryPath = CString(platform::AsciiLower(std::string(CategoryPathFromID(m_categoryId))));
  for (const CurveTracerTest& test : testspanel::FindTestsForCategory(m_categoryId)) {
    ComboBoxTests->addItem(Q(test.name));
    m_testNames.push_back(test.name);
    m_testPathnames.push_back(test.pathname);
    m_testDuts.push_back(test.dut);
  }
  // Adding to an empty combo box selects its first item; this clears that, so no name is shown
  // even though the first test is opened below.
  ComboBoxTests->setCurrentIndex(-1);
  m_loadingTests = false;
  m_testPath = m_testPathnames.empty() ? std::string() : m_testPathnames.front();
  m_dutName = m_testDuts.empty() ? std::string() : m_testDuts.front();
  // If opening fails, the grid is not filled and there is no test project to run.
  if (OpenTest()) {
    StringGridParams->setEnabled(m_editable);
    RichEditSubcircuit->setReadOnly(!m_editable);
    ShowParameters();
  }
  if (m_createPart) LMDButtonAccept->setText("Create Part");
}

// Reads the chosen test file and sets up a project for it. True means that the file was found and
// not empty; the outcome of the parse is not part of the result.
bool TFormTransistorCurve::OpenTest() {
  if (m_testPath.empty()) {
    platform::ShowMessage(kNoCurveTracerTests, "Alert");
    return false;
  }
  const std::string testDir = CurveTracerHost::Get().testDir ? CurveTracerHost::Get().testDir() : std::string();
  const std::string path = FindTestFile(m_testPath, testDir);
  std::string text;
  if (!path.empty()) {
    // Binary mode keeps the bytes as stored, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  // A file that is missing, unreadable or empty gives the same message, and the project already
  // open is left alone.
  if (path.empty() || text.empty()) {
    platform::ShowMessage(kCantOpenTestFile, "Alert");
    return false;
  }
  CCircuitWorkspace* workspace = Workspace();
  // Saved only once. On a later call the active project would be a test project, and the
  // destructor could not return to the user's own.
  if (!m_savedProject && workspace) m_savedProject = workspace->GetActiveProject();
  // Also drops the old tabbed window, so the block below makes a new one for this test.
  CloseTestProject();
  CurveTracerHost& host = CurveTracerHost::Get();
  if (!m_tabsForm && host.makeTabbedWindow) {
    m_tabsForm = host.makeTabbedWindow(PanelSchemGraph);
    if (m_tabsForm) {
      m_tabsForm->setWindowTitle("Test");
      PanelSchemGraph->layout()->addWidget(m_tabsForm);
      // Shown before the test's schematics open in it: a schematic form shown later would set
      // its control up afresh over the circuit read into it.
      m_tabsForm->show();
    }
  }
  m_testProject = new CCircuitProject;
  // The host learns of the project before anything is loaded into it.
  if (host.setProject) host.setProject(m_testProject);
  // FindTestFile leaves only forward slashes: "T:/lib/a.cpr" splits into "a.cpr" and "T:/lib/".
  // Without a slash, npos + 1 wraps to 0, so the whole path is the name and the directory is
  // empty.
  const std::size_t slash = path.rfind('/');
  const std::string fileName = path.substr(slash + 1);
  m_testProject->SetPathName(path);
  m_testProject->SetFileName(fileName);
  m_testProject->SetTitle(fileName);
  m_testProject->m_directory = path.substr(0, slash + 1);
  const std::string extension = TestFileExtension(path);
  if (extension == "cpr") {
    // Parsing starts at the first parenthesis, so any text before it is skipped. Without one the
    // parser gets an empty view.
    const std::size_t paren = text.find('(');
    (void)LoadProjectText(paren == std::string::npos ? std::string_view() : std::string_view(text).substr(paren),
                          m_testProject);
  } else if (extension == "scm") {
    platform::ShowMessage(kTestMustBeProject, "error");
    // The project joins the workspace before the schematic is opened into it; the HasProject test
    // further down then prevents a second entry.
    if (workspace && !workspace->HasProject(m_testProject)) workspace->AddProject(m_testProject, true);
    if (AppServices* app = App()) app->OpenSchematicFile(m_testProject, path, m_testProject->m_directory, {}, {}, false);
  }
  if (workspace) {
    if (!workspace->HasProject(m_testProject)) workspace->AddProject(m_testProject, true);
    workspace->SetActiveProject(m_testProject, false);
  }
  return true;
}

void TFormTransistorCurve::CloseTestProject() {
  CCircuitProject* project = m_testProject;
  // Cleared before the close, so anything that runs during it finds no test project. A second call
  // then has no project to close.
  m_testProject = nullptr;
  CurveTracerHost& host = CurveTracerHost::Get();
  if (host.setProject) host.setProject(nullptr);
  if (project) {
    if (AppServices* app = App())
      app->CloseProject(project, nullptr);
    else
      DeleteElement(project);
  }
  // The next test opens in a window of its own.
  if (QWidget* window = m_tabsForm.data()) {
    // The member is cleared first, and the window is then hidden and handed to the host, which
    // decides what becomes of it.
    m_tabsForm = nullptr;
    window->hide();
    if (host.dropTabbedWindow) host.dropTabbedWindow(window);
  }
}

void TFormTransistorCurve::FormHide() {
  m_shown = false;
  CloseTestProject();
  SetMark(false);
}

// Lists the editable parameters of the behavior that ShowParameters classified, so it has to run
// after that. Each row points to a value vector and a position inside it, and is valid only while
// the behavior lives. A macro gives no rows.
std::vector<TFormTransistorCurve::ParameterRow> TFormTransistorCurve::ParameterRows() const {
  std::vector<ParameterRow> rows;
  if (auto* sub = dynamic_cast<CParamSubBehavior*>(m_paramSubBehavior)) {
    const std::vector<const CParmDefn*> definitions = sub->Definitions();
    for (std::size_t k = 0; k < definitions.size(); ++k) {
      const CParmDefn& d = *definitions[k];
      // Outputs get no row, but k still counts them, because it indexes the values by definition.
      if (!d.m_isInput) continue;
      rows.push_back({std::string(d.m_name), std::string(d.m_description),
                      d.m_isRequired ? "Required" : "Optional", std::string(d.m_defValue),
                      &sub->m_values, static_cast<int>(k), d.m_type & 0xFF});
    }
    return rows;
  }
  if (!m_primitiveBehavior) return rows;
  CPrimitiveModel* model = m_primitiveBehavior->GetProcessModel();
  if (model && model->GetModelInfo()) {
    const CParmDefnList& list = model->GetModelInfo()->m_paramList;
    int position = -1;
    for (int i = 0; i < list.Count(); ++i) {
      const CParmDefn* d = list.Get(i);
      if (!d || !IsSettableDefinition(*d)) continue;
      // Counted before the tests below, because the values follow the settable definitions whether
      // or not they are shown. With A settable, B not, C a settable vector and D settable, C takes
      // position 1 without a row and D gets position 2.
      ++position;
      // The vector flag lies above the low byte, which is the part kept as the row's value type.
      if (!d->m_isInput || (d->m_type & kVectorFlag)) continue;
      // A definition with no slot in the values gets no row, so nothing is added to a process
      // model.
      if (position >= static_cast<int>(model->m_values.size())) continue;
      rows.push_back({std::string(d->m_name), std::string(d->m_description),
                      d->m_isRequired ? "Required" : "Optional", std::string(d->m_defValue),
                      &model->m_values, position, d->m_type & 0xFF});
    }
    return rows;
  }
  // A process model without model info has nothing to list; the device descriptor serves only
  // behaviors that have no process model.
  if (model) return rows;
  const auto* primitive = dynamic_cast<const CPrimitiveBehavior*>(m_primitiveBehavior);
  const common::DeviceRecord* device = primitive ? primitive->m_deviceDescriptor : nullptr;
  if (!device) return rows;
  // The behaviour's own conversions, so that a row and the value it edits are the ones the
  // behaviour writes.
  for (int i = 0; i < static_cast<int>(device->params.size()); ++i) {
    const common::DeviceParam& p = device->params[static_cast<std::size_t>(i)];
    if (!p.IsSettable() || (p.flags & common::kParamVector)) continue;
    const int k = primitive->ValueIndexOfPosition(i);
    // The two conversions must agree in both directions. If two table positions lead to the same
    // value, only the one the value maps back to gets a row, so a value is not edited twice.
    if (k < 0 || primitive->TablePositionOfValue(k) != i ||
        k >= static_cast<int>(primitive->m_values.size()))
      continue;
    // The status stays empty, as nothing is read here that says whether the parameter is required.
    rows.push_back({std::string(p.keyword), std::string(p.description), {}, std::string(p.defaultText),
                    &m_primitiveBehavior->m_values, k, static_cast<int>(p.ValueType())});
  }
  return rows;
}

void TFormTransistorCurve::ShowParameters() {
  // At most one of these is set below, and ParameterRows and StoreParameters use them to pick
  // where values and text belong.
  m_primitiveBehavior = m_paramSubBehavior = m_macroBehavior = nullptr;
  StringGridParams->setRowCount(0);
  if (!m_behavior) return;
  if (m_behavior->IsParamSub()) {
    m_paramSubBehavior = m_behavior;
    LMDRadioGroupModelView->SetItemIndex(0);
    LMDRadioGroupModelView->Box()->setEnabled(true);
    RichEditSubcircuit->hide();
    auto* sub = dynamic_cast<CParamSubBehavior*>(m_behavior);
    // Loaded even though the editor is hidden, because StoreParameters writes this text back
    // whether or not it was ever shown.
    RichEditSubcircuit->setPlainText(sub && sub->m_definition ? Q(sub->m_definition->m_modelText) : QString());
  } else if (m_behavior->IsPrimitive()) {
    m_primitiveBehavior = m_behavior;
    LMDRadioGroupModelView->SetItemIndex(0);
    LMDRadioGroupModelView->Box()->setEnabled(false);
    RichEditSubcircuit->hide();
  } else if (m_behavior->IsMacro()) {
    // A macro is edited as text only: the grid stays empty and hidden, and the view choice is
    // locked on the text.
    m_macroBehavior = m_behavior;
    LMDRadioGroupModelView->SetItemIndex(1);
    LMDRadioGroupModelView->Box()->setEnabled(false);
    RichEditSubcircuit->setPlainText(Q(std::string(m_behavior->GetSubcktText(false))));
    RichEditSubcircuit->show();
    StringGridParams->hide();
    StringGridParams->setEnabled(false);
    return;
  }
  // The grid may still be hidden from a macro shown earlier.
  StringGridParams->show();
  for (const ParameterRow& row : ParameterRows()) {
    const int at = StringGridParams->rowCount();
    StringGridParams->insertRow(at);
    const std::string texts[4] = {row.name, row.description, row.status, row.defaultText};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(Q(texts[c]));
      // Only the last column, the new value, can be edited.
      item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      StringGridParams->setItem(at, c, item);
    }
    StringGridParams->setItem(at, 4, new QTableWidgetItem(Q(ValueText(*row.values, row.position))));
  }
}

// Writes the grid and the text editor back into the behavior. The rows are listed again in the
// order ShowParameters used, so grid row r belongs to rows[r].
void TFormTransistorCurve::StoreParameters() {
  if (!m_behavior) return;
  const std::vector<ParameterRow> rows = ParameterRows();
  for (std::size_t r = 0; r < rows.size() && static_cast<int>(r) < StringGridParams->rowCount(); ++r) {
    const ParameterRow& row = rows[r];
    auto& values = *row.values;
    // A subcircuit may have fewer values than definitions. Position 4 in a vector of 2 grows it to
    // 5, and the loop below fills the empty slots up to that position.
    if (static_cast<int>(values.size()) <= row.position) values.resize(row.position + 1);
    for (int k = 0; k <= row.position; ++k)
      if (!values[k]) {
        values[k] = std::make_unique<CValue>();
        values[k]->m_paramIndex = k;
        // Only the row's own value gets a type here; the filled slots before it get just their
        // index.
        if (k == row.position) values[k]->m_type = row.type;
      }
    CValue& value = *values[row.position];
    const QTableWidgetItem* cell = StringGridParams->item(static_cast<int>(r), 4);
    const std::string text = cell ? cell->text().toStdString() : std::string();
    if (text == "x" || text == "X") {
      // An "x" withdraws the value but keeps its old text.
      value.m_given = false;
    } else if (text.empty()) {
      // An empty cell also withdraws the value and leaves "x" as its text. ValueText returns text
      // only for given values, so the cell is blank again when next shown.
      value.m_given = false;
      value.m_text = "x";
    } else {
      value.SetText(text);
    }
  }
  if (auto* sub = dynamic_cast<CParamSubBehavior*>(m_paramSubBehavior); sub && sub->m_definition)
    sub->m_definition->m_modelText = RichEditSubcircuit->toPlainText().toStdString();
  // The editor's text is the macro's only source, since a macro has no rows.
  if (m_macroBehavior) m_macroBehavior->SetText(RichEditSubcircuit->toPlainText().toStdString());
}

// Runs the test with the device as edited. Grid values are stored first, then the model goes to
// the control, and only then is it selected under the name the test gives its device.
void TFormTransistorCurve::LMDSpeedButtonPlotClick() {
  SchematicControl* ctl = ControlOf(m_testProject);
  if (!ctl || !m_behavior) return;
  StoreParameters();
  // The control works on the circuit selected last, which may be another window's.
  if (CCktDoc* doc = m_testProject->GetSchematicForm(0)->m_document) doc->SelectCircuit();
  // A process model, where there is one, is sent in place of the behavior; the behavior's written
  // text follows in both cases.
  if (CPrimitiveModel* model = m_behavior->GetProcessModel())
    model->SendToControl(*ctl);
  else
    m_behavior->SendToControl(*ctl);
  SendBehaviorTextToControl(*ctl, std::string(m_behavior->WriteText()));
  ctl->SelectModelFromZDF(m_dutName, "");
  auto* simIF = dynamic_cast<CSimIF*>(m_testProject->GetProjectSimIF());
  if (!simIF) return;
  simIF->m_curveTracerRun = true;
  CurveTracerHost& host = CurveTracerHost::Get();
  // The host's graph placement is switched off for this run only and put back afterwards.
  const bool below = host.graphsBelowSchematics ? host.graphsBelowSchematics() : false;
  if (host.setGraphsBelowSchematics) host.setGraphsBelowSchematics(false);
  simIF->RunEnabledSimulations();
  if (host.setGraphsBelowSchematics) host.setGraphsBelowSchematics(below);
  // The project and its interface are looked up again, because the pointers from before the run
  // may no longer hold after it.
  if (m_testProject)
    if (auto* again = dynamic_cast<CSimIF*>(m_testProject->GetProjectSimIF())) again->m_curveTracerRun = false;
}

void TFormTransistorCurve::LMDSpeedButtonTestSetupClick() {
  if (!ControlOf(m_testProject)) return;
  CurveTracerHost& host = CurveTracerHost::Get();
  // A temporary panel stands in as the host's tests panel while it is open. The previous one is
  // put back before the deletion, so the host is not left with a dangling pointer.
  auto* panel = new TTestsFormNew;
  TestsPanelForm* previous = host.swapTestsPanel ? host.swapTestsPanel(panel) : nullptr;
  (void)panel->ShowModal(*m_testProject, this);
  if (host.swapTestsPanel) host.swapTestsPanel(previous);
  delete panel;
}

void TFormTransistorCurve::LMDButtonSetupGraphClick() {
  if (!m_testProject) return;
  TFormTransistorTestSetup setup(this);
  // Width 6 pads with blanks, so 1.5 shows as " 1.500"; the texts are trimmed when read back.
  setup.EditStartIb->setText(QString::asprintf("%6.3f", m_ibStart));
  setup.EditEndIb->setText(QString::asprintf("%6.3f", m_ibStop));
  setup.EditStepsIb->setText(QString::asprintf("%i", m_ibSteps));
  setup.EditStartVc->setText(QString::asprintf("%6.3f", m_vcStart));
  setup.EditEndVc->setText(QString::asprintf("%6.3f", m_vcStop));
  setup.EditStepsVc->setText(QString::asprintf("%i", m_vcSteps));
  if (setup.exec() != QDialog::Accepted) return;
  // Qt's conversions give 0 for text that is not a number, so such an entry is stored as 0.
  m_ibStart = setup.EditStartIb->text().trimmed().toDouble();
  m_ibStop = setup.EditEndIb->text().trimmed().toDouble();
  m_ibSteps = setup.EditStepsIb->text().trimmed().toInt();
  m_vcStart = setup.EditStartVc->text().trimmed().toDouble();
  m_vcStop = setup.EditEndVc->text().trimmed().toDouble();
  m_vcSteps = setup.EditStepsVc->text().trimmed().toInt();
}

void TFormTransistorCurve::LMDButtonAcceptClick() {
  if (m_testProject) {
    if (m_createPart) m_partCreated = true;
    // Must come before accept, which hides the dialog and so closes the test project through
    // FormHide. Without an open test the dialog is accepted with nothing written.
    StoreParameters();
  }
  accept();
}

void TFormTransistorCurve::LMDRadioGroupModelViewChange() {
  // Only the text's visibility changes; the grid stays, and the two share the row when the text is
  // shown.
  RichEditSubcircuit->setVisible(LMDRadioGroupModelView->ItemIndex() == 1);
}

void TFormTransistorCurve::ComboBoxTestsChange() {
  if (m_loadingTests) return;
  const int chosen = ComboBoxTests->currentIndex();
  // No selection, or an index past the list of tests, leaves the current test open.
  if (chosen < 0 || chosen >= static_cast<int>(m_testPathnames.size())) return;
  CloseTestProject();
  m_testPath = m_testPathnames[chosen];
  m_dutName = m_testDuts[chosen];
  // The behavior stays the same from test to test, and the grid is filled from it again once the
  // new test is open.
  if (OpenTest()) ShowParameters();
}

}  // namespace zantrax
