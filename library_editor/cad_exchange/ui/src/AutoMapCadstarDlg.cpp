// "Auto Map to CADSTAR": the choosers, the bulk mappings and the library written back.
#include "kettrin/AutoMapCadstarDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <set>

#include "kettrin/CadstarAutoMap.h"
#include "kettrin/CadstarCommands.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MapCadstarPartsDlg.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/SelectDeviceDialogs.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "skemora/CPartTemplate.h"

namespace kettrin {

namespace {

QString AutoMapQ(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Each control is built through one of the small lambdas, which names it "c" and its id and files
// it under that id. UpdateData and the connections at the end find the controls by those ids, so a
// control has to be built before anything looks it up.
CAutoMapCadstarDlg::CAutoMapCadstarDlg(CKettrinApp& app, QWidget* parent) : QDialog(parent), app_(app) {
  setWindowTitle(QString::fromUtf8(kAutoMapCadstarCaption));
  setObjectName(QStringLiteral("dialog227"));
  auto named = [](QWidget* widget, int id) {
    widget->setObjectName(QStringLiteral("c%1").arg(id));
    return widget;
  };
  auto button = [&](int id, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    named(b, id);
    // Qt makes push buttons in a dialog auto-default, so Enter would press whichever one had the
    // focus. With this off, Enter goes to Close, the one button made the default below.
    b->setAutoDefault(false);
    buttons_[id] = b;
    return b;
  };
  auto edit = [&](int id) {
    auto* box = new QLineEdit(this);
    named(box, id);
    // The user cannot type here, so the text changes only when UpdateData(true) writes a member
    // into it. Reading it back therefore returns the name last shown.
    box->setReadOnly(true);
    edits_[id] = box;
    return box;
  };
  auto box = [&](int id) {
    auto* text = new QPlainTextEdit(this);
    named(text, id);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The report's columns are tab-separated.
    text->setTabStopDistance(text->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 14);
    boxes_[id] = text;
    return text;
  };

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Map Capacitors"), this), 0, 0);
  grid->addWidget(button(kChooseCapacitorButton, "Choose Zantrax Capacitor"), 1, 0);
  grid->addWidget(edit(kCapacitorNameEdit), 1, 1);
  grid->addWidget(button(kMapCapacitorsButton, "Map Capacitors"), 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Map Resistors"), this), 2, 0);
  grid->addWidget(button(kChooseResistorButton, "Choose Zantrax Resistor"), 3, 0);
  grid->addWidget(edit(kResistorNameEdit), 3, 1);
  grid->addWidget(button(kMapResistorsButton, "Map Resistors"), 3, 2);
  grid->addWidget(new QLabel(QStringLiteral("Map all with similar part titles"), this), 4, 0);
  useValue_ = new QCheckBox(QStringLiteral("Use attribute \"Value\" as the part title"), this);
  named(useValue_, kUseValueCheck);
  grid->addWidget(useValue_, 5, 0, 1, 2);
  grid->addWidget(button(kMapByTitleButton, "Map Parts by Title"), 5, 2);

  grid->addWidget(new QLabel(QStringLiteral("Parts needing package or pkg pin map"), this), 6, 0);
  grid->addWidget(new QLabel(QStringLiteral("Good Mappings"), this), 6, 1);
  grid->addWidget(new QLabel(QStringLiteral("Package Mappings"), this), 6, 2);
  grid->addWidget(box(kNeedsMappingEdit), 7, 0);
  grid->addWidget(box(kGoodMappingsEdit), 7, 1);
  grid->addWidget(box(kPackageMappingsEdit), 7, 2);

  auto* bottom = new QHBoxLayout;
  grid->addLayout(bottom, 8, 0, 1, 3);
  bottom->addWidget(button(kStoreLibraryButton, "Store C* Library"));
  bottom->addWidget(button(kStoreLibraryHelpButton, "?"));
  bottom->addStretch();
  QPushButton* ok = button(kOkButton, "OK");
  // The OK button exists under its id but is hidden, disabled and not connected, so the dialog's
  // visible way out is Close, which rejects.
  ok->setVisible(false);
  ok->setEnabled(false);
  QPushButton* close = button(kCloseButton, "Close");
  close->setDefault(true);
  bottom->addWidget(ok);
  bottom->addWidget(close);
  resize(760, 520);

  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons_[kChooseCapacitorButton], &QPushButton::clicked, this, [this] { OnChooseCapacitor(); });
  connect(buttons_[kChooseResistorButton], &QPushButton::clicked, this, [this] { OnChooseResistor(); });
  connect(buttons_[kMapCapacitorsButton], &QPushButton::clicked, this, [this] { OnMapCapacitors(); });
  connect(buttons_[kMapResistorsButton], &QPushButton::clicked, this, [this] { OnMapResistors(); });
  connect(buttons_[kMapByTitleButton], &QPushButton::clicked, this, [this] { OnMapPartsByTitle(); });
  connect(buttons_[kStoreLibraryButton], &QPushButton::clicked, this, [this] { OnStoreLibrary(); });
  connect(buttons_[kStoreLibraryHelpButton], &QPushButton::clicked, this, [this] { OnStoreLibraryHelp(); });
}

CAutoMapCadstarDlg::~CAutoMapCadstarDlg() = default;

// The caller sets the public members after construction; this is where they first reach the
// controls.
int CAutoMapCadstarDlg::exec() {
  UpdateData(true);
  return QDialog::exec();
}

void CAutoMapCadstarDlg::OnChooseCapacitor() { ChooseInto("cap", m_pCapacitor, m_capacitorName); }

void CAutoMapCadstarDlg::OnChooseResistor() { ChooseInto("resist", m_pResistor, m_resistorName); }

// Shared by both choosers: the name filter, the template kept and the name shown are passed in, so
// a choice and its name change together. The controls are read first because the closing
// UpdateData(true) writes every bound member back. Without that read, a tick just made in the
// "Value" box would be undone by the old member.
void CAutoMapCadstarDlg::ChooseInto(const char* partName, std::unique_ptr<skemora::CPartTemplate>& choice,
                                    std::string& name) {
  if (!app_.GetDatabase()) {
    platform::Alert(kAutoMapNoDatabaseText);
    return;
  }
  UpdateData(false);
  CSelectDeviceFilterDlg chooser(&app_, kDeviceUseChoose, this);
  chooser.m_partName = partName;
  chooser.m_category = "root:passive";
  // OK without a selection keeps the earlier choice.
  if (chooser.exec() == QDialog::Accepted && chooser.SelectedDevice()) {
    // The dialog keeps its own copy, since the chooser is a local that ends with this call while
    // the choice is used by later mapping runs.
    choice = std::make_unique<skemora::CPartTemplate>(*chooser.SelectedDevice());
    name = choice->deviceName;
  }
  UpdateData(true);
}

void CAutoMapCadstarDlg::OnMapCapacitors() { MapTwoPinParts(true); }

void CAutoMapCadstarDlg::OnMapResistors() { MapTwoPinParts(false); }

// Goes through the library's two-pin parts in order and decides by the number of indicators. With
// 0 the part is left alone, with 1 the user is asked, and with 2 or more it is mapped at once and
// its title listed. The symbol name of each mapped part joins the confirmed set, which is handed
// to the count for the parts after it, so the order of m_parts can matter.
void CAutoMapCadstarDlg::MapTwoPinParts(bool capacitors) {
  const CadstarTwoPinKind kind = capacitors ? CadstarTwoPinKind::Capacitor : CadstarTwoPinKind::Resistor;
  // Checked once before the loop, so a missing choice gives one message instead of one for each
  // matching part.
  if (!(capacitors ? m_pCapacitor : m_pResistor)) {
    platform::Alert(TwoPinTexts(kind).missingChoice);
    return;
  }
  UpdateData(false);
  // Declared outside the guarded work so that it outlives a database error. The titles gathered up
  // to that point are still shown afterwards.
  std::string list;
  std::set<std::string> confirmed;
  RunGuarded([&] {
    for (CCadstarPart* part : m_parts) {
      int index = -1;
      if (!part || part->GetPinCount(index) != 2) continue;
      const int indicators = CountTwoPinIndicators(*part, kind, confirmed);
      if (indicators == 1) {
        // A part mapped after Yes is not added to the list, which holds the titles of the parts
        // mapped without a question.
        if (platform::AskYesNo(TwoPinQuestion(*part, kind))) {
          capacitors ? MapToCapacitor(*part) : MapToResistor(*part);
          confirmed.insert(part->GetSymbolName(index));
        }
      } else if (indicators >= 2) {
        capacitors ? MapToCapacitor(*part) : MapToResistor(*part);
        confirmed.insert(part->GetSymbolName(index));
        list += CadstarTitle(*part, m_useValueAsTitle) + "\r\n";
      }
    }
  });
  // This replaces the whole "Good Mappings" text, including one left by a mapping by title. The
  // other two report boxes keep theirs.
  m_goodMappings = list;
  UpdateData(true);
}

void CAutoMapCadstarDlg::MapToCapacitor(CCadstarPart& part) { MapInto(m_pCapacitor.get(), kNeedCapacitorText, part); }

void CAutoMapCadstarDlg::MapToResistor(CCadstarPart& part) { MapInto(m_pResistor.get(), kNeedResistorText, part); }

// Numbers the pins of the target first, because the rows are then written from that same template.
// The target is the dialog's own copy of the choice, so the numbering carries over to the next
// part mapped to it. A database error is not caught here; it passes up to RunGuarded in
// MapTwoPinParts.
void CAutoMapCadstarDlg::MapInto(skemora::CPartTemplate* target, const char* missingText, CCadstarPart& part) {
  if (!target) {
    platform::Alert(missingText);
    return;
  }
  NumberUnnumberedPins(*target);
  part.m_bPinsAssigned = true;
  WritePinMapRows(*target, part);
}

void CAutoMapCadstarDlg::WritePinMapRows(skemora::CPartTemplate& qvPart, CCadstarPart& part) {
  UpdateData(false);
  WriteCadstarPinMapRows(qvPart, part);
}

// Splits the one match result in two: the return value says whether the packages correspond, and
// packagesMapped is overwritten on every call.
bool CAutoMapCadstarDlg::MatchPackages(CCadstarPart& part, skemora::CPartTemplate& qvPart, bool& packagesMapped) {
  const CadstarPackageMatch match = MatchCadstarPackages(part, qvPart);
  packagesMapped = match.packagesMapped;
  return match.corresponds;
}

void CAutoMapCadstarDlg::OnMapPartsByTitle() {
  UpdateData(false);
  RunGuarded([&] {
    // The three texts are taken over only after the whole run has returned. On a database error
    // the assignments are skipped and the boxes keep their earlier reports, unlike the partial
    // list of MapTwoPinParts.
    const CadstarTitleReport report = MapCadstarPartsByTitle(m_parts, m_useValueAsTitle);
    m_goodMappings = report.good;
    m_needsMapping = report.needing;
    m_packageMappings = report.packages;
  });
  UpdateData(true);
}

void CAutoMapCadstarDlg::OnStoreLibrary() {
  // m_libraryPath is only the name suggested in the save dialog; a different file chosen there
  // does not change it.
  StoreCadstarLibrary(app_, this, m_header, m_pLeadingBlock, m_parts, m_libraryPath);
}

void CAutoMapCadstarDlg::OnStoreLibraryHelp() { platform::Alert(kHelpStoreLibraryText); }

// Runs work that uses the database and turns a DbError into a message and false. The pin map set
// is shared through the context and may have been open when the error was thrown, so it is closed
// before the report and the next run does not find it open. Other exception types pass through.
bool CAutoMapCadstarDlg::RunGuarded(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const platform::db::DbError& error) {
    KettrinContext::Get().Sets().GetEaglePartPinMapSet()->CloseIfOpen();
    ReportDatabaseError(error);
    return false;
  }
}

// The two tables tie control ids to members, so a new text control needs one more entry. Traffic
// is not symmetric: the name lines and the check box go both ways, while the three report boxes
// are only written, never read back.
void CAutoMapCadstarDlg::UpdateData(bool toControls) {
  struct Binding {
    int id;
    std::string* value;
  };
  const Binding lines[] = {{kCapacitorNameEdit, &m_capacitorName}, {kResistorNameEdit, &m_resistorName}};
  const Binding boxes[] = {{kNeedsMappingEdit, &m_needsMapping},
                           {kGoodMappingsEdit, &m_goodMappings},
                           {kPackageMappingsEdit, &m_packageMappings}};
  if (toControls) {
    for (const Binding& b : lines) edits_[b.id]->setText(AutoMapQ(*b.value));
    for (const Binding& b : boxes) boxes_[b.id]->setPlainText(AutoMapQ(*b.value));
    useValue_->setChecked(m_useValueAsTitle);
  } else {
    for (const Binding& b : lines) *b.value = edits_[b.id]->text().toStdString();
    m_useValueAsTitle = useValue_->isChecked();
  }
}

}  // namespace kettrin
