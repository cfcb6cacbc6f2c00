// "Auto Map to CADSTAR": the choosers, the bulk mappings and the library written back.
#include "kettrin/AutoMapCadstarDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "kettrin/KettrinApp.h"
#include "skemora/CPartTemplate.h"

namespace kettrin {

namespace {

QString AutoMapQ(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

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
    b->setAutoDefault(false);
    buttons_[id] = b;
    return b;
  };
  auto edit = [&](int id) {
    auto* box = new QLineEdit(this);
    named(box, id);
    box->setReadOnly(true);
    edits_[id] = box;
    return box;
  };
  auto box = [&](int id) {
    auto* text = new QPlainTextEdit(this);
    named(text, id);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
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

int CAutoMapCadstarDlg::exec() {
  UpdateData(true);
  return QDialog::exec();
}

void CAutoMapCadstarDlg::OnChooseCapacitor() {}
void CAutoMapCadstarDlg::OnChooseResistor() {}
void CAutoMapCadstarDlg::OnMapCapacitors() {}
void CAutoMapCadstarDlg::OnMapResistors() {}
void CAutoMapCadstarDlg::MapToCapacitor(CCadstarPart&) {}
void CAutoMapCadstarDlg::MapToResistor(CCadstarPart&) {}
void CAutoMapCadstarDlg::WritePinMapRows(skemora::CPartTemplate&, CCadstarPart&) {}
bool CAutoMapCadstarDlg::MatchPackages(CCadstarPart&, skemora::CPartTemplate&, bool& packagesMapped) {
  packagesMapped = false;
  return false;
}
void CAutoMapCadstarDlg::OnMapPartsByTitle() {}
void CAutoMapCadstarDlg::OnStoreLibrary() {}
void CAutoMapCadstarDlg::OnStoreLibraryHelp() {}
void CAutoMapCadstarDlg::ChooseInto(const char*, std::unique_ptr<skemora::CPartTemplate>&, std::string&) {}
void CAutoMapCadstarDlg::MapTwoPinParts(bool) {}
void CAutoMapCadstarDlg::MapInto(skemora::CPartTemplate*, const char*, CCadstarPart&) {}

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
