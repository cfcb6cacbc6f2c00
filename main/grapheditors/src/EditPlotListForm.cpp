/*
 * Builds and edits the list of plots drawn from a simulation result. m_plots is the real list and
 * holds one reference per entry; both list boxes are only views that RefreshLists rebuilds from
 * the result tree and m_plots. List lines carry nothing but text, so the handlers find their
 * signal again by title, without regard to case. Removing a plot hides it and leaves its entry in
 * place, which keeps the ids equal to the positions and lets a later Add show it again.
 * RefreshLists must have run before Add or Remove, since it sets m_rootResult.
 */
#include "zantrax/grapheditors/EditPlotListForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/Help.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/grapheditors/EditSignalPlotForm.h"
#include "zantrax/graphs/ComplexViewNames.h"
#include "zantrax/parser/parser.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

// The position is both the radio button's id and the choice handed to FunctionViewWords and
// ShortViewWords, so reordering the captions changes what they select.
const std::array<const char*, 6> TFormEditPlotList::kComplexChoices = {
    "Db / Phase (Degrees)",        "Db / Phase (Radians)", "Magnitude / Phase (Degrees)",
    "Magnitude / Phase (Radians)", "Real / Imaginary",     "Complex Vector"};

namespace {

constexpr int kComplexVector = static_cast<int>(zantrax::ComplexChoice::kComplexVector);

// The analysis kinds whose results are tables of values: their complex signals are offered
// under function-style view names.
bool IsTableKind(int kind) {
  switch (kind) {
    case ResultType::kNetworkAnalysis:
    case ResultType::kPoleZero:
    case ResultType::kTransferFunction:
    case ResultType::kSensitivity:
    case ResultType::kIntegratedNoise:
    case ResultType::kACSensitivity:
      return true;
    default:
      return false;
  }
}

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

bool IsDeep(const TQVSignal& s) { return s.text.find(':') != std::string::npos; }

// Expression text with "[" after its first character, or a run index of its own.
bool IsFamilyMember(const TQVSignal& s) { return HoldsRunSuffix(s.text) || s.runIndices[0] >= 0; }

bool IsShown(const TQVSignal& s) { return s.display && !s.deleted; }

bool HasValues(TQVSignal& s) { return s.GetData() && s.GetLength() > 0; }

// Gives null as soon as a step is absent: no result, no document or no digital document.
CDigitalSimResDoc* DigitalDocOf(const CSimulationResult* result) {
  CSimResParent* doc = result ? result->GetDoc() : nullptr;
  return doc && doc->m_digitalDoc ? doc->m_digitalDoc->AsDigitalSimResDoc() : nullptr;
}

// The result of the run tree's root results document, else the result itself.
CSimulationResult* RootResultOf(CSimulationResult* result) {
  CSimResParent* doc = result ? result->GetDoc() : nullptr;
  CSimResParent* root = doc ? doc->GetRoot() : nullptr;
  CSimulationResult* top = root ? root->GetSimResult() : nullptr;
  return top ? top : result;
}

// The name of the result set a signal came from.
CString ResultNameOf(const TQVSignal& s) {
  // A digital signal skips the lookup of its result and answers with its stored result name, as
  // does an analog one without a result.
  if (!s.IsDigital())
    if (CSimulationResult* r = s.GetResult()) return r->GetName();
  return s.resultName;
}

// Drops a leading "* " of two characters: "* v(out)" becomes "v(out)", while "*v(out)" stays as it
// is.
CString StripMark(const CString& row) {
  return row.starts_with("* ") ? CString(row.substr(2)) : row;
}

// A source name, kept in alphabetical order without regard to case.
class SourceItem final : public QListWidgetItem {
 public:
  using QListWidgetItem::QListWidgetItem;
  bool operator<(const QListWidgetItem& other) const override {
    return text().compare(other.text(), Qt::CaseInsensitive) < 0;
  }
};

ColorRef BackgroundColor() {
  CResultApp* app = ResultsContext::Get().app;
  return app ? app->GetBackgroundColor() : Rgb(255, 255, 255);
}

}  // namespace

TFormEditPlotList::TFormEditPlotList(QWidget* owner) : QDialog(owner) {
  setObjectName("FormEditPlotList");
  setWindowTitle("Edit Plot List");
  // The customised hints leave a title bar without a close button, so the form is normally left
  // through OK or Cancel.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* column = new QVBoxLayout(this);

  auto* names = new QFormLayout;
  LMDEditTestName = new QLineEdit(this);
  LMDEditTestName->setObjectName("LMDEditTestName");
  LMDEditTestName->setReadOnly(true);
  names->addRow("Test", LMDEditTestName);
  LMDEditGraphName = new QLineEdit(this);
  LMDEditGraphName->setObjectName("LMDEditGraphName");
  LMDEditGraphName->hide();
  LMDEditGraphName->setEnabled(false);
  column->addLayout(names);
  column->addWidget(LMDEditGraphName);

  auto* options = new QHBoxLayout;
  LMDRadioGroupComplexChoice = new QGroupBox("Complex Signal Settings", this);
  LMDRadioGroupComplexChoice->setObjectName("LMDRadioGroupComplexChoice");
  auto* choices = new QGridLayout(LMDRadioGroupComplexChoice);
  m_complexButtons = new QButtonGroup(this);
  for (int i = 0; i < static_cast<int>(kComplexChoices.size()); ++i) {
    auto* button = new QRadioButton(kComplexChoices[static_cast<std::size_t>(i)],
                                    LMDRadioGroupComplexChoice);
    m_complexButtons->addButton(button, i);
    // Two columns filled row by row: choice 3 goes to row 1, column 1.
    choices->addWidget(button, i / 2, i % 2);
  }
  // Must come before idToggled is connected below: the handler refills the list boxes, which do
  // not exist yet at this point.
  SetComplexChoice(0);
  options->addWidget(LMDRadioGroupComplexChoice, 1);
  auto* checks = new QVBoxLayout;
  LMDCheckBoxUseDeep = new QCheckBox("Include Deep Signals", this);
  LMDCheckBoxUseDeep->setObjectName("LMDCheckBoxUseDeep");
  LMDCheckBoxGroup = new QCheckBox("Group Signal Families", this);
  LMDCheckBoxGroup->setObjectName("LMDCheckBoxGroup");
  LMDCheckBoxGroup->setEnabled(false);
  checks->addWidget(LMDCheckBoxUseDeep);
  checks->addWidget(LMDCheckBoxGroup);
  checks->addStretch(1);
  options->addLayout(checks);
  column->addLayout(options);

  auto* lists = new QGridLayout;
  lists->addWidget(new QLabel("Signal Sources", this), 0, 0);
  lists->addWidget(new QLabel("Plots", this), 0, 2);
  ListBoxSource = new QListWidget(this);
  ListBoxSource->setObjectName("ListBoxSource");
  ListBoxSource->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The list keeps itself sorted by SourceItem's comparison, so a row number says nothing about a
  // signal's place in the result.
  ListBoxSource->setSortingEnabled(true);
  ListBoxPlots = new QListWidget(this);
  ListBoxPlots->setObjectName("ListBoxPlots");
  ListBoxPlots->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lists->addWidget(ListBoxSource, 1, 0);
  lists->addWidget(ListBoxPlots, 1, 2);
  auto* moves = new QVBoxLayout;
  moves->addStretch(1);
  LMDButtonAdd = new QPushButton("Add -->", this);
  LMDButtonAdd->setObjectName("LMDButtonAdd");
  LMDButtonRemove = new QPushButton("<-- Remove", this);
  LMDButtonRemove->setObjectName("LMDButtonRemove");
  moves->addWidget(LMDButtonAdd);
  moves->addWidget(LMDButtonRemove);
  moves->addStretch(1);
  lists->addLayout(moves, 1, 1);
  lists->setColumnStretch(0, 1);
  lists->setColumnStretch(2, 1);
  column->addLayout(lists, 1);

  auto* custom = new QHBoxLayout;
  LMDButtonAddCustom = new QPushButton("Add Custom Plot...", this);
  LMDButtonAddCustom->setObjectName("LMDButtonAddCustom");
  btnEditExpression = new QPushButton("Edit Custom Plot...", this);
  btnEditExpression->setObjectName("btnEditExpression");
  LMDButton1 = new QPushButton("Move To Right Axis", this);
  LMDButton1->setObjectName("LMDButton1");
  LMDButton2 = new QPushButton("Send To Digital Graph", this);
  LMDButton2->setObjectName("LMDButton2");
  custom->addWidget(LMDButtonAddCustom);
  custom->addWidget(btnEditExpression);
  // These two buttons stay hidden and disabled, yet are still created, placed in the layout and
  // connected.
  for (QPushButton* unused : {LMDButton1, LMDButton2}) {
    unused->hide();
    unused->setEnabled(false);
    custom->addWidget(unused);
  }
  custom->addStretch(1);
  column->addLayout(custom);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  LMDButtonOK = new QPushButton("OK", this);
  LMDButtonOK->setObjectName("LMDButtonOK");
  LMDButtonOK->setDefault(true);
  LMDButtonCancel = new QPushButton("Cancel", this);
  LMDButtonCancel->setObjectName("LMDButtonCancel");
  LMDButtonHelp = new QPushButton("&Help", this);
  LMDButtonHelp->setObjectName("LMDButtonHelp");
  LMDButtonHelp->setAutoDefault(false);
  buttons->addWidget(LMDButtonOK);
  buttons->addWidget(LMDButtonCancel);
  buttons->addWidget(LMDButtonHelp);
  column->addLayout(buttons);
  resize(560, 440);

  connect(LMDButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(LMDButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(LMDButtonHelp, &QPushButton::clicked, this, [this] { LMDButtonHelpClick(); });
  connect(LMDButtonAdd, &QPushButton::clicked, this, [this] { LMDButtonAddClick(); });
  connect(LMDButtonRemove, &QPushButton::clicked, this, [this] { LMDButtonRemoveClick(); });
  for (QPushButton* add : {LMDButtonAddCustom, LMDButton1, LMDButton2})
    connect(add, &QPushButton::clicked, this, [this] { LMDButtonAddCustomClick(); });
  connect(btnEditExpression, &QPushButton::clicked, this, [this] { btnEditExpressionClick(); });
  // Changing the choice toggles two buttons, the old one off and the new one on. Reacting to the
  // checked one alone refills the lists once.
  connect(m_complexButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) LMDRadioGroupComplexChoiceChange();
  });
  connect(LMDCheckBoxGroup, &QCheckBox::toggled, this, [this] { LMDCheckBoxGroupChange(); });
  connect(LMDCheckBoxUseDeep, &QCheckBox::toggled, this, [this] { LMDCheckBoxUseDeepChange(); });
}

TFormEditPlotList::~TFormEditPlotList() {
  // Gives back the one reference that each non-null entry of m_plots holds.
  for (TQVSignal*& plot : m_plots)
    if (plot) plot = static_cast<TQVSignal*>(plot->Release());
  m_plots.clear();
  m_listedNames.clear();
}

int TFormEditPlotList::ComplexChoice() const { return m_complexButtons->checkedId(); }

void TFormEditPlotList::SetComplexChoice(int choice) {
  // A number without a button leaves the present choice unchanged.
  if (QAbstractButton* button = m_complexButtons->button(choice)) button->setChecked(true);
}

void TFormEditPlotList::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFormEditPlotList::FormShow() {
  LMDCheckBoxGroup->setEnabled(false);
  LMDRadioGroupComplexChoice->setEnabled(m_complexAvailable);
  m_groupFamilies = false;
  // Only an empty list is filled, so plots supplied by the opener or left from an earlier showing
  // are kept.
  if (m_plots.empty()) FillInitialPlots();
  RefreshLists();
}

void TFormEditPlotList::LMDRadioGroupComplexChoiceChange() { RefreshLists(); }
void TFormEditPlotList::LMDCheckBoxGroupChange() { RefreshLists(); }
void TFormEditPlotList::LMDCheckBoxUseDeepChange() { RefreshLists(); }

// Digital traces are taken in either mode, analog signals in template mode alone. The entries are
// the result's own signals, not copies, each retained once for the list.
void TFormEditPlotList::FillInitialPlots() {
  ListBoxSource->clear();
  ListBoxPlots->clear();
  if (!m_templateResult) return;
  if (CDigitalSimResDoc* digital = DigitalDocOf(m_templateResult))
    for (int i = 0; i < digital->GetSignalCount(); ++i)
      if (TDigitalSignal* trace = digital->GetSignal(i)) {
        trace->Retain();
        m_plots.push_back(trace);
      }
  if (m_templateMode) {
    const bool deep = LMDCheckBoxUseDeep->isChecked();
    const bool grouping = LMDCheckBoxGroup->isChecked();
    for (int i = 0; i < m_templateResult->GetSignalCount(); ++i) {
      TQVSignal* s = m_templateResult->GetSignalAt(i);
      if (!s || !s->display || s->isXaxis) continue;
      FillMissingText(s);
      // Views derived from a complex signal are not signals of their own.
      const std::string upper = platform::AsciiUpper(s->GetFullTitle());
      // The title was put in upper case first, so "vdb(out)" and "VDB(out)" are both passed over
      // here.
      if (upper.starts_with("VDB(") || upper.starts_with("VM(") || upper.starts_with("VP(") ||
          upper.starts_with("VP_DEG("))
        continue;
      if (!deep && IsDeep(*s)) continue;
      if (grouping && HoldsRunSuffix(s->text)) continue;
      if (FindPlot(s->GetFullTitle())) continue;
      s->Retain();
      m_plots.push_back(s);
    }
  }
  // Ids are set to positions because btnEditExpressionClick passes a plot's id on as its index
  // into m_plots.
  for (std::size_t i = 0; i < m_plots.size(); ++i)
    if (m_plots[i]) m_plots[i]->SetId(static_cast<int>(i));
}

// Reads the check boxes into the flags before filling, since FillSources filters by the flags and
// not by the boxes. Clearing m_listedNames is part of the refill: names left in it would be taken
// for duplicates and not be listed again.
void TFormEditPlotList::RefreshLists() {
  m_includeDeep = LMDCheckBoxUseDeep->isChecked();
  m_groupFamilies = LMDCheckBoxGroup->isChecked();
  m_listedNames.clear();
  ListBoxSource->clear();
  ListBoxPlots->clear();
  m_rootResult = RootResultOf(m_templateResult);
  FillSources(m_rootResult);
  for (std::size_t i = 0; i < m_plots.size(); ++i) {
    TQVSignal* plot = m_plots[i];
    if (!plot) continue;
    // Numbered before the filters below, so that entries without a line, such as hidden plots,
    // keep an id equal to their position too.
    plot->SetId(static_cast<int>(i));
    FillMissingText(plot);
    if (!IsShown(*plot) || plot->isXaxis) continue;
    const CString title = plot->GetFullTitle();
    if (!m_includeDeep && title.find(':') != std::string::npos) continue;
    if (m_groupFamilies && HoldsRunSuffix(title)) continue;
    ListBoxPlots->addItem(QString::fromStdString(title));
  }
}

void TFormEditPlotList::ListSourceOnce(const CString& name) {
  // insert reports whether the name was new, so a signal that occurs in several runs of the tree
  // gets a single line.
  if (m_listedNames.insert(name).second)
    ListBoxSource->addItem(new SourceItem(QString::fromStdString(name)));
}

// Lists the result's digital traces, then its analog signals, then does the same for each child
// document's result. The names it offers may be views that are put together here and are not
// signals of the result under that title; AddPlotByName has to resolve them later.
void TFormEditPlotList::FillSources(CSimulationResult* result) {
  if (!result) return;
  if (CDigitalSimResDoc* digital = DigitalDocOf(result))
    for (int i = 0; i < digital->GetSignalCount(); ++i)
      if (TDigitalSignal* trace = digital->GetSignal(i)) ListSourceOnce(trace->GetFullTitle());

  const int kind = result->GetTypeCode();
  const bool tableKind = IsTableKind(kind);
  const int choice = ComplexChoice();
  for (int i = 0; i < result->GetSignalCount(); ++i) {
    TQVSignal* s = result->GetSignalAt(i);
    if (!s) continue;
    FillMissingText(s);
    const CString title = s->GetFullTitle();
    const std::string upper = platform::AsciiUpper(title);
    const bool filtered = (IsDeep(*s) && !m_includeDeep) ||
                          (IsFamilyMember(*s) && m_groupFamilies) || s->isXaxis;
    if (tableKind) {
      // Views already stored in the result are skipped: the loop below forms such names itself
      // from the plain signals, by the current complex choice.
      if (Contains(upper, "DB(") || Contains(upper, "PH(") || Contains(upper, "MAG(") ||
          Contains(upper, "PH_DEG(") || filtered)
        continue;
      if (!m_complexAvailable) {
        ListSourceOnce(title);
        continue;
      }
      const ComplexViewWords words = FunctionViewWords(choice);
      // A choice without view words offers the signal itself, under its upper-case title.
      if (words.first.empty()) {
        ListSourceOnce(upper);
        continue;
      }
      // Each word wraps the whole title: a word "w" and the title "v(out)" give "W(V(OUT))". Both
      // views of the pair are offered, one line each.
      for (std::string_view view : {words.first, words.second})
        ListSourceOnce(platform::AsciiUpper(std::string(view) + "(" + title + ")"));
      continue;
    }
    if (m_complexAvailable && choice >= 0 && choice != kComplexVector && s->IsComplex) {
      if (HasComplexViewPrefix(s->text) || filtered) continue;
      // Looks for a one-letter function such as "v(a)", whose four characters are the shortest
      // accepted. Its letter goes into both view names; a title like "vout" has no such letter and
      // is listed unsplit.
      if (title.size() >= 4 && title[1] == '(') {
        const ComplexViewWords words = ShortViewWords(choice);
        ListSourceOnce(ComplexViewName(title[0], words.first, title));
        ListSourceOnce(ComplexViewName(title[0], words.second, title));
      } else {
        ListSourceOnce(upper);
      }
      continue;
    }
    ListSourceOnce(upper);
  }

  if (CSimResParent* doc = result->GetDoc())
    for (int n = 0; n < doc->GetChildCount(); ++n) {
      CSimResParent* child = doc->GetChild(n);
      CSimulationResult* sub = child ? child->GetSimResult() : nullptr;
      // The test against the result itself stops a child document that shares this result from
      // recursing without end.
      if (sub && sub != result) FillSources(sub);
    }
}

void TFormEditPlotList::LMDButtonHelpClick() {
  platform::ShowHelpContext(CoreContext::Get().helpFile, kHelpContext);
}

void TFormEditPlotList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    LMDButtonHelpClick();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Adds every selected source, then rebuilds both lists. The lines that AddPlotByName appends to
// ListBoxPlots on the way are replaced by that rebuild, which applies the display filters.
// ListBoxSource is not altered during the loop, so its items stay valid.
void TFormEditPlotList::LMDButtonAddClick() {
  if (!m_rootResult) return;
  for (int row = ListBoxSource->count() - 1; row >= 0; --row) {
    QListWidgetItem* item = ListBoxSource->item(row);
    if (!item->isSelected()) continue;
    const CString name = platform::AsciiLower(item->text().toStdString());
    if (name.empty()) return;
    AddPlotByName(name);
  }
  RefreshLists();
}

// Searches hidden and deleted entries as well as shown ones. That is how adding a removed plot
// finds its old entry, and why a custom plot cannot reuse a hidden plot's name.
TQVSignal* TFormEditPlotList::FindPlot(const CString& name) const {
  const CString wanted = StripMark(name);
  for (TQVSignal* plot : m_plots)
    if (plot && platform::IEquals(plot->GetFullTitle(), wanted)) return plot;
  return nullptr;
}

// Accepts equal result names as well as the same result object, so a plot that carries just the
// name of its result still counts.
bool TFormEditPlotList::BelongsToRoot(const TQVSignal* plot) const {
  if (!plot || !m_rootResult) return false;
  return plot->GetResult() == m_rootResult ||
         platform::IEquals(plot->resultName, m_rootResult->GetName());
}

bool TFormEditPlotList::IsRootIndexSignal(const TQVSignal* plot) const {
  TQVSignal* index = m_rootResult ? m_rootResult->GetIndexSignal() : nullptr;
  if (!plot || !index) return false;
  return plot == index || platform::IEquals(plot->GetFullTitle(), index->GetFullTitle());
}

// Puts the plot in the place of the first entry with the replaced title, or at the end when there
// is none. Replacing in place keeps the other entries' ids valid. The new plot is retained before
// the old entry is released, so passing the very object already listed does not free it in
// between. The caller keeps its own reference and must still release it.
void TFormEditPlotList::PlacePlot(TQVSignal* plot, const CString& replacedTitle) {
  plot->Retain();
  for (std::size_t i = 0; i < m_plots.size(); ++i)
    if (m_plots[i] && platform::IEquals(m_plots[i]->GetFullTitle(), replacedTitle)) {
      m_plots[i]->Release();
      m_plots[i] = plot;
      plot->SetId(static_cast<int>(i));
      return;
    }
  m_plots.push_back(plot);
  plot->SetId(static_cast<int>(m_plots.size() - 1));
}

// Looks the name up among the root result's analog signals first, then among its digital ones. A
// name found in neither becomes a new signal, parsed as an expression unless the form works on a
// template. A plot already listed is shown again instead of being added twice. Whatever is new
// enters m_plots through PlacePlot, and the reference taken here is released at the end.
void TFormEditPlotList::AddPlotByName(const CString& name) {
  if (!m_rootResult) return;
  TQVSignal* signal = m_rootResult->FindSignal(name);
  TDigitalSignal* digital = nullptr;
  if (!signal)
    if (CDigitalSimResDoc* doc = DigitalDocOf(m_rootResult)) digital = doc->FindSignal(name);
  TQVSignal* rootIndex = m_rootResult->GetIndexSignal();
  // When the tree's root is not the template result, titles get the result's name as a suffix:
  // "v(out)" of a result "run1" becomes "v(out)_run1".
  const bool subRun = m_rootResult != m_templateResult;

  if (digital) {
    // The digital test matters: an analog plot of the same title is not revived here but replaced
    // by PlacePlot further down.
    if (TQVSignal* existing = FindPlot(digital->GetFullTitle()); existing && existing->IsDigital()) {
      if (existing->deleted) existing->SetDeleted(false);
      existing->SetDisplay(true);
      return;
    }
    // The clone starts with a reference of this method's own. PlacePlot takes a second one for the
    // list, so the release before the return leaves the list's.
    auto* copy = static_cast<TDigitalSignal*>(digital->Clone());
    copy->Retain();
    if (subRun) copy->SetTitle(digital->GetFullTitle() + "_" + ResultNameOf(*digital), true);
    copy->SetDisplay(true);
    ListBoxPlots->addItem(QString::fromStdString(copy->GetFullTitle()));
    AssignPlotColor(copy);
    PlacePlot(copy, digital->GetFullTitle());
    copy->Release();
    return;
  }

  // A name that is no signal: a plot of the name as typed.
  TQVSignal* made = nullptr;
  if (!signal) {
    made = new TQVSignal;
    made->Retain();
    made->SetTitle(name, true);
    made->text = name;
    made->resultName = m_rootResult->GetName();
    // A template has no values to evaluate, so the signal is only marked as having data and tied
    // to the index by signal and name.
    if (m_templateMode) {
      made->SetHasData(true);
      made->SetIndexSignal(rootIndex);
      made->indexname = m_rootResult->GetIndexVectorName();
    } else {
      CString text = name;
      CVirtualExpression* tree = CParser::ParseResultExpression(m_rootResult, text, false);
      // Text that does not parse adds no plot; the signal made for it is released and the method
      // ends without a message.
      if (!tree) {
        made->Release();
        return;
      }
      made->SetExpression(tree);
      made->SetResult(m_rootResult);
      made->EvaluateFromScratch(false);
      if (made->GetData() && made->GetData()->IsComplex()) made->SetComplex(true);
      made->SetIndexSignal(rootIndex);
      if (!rootIndex) made->indexname = CString(GetIndexAxisName(m_rootResult->GetTypeCode()));
    }
    signal = made;
  }
  // The result's own signal is left as it is: what it lacks, its copy is given.
  TQVSignal* index = signal->GetIndexSignal();
  CString indexName = signal->indexname;
  // A signal without an index of its own falls back on the root's index signal, and on the index
  // vector's name in case that is null as well.
  if (!index) {
    index = rootIndex;
    indexName = m_rootResult->GetIndexVectorName();
  }

  // The listed plot is shown again with its colour and place kept. Only one marked deleted takes
  // expression and data from the signal. The signal made for the name, if there is one, is no
  // longer needed and gives up its reference.
  if (TQVSignal* existing = FindPlot(signal->GetFullTitle()); existing && BelongsToRoot(existing)) {
    existing->SetDisplay(true);
    if (existing->deleted) {
      existing->SetDeleted(false);
      existing->SetExpression(signal->GetExpression());
      existing->SetData(signal->GetData());
    }
    if (made) made->Release();
    return;
  }

  // A signal made above already belongs to this method and serves as the plot itself; one found in
  // the result is cloned. Either way exactly one reference is held here, which the single release
  // at the end gives back.
  TQVSignal* copy = made;
  if (!copy) {
    copy = static_cast<TQVSignal*>(signal->Clone());
    copy->Retain();
  }
  copy->SetIndexSignal(index);
  if (!index) copy->indexname = indexName;
  if (subRun) copy->SetTitle(signal->GetFullTitle() + "_" + ResultNameOf(*signal), true);
  copy->SetDisplay(true);
  if (copy->deleted) copy->SetDeleted(false);
  ListBoxPlots->addItem(QString::fromStdString(copy->GetFullTitle()));
  // Coloured before it is placed, so an entry about to be replaced still counts as using its
  // colour if it is shown.
  AssignPlotColor(copy);
  PlacePlot(copy, signal->GetFullTitle());
  // Evaluated just for clones: a made signal was evaluated above, or belongs to a template without
  // values.
  if (copy != made) copy->EvaluateFromScratch(false);
  if (signal->GetData() && signal->GetData()->IsComplex()) copy->SetComplex(true);
  if (rootIndex) copy->SetIndexSignal(rootIndex);
  // A plot of a name alone is drawn over the index vector the template names.
  if (made && m_templateMode) copy->indexname = m_rootResult->GetIndexVectorName();

  // A plot with a suffixed title needs an index of the same run. The first one adds a clone, for
  // example "time_run1", to the list; later plots of that run find it by title and share it.
  if (subRun && index) {
    const CString indexTitle = index->GetFullTitle() + "_" + ResultNameOf(*index);
    if (TQVSignal* shared = FindPlot(indexTitle)) {
      copy->SetIndexSignal(shared);
    } else {
      auto* indexCopy = static_cast<TQVSignal*>(index->Clone());
      indexCopy->Retain();
      indexCopy->SetTitle(indexTitle, true);
      indexCopy->SetDisplay(true);
      copy->SetIndexSignal(indexCopy);
      // The list takes over the reference from the Retain above, so there is no matching release
      // here.
      m_plots.push_back(indexCopy);
      indexCopy->SetId(static_cast<int>(m_plots.size() - 1));
      copy->indexname = indexCopy->GetFullTitle();
    }
  }
  copy->Release();
}

void TFormEditPlotList::LMDButtonRemoveClick() {
  if (ListBoxPlots->currentRow() < 0) return;
  for (int row = ListBoxPlots->count() - 1; row >= 0; --row) {
    QListWidgetItem* item = ListBoxPlots->item(row);
    if (!item->isSelected()) continue;
    TQVSignal* plot = FindPlot(item->text().toStdString());
    if (!plot) continue;
    // The root's index signal is what its plots are drawn over, so it is refused with a message
    // instead of being hidden.
    if (IsRootIndexSignal(plot)) {
      platform::ShowMessage(kIndexSignalMessage, "Alert");
      return;
    }
    plot->SetDisplay(false);
  }
  RefreshLists();
}

// The plot is created before the editor opens so that the editor can start with the colour it
// would get. It joins m_plots only when the editor is accepted, the name is free and, outside
// template mode, the expression yields values.
void TFormEditPlotList::LMDButtonAddCustomClick() {
  TQVSignal* index = m_templateResult ? m_templateResult->GetIndexSignal() : nullptr;
  auto* plot = new TQVSignal;
  plot->Retain();
  // Provisional: the id equals the position the plot will take if it is kept.
  plot->SetId(static_cast<int>(m_plots.size()));
  AssignPlotColor(plot);
  plot->SetIndexSignal(index);
  plot->SetResult(m_templateResult);
  {
    TFormEditSignalPlot editor(this);
    editor.m_result = m_templateResult;
    editor.MemoPlotExpression->clear();
    editor.SelectColor(plot->GetColor());
    editor.LMDCheckBoxShowPlot->setChecked(true);
    editor.m_primitive = false;
    editor.m_includeDeep = m_includeDeep;
    // A template result holds no values to parse against.
    editor.m_skipParse = m_templateMode;
    if (editor.exec() == QDialog::Accepted) {
      const CString name = editor.m_plotName;
      if (FindPlot(name)) {
        platform::ShowMessage(kNameInUseMessage, "Alert");
      } else if (m_templateMode || editor.m_expression) {
        plot->SetTitle(name, true);
        plot->SetData(nullptr);
        bool keep = true;
        if (m_templateMode) {
          plot->SetHasData(true);
          if (m_templateResult) plot->indexname = m_templateResult->GetIndexVectorName();
        } else {
          plot->SetExpression(editor.m_expression);
          plot->EvaluateFromScratch(false);
          // An expression that evaluates to no data or to zero points is not kept. The test also
          // guards the next line, which reads the data.
          keep = HasValues(*plot);
          if (keep) plot->SetComplex(plot->GetData()->IsComplex());
        }
        if (keep) {
          // A second reference, for the list. The release at the end of the method drops the
          // first, which frees a plot that was not kept as far as this method's references go.
          plot->Retain();
          m_plots.push_back(plot);
          plot->SetId(static_cast<int>(m_plots.size() - 1));
          plot->SetColor(editor.SelectedColor());
          plot->text = editor.m_plotExpression;
          ListBoxPlots->addItem(QString::fromStdString(plot->GetFullTitle()));
          if (!m_templateMode) plot->SetIndexSignal(index);
        }
      }
    }
  }
  plot->Release();
}

void TFormEditPlotList::btnEditExpressionClick() {
  QListWidgetItem* item = ListBoxPlots->currentItem();
  if (!item) return;
  if (TQVSignal* plot = FindPlot(item->text().toStdString()))
    EditCustomPlot(plot->GetId(), m_plots, m_templateResult, nullptr, m_templateMode);
  RefreshLists();
}

// Edits the entry at position id in the list it is handed, so that list must be numbered by
// position; an id out of range or a null entry does nothing. After OK there are three cases: fixed
// or digital plots take a new name, template plots keep name and text as typed, and the rest get
// the editor's parsed expression and a new evaluation. Colour and units are taken over in all
// three.
void TFormEditPlotList::EditCustomPlot(int id, std::vector<TQVSignal*>& plots,
                                       CSimulationResult* result, CGraphDoc* graph,
                                       bool templateMode) {
  if (id < 0 || id >= static_cast<int>(plots.size()) || !plots[static_cast<std::size_t>(id)])
    return;
  TQVSignal* p = plots[static_cast<std::size_t>(id)];
  const CString oldText = p->text;
  const bool digital = p->IsDigital();
  const bool fixedValues = p->IsPrimitive || p->isMeter;
  TFormEditSignalPlot editor(nullptr);
  // A digital trace has no expression to edit, so the source, function, operator and expression
  // controls are disabled, leaving name, units and colour.
  if (digital)
    for (QWidget* w : std::initializer_list<QWidget*>{editor.ListBoxSignalSources,
                                                      editor.ListBoxFunctions,
                                                      editor.ListBoxOperators,
                                                      editor.MemoPlotExpression})
      w->setEnabled(false);
  editor.m_graphDoc = graph;
  editor.m_result = result;
  const CString title = p->GetFullTitle();
  editor.EditPlotName->setText(QString::fromStdString(title));
  editor.m_plotName = title;
  editor.EditUnits->setText(QString::fromStdString(p->units));
  editor.MemoPlotExpression->setPlainText(QString::fromStdString(p->text));
  editor.SelectColor(p->GetColor());
  editor.LMDCheckBoxShowPlot->setChecked(IsShown(*p));
  editor.m_primitive = p->IsPrimitive != 0;
  editor.m_skipParse = templateMode;
  if (editor.exec() != QDialog::Accepted) return;

  const CString memo = editor.MemoPlotExpression->toPlainText().toStdString();
  const CString typedName = editor.EditPlotName->text().toStdString();
  // The altered text is reported and not taken over, but the method goes on: the name, colour and
  // units are still applied.
  if (fixedValues && !platform::IEquals(memo, oldText))
    platform::ShowMessage(kPrimitiveMessage, "Alert");
  if (editor.m_plotName.empty() && !digital) platform::ShowMessage(kEmptyNameMessage, "Alert");
  if (fixedValues || digital) {
    // An empty name keeps the title.
    if (!editor.m_plotName.empty()) p->SetTitle(editor.m_plotName, true);
  } else if (templateMode) {
    // Nothing to evaluate against: the name and the text are kept as typed.
    if (!typedName.empty()) p->SetTitle(typedName, true);
    p->text = memo;
  } else if (CVirtualExpression* tree = editor.m_expression) {
    if (!typedName.empty()) p->SetTitle(typedName, true);
    p->units = editor.EditUnits->text().toStdString();
    p->SetExpression(tree);
    p->text = memo;
    // Two passes on purpose. The data of every computed plot is dropped before the first is
    // evaluated again, so none can pick up values that another still holds from before the change.
    // Primitive, meter and digital entries keep theirs, since they are not computed here.
    for (TQVSignal* q : plots)
      if (q && !q->IsPrimitive && !q->isMeter && !q->IsDigital()) q->SetData(nullptr);
    for (TQVSignal* q : plots)
      if (q && !q->IsPrimitive && !q->isMeter && !q->IsDigital()) q->EvaluateFromScratch(false);
    // Set after the evaluation, because the new expression may turn a real plot into a complex one
    // or back.
    p->SetComplex(p->GetData() && p->GetData()->IsComplex());
  }
  p->SetColor(editor.SelectedColor());
  p->SetDisplay(true);
  p->units = editor.EditUnits->text().toStdString();
}

void TFormEditPlotList::AssignPlotColor(TQVSignal* plot) {
  if (!plot) return;
  // Compares the low 24 bits, the three colour bytes, and ignores hidden and deleted plots, whose
  // colours are free again. The plot itself is left out so that its present colour does not block
  // its own choice.
  auto inUse = [&](ColorRef color) {
    for (TQVSignal* other : m_plots)
      if (other && other != plot && IsShown(*other) && (other->GetColor() & 0xFFFFFF) == color)
        return true;
    return false;
  };
  // The first free default colour wins: with the first and third in use, the plot takes the
  // second.
  for (ColorRef color : CoreContext::Get().plotColors)
    if (!inUse(color & 0xFFFFFF)) {
      plot->SetColor(color);
      return;
    }
  int shownBeforeLast = 0;
  // Counts the shown entries except the last: with three shown plots the count is 2. Writing i + 1
  // < size, not i < size - 1, keeps an empty list from wrapping the unsigned size.
  for (std::size_t i = 0; i + 1 < m_plots.size(); ++i)
    if (m_plots[i] && IsShown(*m_plots[i])) ++shownBeforeLast;
  // Reached when every default colour is in use; the colour is then picked against the background,
  // with the count to vary it.
  plot->SetColor(PickContrastingColor(BackgroundColor(), shownBeforeLast));
}

}  // namespace zantrax
