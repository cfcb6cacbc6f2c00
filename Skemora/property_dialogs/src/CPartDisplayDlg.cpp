#include "skemora/CPartDisplayDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/fonts/FontAndColorChooser.h"
#include "platform/Help.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/OptionsSheet.h"

namespace skemora {

namespace {

using C = PartDisplayChoices;

constexpr std::array<const char*, C::kShowCount> kShowTexts = {
    "Show X through unmodelled part pins", "Show Device Names", "Show Pad Names",
    "Show Part-Pin Names", "Show Part Values", "Show Part Text", "Show Part Ref. Names"};
constexpr std::array<const char*, C::kLabelCount> kFontTexts = {
    "Ref Name Font", "Values Font", "Part Static Text Font", "Device Name Font"};

Qt::CheckState StateOf(int flag) {
  if (flag == C::kDefault) return Qt::PartiallyChecked;
  return flag ? Qt::Checked : Qt::Unchecked;
}

int FlagOf(Qt::CheckState state) {
  if (state == Qt::PartiallyChecked) return C::kDefault;
  return state == Qt::Checked ? 1 : 0;
}

}  // namespace

CPartDisplayDlg::CPartDisplayDlg(CPart* part, const PartDisplayChoices& choices,
                                 std::string helpFile, QWidget* parent)
    : QDialog(parent), m_pPart(part), helpFile_(std::move(helpFile)), fonts_(choices.fonts) {
  setWindowTitle("Part Display Options");
  setObjectName("3213");
  auto* layout = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  layout->addLayout(groups);
  auto* shown = new QGroupBox("If checkbox is gray, then use defaults", this);
  auto* showColumn = new QVBoxLayout(shown);
  auto* fonts = new QGroupBox("Fonts", this);
  auto* grid = new QGridLayout(fonts);
  groups->addWidget(shown);
  groups->addWidget(fonts, 1);
  for (int i = 0; i < C::kShowCount; ++i) {
    auto* box = new QCheckBox(kShowTexts[i], this);
    box->setObjectName(QString::number(kShowBoxes[i]));
    box->setTristate(true);
    box->setCheckState(StateOf(choices.show[i]));
    showColumn->addWidget(box);
    show_[i] = box;
  }
  for (int k = 0; k < C::kLabelCount; ++k) {
    fontButtons_[k] = new QPushButton(kFontTexts[k], this);
    fontButtons_[k]->setObjectName(QString::number(kFontButtons[k]));
    samples_[k] = new OptionsSample(&fonts_[k], nullptr, this);
    samples_[k]->setObjectName(QString::number(kSamples[k]));
    overrides_[k] = new QCheckBox("Override Defaults", this);
    overrides_[k]->setObjectName(QString::number(kOverrideBoxes[k]));
    overrides_[k]->setChecked(choices.overrides[k] != 0);
    grid->addWidget(fontButtons_[k], k, 0);
    grid->addWidget(samples_[k], k, 1);
    grid->addWidget(overrides_[k], k, 2);
    connect(fontButtons_[k], &QPushButton::clicked, this, [this, k] { OnFont(k); });
  }
  grid->setRowStretch(C::kLabelCount, 1);
  thisInstanceOnly_ = new QCheckBox("Apply to this Symbol Instance Only", this);
  thisInstanceOnly_->setObjectName(QString::number(kThisInstanceOnly));
  thisInstanceOnly_->setChecked(choices.thisInstanceOnly != 0);
  layout->addWidget(thisInstanceOnly_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  DisableRowsWithoutField();
}

void CPartDisplayDlg::DisableRowsWithoutField() {
  CSymbol symbol;
  const bool loaded = m_pPart && m_pPart->LoadSymbol(symbol);
  std::array<bool, C::kLabelCount> has{};
  if (loaded) {
    const bool refName = CPart::FindRefNameField(symbol) != nullptr;
    const bool title = CPart::FindTitleField(symbol) != nullptr;
    has[C::kRefNameFont] = refName || title;
    has[C::kDeviceNameFont] = CPart::FindDevNameField(symbol) || (refName && title);
    has[C::kStaticTextFont] = m_pPart->FindPlainField(symbol, 0) != nullptr;
    has[C::kValuesFont] = m_pPart->FindParameterTextField(symbol) != nullptr;
  }
  for (int k = 0; k < C::kLabelCount; ++k) {
    fontButtons_[k]->setEnabled(has[k]);
    overrides_[k]->setEnabled(has[k]);
    samples_[k]->setEnabled(has[k]);
  }
}

void CPartDisplayDlg::OnFont(int label) {
  OptionsFont& row = fonts_[label];
  common::LogFont font = row.font;
  std::uint32_t colour = row.color;
  int size = row.pointSize;
  if (!common::ChooseFontAndColor(font, colour, size, this)) return;
  row.font = font;
  row.color = colour;
  row.pointSize = static_cast<std::int16_t>(size);
  samples_[label]->update();
}

PartDisplayChoices CPartDisplayDlg::Choices() const {
  PartDisplayChoices c;
  for (int i = 0; i < C::kShowCount; ++i) c.show[i] = FlagOf(show_[i]->checkState());
  c.fonts = fonts_;
  for (int k = 0; k < C::kLabelCount; ++k) c.overrides[k] = overrides_[k]->isChecked() ? 1 : 0;
  c.thisInstanceOnly = thisInstanceOnly_->isChecked() ? 1 : 0;
  return c;
}

QWidget* CPartDisplayDlg::Sample(int label) const { return samples_[label]; }

void CPartDisplayDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    platform::ShowHelpKeyword(helpFile_, kPartDisplayHelpKeyword);
    return;
  }
  QDialog::keyPressEvent(event);
}

bool RunPartDisplayDialog(CCktDoc&, CPart& part, PartDisplayChoices& choices,
                          const std::string& helpFile) {
  CPartDisplayDlg dialog(&part, choices, helpFile);
  if (dialog.exec() != QDialog::Accepted) return false;
  choices = dialog.Choices();
  return true;
}

}  // namespace skemora
