/*
 * Provides the dialogs for grid options, zoom, line thickness and fill, together with the colour
 * chooser that the condition dialogs also use. Each exec() loads the members into the widgets,
 * runs the dialog and stores them after Accepted. The grid and thickness dialogs check their
 * ranges in accept(), so bad input keeps them open with the field focused. The fill colour alone
 * changes while its dialog is still open, and Cancel puts it back.
 */
#include "glyfedx/ViewDialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cctype>
#include <climits>

#include "common/fonts/FontAndColorChooser.h"
#include "platform/Messages.h"

namespace glyfedx {
namespace {

QDialogButtonBox* ViewAddOkCancel(QDialog* dialog, QLayout* layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
  return buttons;
}

// The three items are only suggestions: the list is editable, so a 3 can be typed, and
// CGridOptionsDlg::accept() has to check the range.
QComboBox* ResolutionList(QWidget* parent, const char* id) {
  auto* list = new QComboBox(parent);
  list->setObjectName(id);
  list->setEditable(true);
  list->setInsertPolicy(QComboBox::NoInsert);
  list->addItems({"1", "2", "4"});
  return list;
}

void Refuse(QWidget* field, const char* text, const char* caption) {
  platform::ShowMessage(text, caption, platform::Buttons::Ok, platform::Icon::Warning);
  field->setFocus();
  // Only a line edit gets its text selected; for the combo boxes of the grid dialog the cast gives
  // null and focus is all they get.
  if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}

}  // namespace

// Reads blanks, one optional sign and then digits, and stops at the first other character: "
// 12abc" gives 12, "-5" gives -5, and "abc" or an empty text gives 0. There is no error result, so
// a caller must treat 0 as possibly not a number.
int LeadingInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // Capping at INT_MAX after each digit keeps the next step, at most ten times that plus 9, well
  // inside long long. A long row of digits thus ends at INT_MAX, or -INT_MAX with a minus, and the
  // cast to int fits.
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
  return static_cast<int>(negative ? -value : value);
}

// ---- Grid options ---------------------------------------------------------------------------

CGridOptionsDlg::CGridOptionsDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Symbol Editor Grid Options");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  gridRes_ = ResolutionList(this, "2899");
  pinGridRes_ = ResolutionList(this, "2900");
  form->addRow("Grid Resolution", gridRes_);
  form->addRow("Pin Grid Resolution", pinGridRes_);
  layout->addLayout(form);
  showGrid_ = new QCheckBox("Show Grid", this);
  showGrid_->setObjectName("2922");
  snapAll_ = new QCheckBox("Snap All To Grid", this);
  snapAll_->setObjectName("2896");
  snapPins_ = new QCheckBox("Snap Pins To Grid", this);
  snapPins_->setObjectName("3295");
  // Hidden, yet still loaded and stored by exec(), so the caller's m_bSnapPins survives an OK.
  snapPins_->hide();
  layout->addWidget(showGrid_);
  layout->addWidget(snapAll_);
  layout->addWidget(snapPins_);
  layout->addWidget(new QLabel("Pins are automatically snapped to the pin grid.", this));
  buttons_ = ViewAddOkCancel(this, layout);
}

int CGridOptionsDlg::exec() {
  gridRes_->setCurrentText(QString::fromStdString(m_strGridRes));
  pinGridRes_->setCurrentText(QString::fromStdString(m_strPinGridRes));
  showGrid_->setChecked(m_bShowGrid != 0);
  snapAll_->setChecked(m_bSnapAll != 0);
  snapPins_->setChecked(m_bSnapPins != 0);
  const int result = QDialog::exec();
  if (result == QDialog::Accepted) {
    m_strGridRes = gridRes_->currentText().toStdString();
    m_strPinGridRes = pinGridRes_->currentText().toStdString();
    m_bShowGrid = showGrid_->isChecked() ? 1 : 0;
    m_bSnapAll = snapAll_->isChecked() ? 1 : 0;
    m_bSnapPins = snapPins_->isChecked() ? 1 : 0;
  }
  return result;
}

void CGridOptionsDlg::accept() {
  for (QComboBox* list : {gridRes_, pinGridRes_}) {
    // Only the leading number is checked, while exec() stores the text as typed: "8x" passes as 8
    // and is kept as "8x". Text without a number counts as 0 and falls below the range. The first
    // list that fails ends the check, so one message appears at a time.
    const int resolution = LeadingInteger(list->currentText().toStdString());
    if (resolution < 1 || resolution > 32) {
      Refuse(list, kGridResolutionRange, "Symbol Editor Grid Options");
      return;
    }
  }
  QDialog::accept();
}

// ---- Zoom factor ----------------------------------------------------------------------------

CZoomFactorDlg::CZoomFactorDlg(QWidget* parent, double zoom, double maximum)
    : platform::ZoomFactorDialog(parent, QString::number(zoom, 'g', 15).toStdString(), {kNote, true, maximum}),
      m_dZoom(zoom) {}

int CZoomFactorDlg::exec() {
  // Set again here because m_dZoom may have changed since the constructor ran. Fifteen significant
  // digits show 0.1 as 0.1, without the binary rounding tail that 17 would bring out.
  Edit()->setText(QString::number(m_dZoom, 'g', 15));
  const int result = platform::ZoomFactorDialog::exec();
  if (result == QDialog::Accepted) m_dZoom = Edit()->text().trimmed().toDouble();
  return result;
}

// ---- Thickness ------------------------------------------------------------------------------

CThicknessDlg::CThicknessDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Thickness");
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  edit_ = new QLineEdit(this);
  edit_->setObjectName("2039");
  form->addRow("Thickness", edit_);
  layout->addLayout(form);
  buttons_ = ViewAddOkCancel(this, layout);
}

int CThicknessDlg::exec() {
  edit_->setText(QString::number(m_nThickness));
  const int result = QDialog::exec();
  if (result == QDialog::Accepted) m_nThickness = edit_->text().trimmed().toInt();
  return result;
}

void CThicknessDlg::accept() {
  bool isNumber = false;
  const int value = edit_->text().trimmed().toInt(&isNumber);
  if (!isNumber) return Refuse(edit_, kEnterInteger, "Thickness");
  // Both ends are allowed, so 0 and 100 pass while -1 and 101 are refused.
  if (value < 0 || value > 100) return Refuse(edit_, kThicknessRange, "Thickness");
  QDialog::accept();
}

// ---- Fill -----------------------------------------------------------------------------------

bool ChooseColor(QWidget* parent, ColorRef& color) {
  // Cancel in the chooser yields an invalid QColor; the caller's colour then stays untouched and
  // the result is false. The option selects Qt's own dialog rather than the platform's.
  const QColor picked =
      QColorDialog::getColor(common::ToQColor(color), parent, "Color", QColorDialog::DontUseNativeDialog);
  if (!picked.isValid()) return false;
  color = common::ToColourRef(picked);
  return true;
}

CFillDlg::CFillDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Fill the Graphic Object");
  auto* layout = new QVBoxLayout(this);
  fill_ = new QCheckBox("Fill the graphic", this);
  fill_->setObjectName("2042");
  color_ = new QPushButton("Fill Color...", this);
  color_->setObjectName("2348");
  color_->setAutoDefault(false);
  layout->addWidget(fill_);
  layout->addWidget(color_);
  buttons_ = ViewAddOkCancel(this, layout);
  connect(color_, &QPushButton::clicked, this, [this] {
    // The chooser starts at black whatever m_crFill holds. The local variable keeps that black out
    // of the member when the chooser is cancelled.
    ColorRef chosen = MakeColorRef(0, 0, 0);
    if (ChooseColor(this, chosen)) m_crFill = chosen;
  });
}

int CFillDlg::exec() {
  fill_->setChecked(m_bFill != 0);
  // Needed because the button writes m_crFill as soon as a colour is picked, before this dialog is
  // accepted or cancelled.
  const ColorRef preset = m_crFill;
  const int result = QDialog::exec();
  if (result == QDialog::Accepted)
    m_bFill = fill_->isChecked() ? 1 : 0;
  else
    m_crFill = preset;
  return result;
}

}  // namespace glyfedx
