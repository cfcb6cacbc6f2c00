/*
 * Lets the user build a list of meta plots, each a function such as Mean or Max applied to a
 * source signal. The form edits its own copy, m_meta, and RefillMetaLists redraws both list boxes
 * from the signals and that copy after a change. For complex results, the chosen setting decides
 * which two views of a signal are offered as sources. MetaPlotSetupDialog::Ask copies the request
 * in and, if the form is accepted, copies the edited list out.
 */
#include "zantrax/grapheditors/MetaPlotSetupForm.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cctype>
#include <optional>
#include <set>
#include <string>

#include "platform/Text.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/graphs/GraphViews.h"
#include "zantrax/results/signals.h"

namespace zantrax {

// The index is the radio button's id and also the row of kViews, so both tables must keep the same
// order and length.
const std::array<const char*, 5> TFormSetupMetaPlot::kComplexChoices = {
    "Db / Phase (Degrees)", "Db / Phase (Radians)", "Magnitude / Phase (Degrees)",
    "Magnitude / Phase (Radians)", "Real / Imaginary"};

namespace {

// The two views of a complex source by complex choice.
constexpr std::array<std::array<const char*, 2>, 5> kViews = {{{"db(%s)", "ph_deg(%s)"},
                                                              {"db(%s)", "ph(%s)"},
                                                              {"mag(%s)", "ph_deg(%s)"},
                                                              {"mag(%s)", "ph(%s)"},
                                                              {"re(%s)", "imag(%s)"}}};

// Puts the title in place of the pattern's first "%s": "db(%s)" with "v(out)" gives "db(v(out))".
// The pattern must contain the mark, since replace throws when find comes back empty-handed.
CString Fill(const char* pattern, const CString& title) {
  std::string text(pattern);
  text.replace(text.find("%s"), 2, title);
  return CString(text);
}

// The comparison is case-sensitive, so the capital view names tested in Offered don't match small
// letters.
bool Contains(const CString& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// A SPICE view name of a node or device vector: "vdb(out)", "vp(out)", "im(r1)".
bool IsViewVector(const CString& t) {
  if (t.size() < 4) return false;
  // tolower is undefined for negative values, which a plain char can hold, hence the detour
  // through unsigned char.
  const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(t[0])));
  const std::size_t paren = t.find('(');
  // The bracket's position tells a plain vector from a view: in "v(out)" it is at 1 and the test
  // fails, in "im(r1)" at 2 and in "vdb(out)" at 3, and both count as views.
  return (first == 'v' || first == 'i') && paren != std::string::npos && paren >= 2;
}

}  // namespace

TFormSetupMetaPlot::TFormSetupMetaPlot(QWidget* owner) : QDialog(owner) {
  setObjectName("FormSetupMetaPlot");
  setWindowTitle("Set up Meta Plots");
  auto* column = new QVBoxLayout(this);

  auto* lists = new QGridLayout;
  lists->addWidget(new QLabel("Source Signals", this), 0, 0);
  lists->addWidget(new QLabel("Apply Function -->", this), 0, 1);
  lists->addWidget(new QLabel("Graph Signals", this), 0, 2);
  ctlSource = new QListWidget(this);
  ctlSource->setObjectName("ctlSource");
  ctlSource->setSelectionMode(QAbstractItemView::SingleSelection);
  // Sorting makes a row here differ from the position in m_sourceSignals, so sources are
  // identified by their text.
  ctlSource->setSortingEnabled(true);
  // Left unsorted on purpose of indexing: row n shows entry n of m_meta, and removal depends on
  // that.
  ctlDest = new QListWidget(this);
  ctlDest->setObjectName("ctlDest");
  ctlDest->setSelectionMode(QAbstractItemView::SingleSelection);
  lists->addWidget(ctlSource, 1, 0);
  lists->addWidget(ctlDest, 1, 2);
  auto* functions = new QVBoxLayout;
  auto button = [this](const char* caption, const char* name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    return b;
  };
  btnMean = button("Mean", "btnMean");
  btnMax = button("Max", "btnMax");
  btnMin = button("Min", "btnMin");
  ctlMaxDiff = button("MaxDiff", "ctlMaxDiff");
  functions->addStretch(1);
  for (QPushButton* b : {btnMean, btnMax, btnMin, ctlMaxDiff}) functions->addWidget(b);
  functions->addStretch(1);
  lists->addLayout(functions, 1, 1);
  LMDSpeedButtonRemovePlot = button("Remove", "LMDSpeedButtonRemovePlot");
  lists->addWidget(LMDSpeedButtonRemovePlot, 2, 2);
  lists->setColumnStretch(0, 1);
  lists->setColumnStretch(2, 1);
  column->addLayout(lists, 1);

  LMDRadioGroupComplexChoice = new QGroupBox("Complex Signal Settings", this);
  LMDRadioGroupComplexChoice->setObjectName("LMDRadioGroupComplexChoice");
  auto* choices = new QGridLayout(LMDRadioGroupComplexChoice);
  m_complexButtons = new QButtonGroup(this);
  for (int i = 0; i < static_cast<int>(kComplexChoices.size()); ++i) {
    auto* radio = new QRadioButton(kComplexChoices[static_cast<std::size_t>(i)],
                                   LMDRadioGroupComplexChoice);
    m_complexButtons->addButton(radio, i);
    choices->addWidget(radio, i / 2, i % 2);
  }
  // Set before idToggled is connected, so building the form doesn't run the change handler.
  SetComplexChoice(0);
  column->addWidget(LMDRadioGroupComplexChoice);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnOK = button("OK", "btnOK");
  btnOK->setDefault(true);
  btnCancel = button("Cancel", "btnCancel");
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  column->addLayout(buttons);
  resize(560, 420);

  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnMean, &QPushButton::clicked, this, [this] { btnMeanClick(); });
  connect(btnMax, &QPushButton::clicked, this, [this] { btnMaxClick(); });
  connect(btnMin, &QPushButton::clicked, this, [this] { btnMinClick(); });
  connect(ctlMaxDiff, &QPushButton::clicked, this, [this] { ctlMaxDiffClick(); });
  connect(LMDSpeedButtonRemovePlot, &QPushButton::clicked, this,
          [this] { LMDSpeedButtonRemovePlotClick(); });
  // One change of choice toggles two buttons; the one switched on is enough to refresh the lists
  // once.
  connect(m_complexButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) LMDRadioGroupComplexChoiceChange();
  });
}

void TFormSetupMetaPlot::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Gives -1 when no button is checked, a case RefillMetaLists handles.
int TFormSetupMetaPlot::ComplexChoice() const { return m_complexButtons->checkedId(); }

// An id without a button yields null and is ignored.
void TFormSetupMetaPlot::SetComplexChoice(int k) {
  if (QAbstractButton* b = m_complexButtons->button(k)) b->setChecked(true);
}

// Runs at each show event, after Ask has set the members, since the lists can't be filled before
// the signals are known.
void TFormSetupMetaPlot::FormShow() {
  LMDRadioGroupComplexChoice->setEnabled(m_complexResults);
  RefillMetaLists();
}

// Decides whether a signal may serve as a source. Views already derived from another signal are
// kept out, as are the ground node v(0) and the X axis.
bool TFormSetupMetaPlot::Offered(TQVSignal& s) const {
  const CString t = s.GetFullTitle();
  if (platform::IEquals(t, "v(0)")) return false;
  if (IsViewVector(t)) return false;
  // IsViewVector looks at the start of a title; this catches a view name anywhere inside it, such
  // as "DB(" in "x.VDB(out)".
  for (const char* view : {"DB(", "IDB(", "VP(", "IP(", "VM(", "IM(", "VP_DEG(", "IP_DEG("})
    if (Contains(t, view)) return false;
  // The checks below look at the signal's text as well as its title; an empty text is replaced by
  // the title.
  const CString text = s.text.empty() ? t : s.text;
  // A colon in either name marks a signal that is listed just when m_includeDeep is set.
  if (!m_includeDeep && (Contains(text, ":") || Contains(t, ":"))) return false;
  // A bracket after the first character rules the signal out, so "a[1]" is refused, while a name
  // that begins with the bracket passes this test.
  if (text.find('[') != std::string::npos && text.find('[') > 0) return false;
  if (t.find('[') != std::string::npos && t.find('[') > 0) return false;
  return !s.isXaxis;
}

void TFormSetupMetaPlot::RefillMetaLists() {
  // The chosen source stays chosen, so that one source takes several functions in a row.
  const QString chosen = ctlSource->currentItem() && ctlSource->currentItem()->isSelected()
                             ? ctlSource->currentItem()->text()
                             : QString();
  ctlSource->clear();
  ctlDest->clear();
  const int k = ComplexChoice();
  std::set<std::string> listed;
  auto offer = [&](const CString& name) {
    // Names that differ in case alone are listed once, in the spelling met first.
    if (listed.insert(platform::AsciiLower(name)).second)
      ctlSource->addItem(QString::fromStdString(name));
  };
  for (TQVSignal* s : m_sourceSignals) {
    if (!s || !Offered(*s)) continue;
    const CString t = s->GetFullTitle();
    // A complex source is replaced by its two views: with choice 0, "v(out)" is offered as
    // "db(v(out))" and "ph_deg(v(out))". Real signals, and those without data, keep their plain
    // title.
    if (m_complexResults && s->HasData() && s->IsComplex) {
      if (t.size() < 3) continue;
      // Without a choice there is no row in kViews to use, and a negative index would read outside
      // the table.
      if (k < 0) {
        offer(t);
        continue;
      }
      for (const char* view : kViews[static_cast<std::size_t>(k)]) offer(Fill(view, t));
      continue;
    }
    offer(t);
  }
  if (!chosen.isEmpty())
    if (const auto found = ctlSource->findItems(chosen, Qt::MatchExactly); !found.isEmpty())
      ctlSource->setCurrentItem(found.front());
  for (int i = 0; i < m_meta.Size(); ++i) {
    const auto n = static_cast<std::size_t>(i);
    CString line = MetaPlotTitle(m_meta.functions[n], m_meta.signals[n], m_meta.parameters[n]);
    // The star marks a plot that isn't shown. It belongs to the displayed line alone and never
    // enters m_meta.
    if (m_meta.shown[n] == 0) line = "* " + line;
    ctlDest->addItem(QString::fromStdString(line));
  }
}

void TFormSetupMetaPlot::AddMetaPlot(const char* function) {
  QListWidgetItem* item = ctlSource->currentItem();
  // A list can have a current item that isn't selected, so both are checked before the function is
  // applied.
  if (!item || !item->isSelected()) return;
  const CString source = item->text().toStdString();
  for (int i = 0; i < m_meta.Size(); ++i) {
    const auto n = static_cast<std::size_t>(i);
    // The same function on the same signal is added once, whatever the signal's case; another
    // function on that signal is a new entry.
    if (platform::IEquals(m_meta.signals[n], source) && m_meta.functions[n] == function) return;
  }
  m_meta.Append(source, function, "0", 0, 1);
  // The entry must exist before it can be coloured, and Append has put it last, at Size() - 1.
  AssignMetaColor(m_meta.Size() - 1);
  RefillMetaLists();
}

// Takes the first default colour that no other shown plot uses. If the palette began A, B, C and
// shown plots had A and C, entry n would get B. Hidden plots don't reserve their colour, and entry
// n's own present colour doesn't count against it.
void TFormSetupMetaPlot::AssignMetaColor(int n) {
  if (n < 0 || n >= m_meta.Size()) return;
  const auto at = static_cast<std::size_t>(n);
  for (ColorRef candidate : DefaultPlotColors()) {
    bool taken = false;
    for (int i = 0; i < m_meta.Size() && !taken; ++i) {
      const auto j = static_cast<std::size_t>(i);
      taken = i != n && m_meta.shown[j] != 0 && m_meta.colors[j] == candidate;
    }
    if (!taken) {
      m_meta.colors[at] = candidate;
      return;
    }
  }
  // Reached when the shown plots use up the default colours; the colour is then derived from the
  // reference colour and the entry's index.
  m_meta.colors[at] = PickContrastingColor(m_referenceColor, n);
}

void TFormSetupMetaPlot::LMDSpeedButtonRemovePlotClick() {
  const int row = ctlDest->currentRow();
  QListWidgetItem* item = ctlDest->currentItem();
  if (row < 0 || !item || !item->isSelected()) return;
  m_meta.RemoveAt(row);
  // takeItem hands the item over to the caller, so it must be deleted here. The entry in m_meta
  // goes first, by the same row number, and the refill then redraws both lists.
  delete ctlDest->takeItem(row);
  RefillMetaLists();
}

namespace {

class MetaPlotSetupDialog final : public MetaPlotDialog {
 public:
  explicit MetaPlotSetupDialog(QWidget* owner) : m_owner(owner) {}
  // The form works on a copy of the list, so cancelling leaves the request as it was. The members
  // are set before exec because the show event reads them.
  bool Ask(MetaPlotRequest& request) override {
    TFormSetupMetaPlot form(m_owner);
    form.m_sourceSignals = request.sources;
    form.m_complexResults = request.complexResults;
    form.m_includeDeep = request.includeDeep;
    form.m_graphDoc = request.graph;
    form.m_referenceColor = request.referenceColor;
    form.m_meta = request.list;
    if (form.exec() != QDialog::Accepted) return false;
    request.list = form.m_meta;
    return true;
  }

 private:
  // Serves as the parent of the form and isn't owned; it must still exist when Ask is called.
  QWidget* m_owner;
};

}  // namespace

// The dialog is kept in static storage because GraphsContext holds a bare pointer to it.
// Installing again replaces it with one for the new owner.
void InstallMetaPlotSetupForm(QWidget* owner) {
  static std::optional<MetaPlotSetupDialog> dialog;
  dialog.emplace(owner);
  GraphsContext::Get().metaPlotDialog = &*dialog;
}

}  // namespace zantrax
