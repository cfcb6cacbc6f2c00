/*
 * Lets the user pick the font, colour and size of the document's free texts, or tick that the
 * default font is used instead. The dialog works on its own copy of the font record, which the
 * font button changes and the sample beside it shows. RunFreeTextFontDialog runs it modally and
 * copies the record and the tick back after OK, so Cancel leaves the caller's values as they were.
 */
#include "skemora/CFreeTextFontDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/fonts/FontAndColorChooser.h"
#include "skemora/CCktDoc.h"
#include "skemora/OptionsSheet.h"

namespace skemora {

namespace {

bool HasFreeTexts(const CCktDoc* doc) {
  if (!doc) return false;
  // Slots may hold null entries, so a list with slots can still have no texts; the first entry
  // that is not null decides.
  for (const CElementInList* e : doc->m_dirtyTexts.Slots())
    if (e) return true;
  return false;
}

}  // namespace

CFreeTextFontDlg::CFreeTextFontDlg(CCktDoc* document, const OptionsFont& freeText, bool useDefault,
                                   QWidget* parent)
    : QDialog(parent), freeText_(freeText) {
  setWindowTitle("Set Free Text Field Font");
  setObjectName("3152");
  auto* layout = new QVBoxLayout(this);
  auto* row = new QGridLayout;
  layout->addLayout(row);
  fontButton_ = new QPushButton("Free Text Field Font", this);
  fontButton_->setObjectName(QString::number(kFreeTextFontButton));
  sample_ = new OptionsSample(&freeText_, nullptr, this);
  sample_->setObjectName(QString::number(kFreeTextSample));
  useDefault_ = new QCheckBox("Use Default Free Text Font", this);
  useDefault_->setObjectName(QString::number(kUseDefaultCheck));
  useDefault_->setChecked(useDefault);
  row->addWidget(fontButton_, 0, 0);
  row->addWidget(sample_, 0, 1);
  row->addWidget(useDefault_, 1, 0, 1, 2);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(fontButton_, &QPushButton::clicked, this, [this] { OnFreeTextFont(); });

  // Without a document or without free texts both controls are greyed, and OK then hands back the
  // values the dialog was opened with.
  const bool texts = HasFreeTexts(document);
  fontButton_->setEnabled(texts);
  useDefault_->setEnabled(texts);
}

bool CFreeTextFontDlg::UseDefault() const { return useDefault_->isChecked(); }

QWidget* CFreeTextFontDlg::Sample() const { return sample_; }

void CFreeTextFontDlg::OnFreeTextFont() {
  // The chooser works on locals, so a cancelled choice leaves freeText_ and the sample untouched.
  common::LogFont font = freeText_.font;
  std::uint32_t colour = freeText_.color;
  int size = freeText_.pointSize;
  if (!common::ChooseFontAndColor(font, colour, size, this)) return;
  freeText_.font = font;
  freeText_.color = colour;
  freeText_.pointSize = static_cast<std::int16_t>(size);
  sample_->update();
}

bool RunFreeTextFontDialog(CCktDoc& document, OptionsFont& freeText, int& useDefault) {
  CFreeTextFontDlg dialog(&document, freeText, useDefault != 0);
  if (dialog.exec() != QDialog::Accepted) return false;
  freeText = dialog.FreeTextFont();
  useDefault = dialog.UseDefault() ? 1 : 0;
  return true;
}

}  // namespace skemora
