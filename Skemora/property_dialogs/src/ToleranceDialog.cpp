/*
 * Edits the instance and lot tolerances of one value for Monte Carlo runs. The constructor splits
 * each stored tolerance text into a number and a percent choice, and Apply() joins them again and
 * writes both sets to the value. EditValueTolerance() runs the dialog and calls Apply() only after
 * OK, so Cancel leaves the value as it was.
 */
#include "skemora/ToleranceDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <string>

#include "platform/Text.h"
#include "skemora/CValue.h"
#include "DialogText.h"

namespace skemora {

namespace {

// The tolerance without its trailing blanks and "%"; percent tells whether it had the sign.
std::string WithoutPercent(std::string text, bool& percent) {
  // "5 % " is trimmed to "5 %", loses its sign and is trimmed again to "5", with percent set to
  // true. The flag is written for any text, so a caller may reuse the same variable.
  text = std::string(platform::TrimRight(text));
  percent = !text.empty() && text.back() == '%';
  if (percent) {
    text.pop_back();
    text = std::string(platform::TrimRight(text));
  }
  return text;
}

QComboBox* Choice(const char* name, const QStringList& items) {
  auto* box = new QComboBox;
  box->setObjectName(name);
  box->addItems(items);
  return box;
}

// The group's choice; a group outside the list (other than none) is offered as its own, so
// that OK keeps it.
void ChooseGroup(QComboBox* box, int group) {
  // Group 3 is found at index 4, after the empty entry and 0 to 2. Group 12 is not found, so it is
  // appended at index 11 and selected there. A negative group selects nothing.
  const QString text = group < 0 ? QString() : QString::number(group);
  int at = box->findText(text);
  if (at < 0 && group >= 0) {
    box->addItem(text);
    at = box->count() - 1;
  }
  box->setCurrentIndex(group < 0 ? -1 : at);
}

// Distributions are named in any letter case.
void ChooseText(QComboBox* box, const std::string& text) {
  // MatchFixedString ignores case, so "gaussian" selects GAUSSIAN, and the capitals are what
  // Apply() then stores.
  box->setCurrentIndex(text.empty() ? -1 : box->findText(Q(text), Qt::MatchFixedString));
}

// Undoes ChooseGroup(): no selection and the empty entry both give -1, while "0" is a real group.
int GroupOf(const QComboBox* box) {
  const QString text = box->currentText().trimmed();
  return text.isEmpty() ? -1 : text.toInt();
}

// "5" with the percent choice becomes "5%", and a typed "5%" does not get a second sign. Empty
// text stays empty, so a tolerance that was not entered is not stored as a lone "%".
std::string Stored(const QLineEdit* edit, const QComboBox* percent) {
  std::string text = S(edit->text());
  if (percent->currentText() == "%" && !text.empty() && text.back() != '%') text += '%';
  return text;
}

}  // namespace

CMCToleranceDlg::CMCToleranceDlg(const CValue& value, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Tolerance Settings for Monte Carlo");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  const char* titles[] = {"Tolerance", "Is Percent?", "Distribution", "Group"};
  for (int c = 0; c < 4; ++c) grid->addWidget(new QLabel(titles[c]), 0, c + 1);
  // The blank entry means the tolerance is applied directly. Stored() compares with "%" alone, so
  // the blank and no selection count the same.
  const QStringList percents{"%", " "};
  const QStringList distributions{"GAUSSIAN", "UNIFORM"};
  QStringList groups{""};
  for (int g = 0; g <= 9; ++g) groups << QString::number(g);

  tolerance_ = new QLineEdit;
  tolerance_->setObjectName("tolerance");
  percent_ = Choice("percent", percents);
  distribution_ = Choice("distribution", distributions);
  group_ = Choice("group", groups);
  lotTolerance_ = new QLineEdit;
  lotTolerance_->setObjectName("lotTolerance");
  lotPercent_ = Choice("lotPercent", percents);
  lotDistribution_ = Choice("lotDistribution", distributions);
  lotGroup_ = Choice("lotGroup", groups);
  grid->addWidget(new QLabel("Instance"), 1, 0);
  grid->addWidget(tolerance_, 1, 1);
  grid->addWidget(percent_, 1, 2);
  grid->addWidget(distribution_, 1, 3);
  grid->addWidget(group_, 1, 4);
  grid->addWidget(new QLabel("Lot"), 2, 0);
  grid->addWidget(lotTolerance_, 2, 1);
  grid->addWidget(lotPercent_, 2, 2);
  grid->addWidget(lotDistribution_, 2, 3);
  grid->addWidget(lotGroup_, 2, 4);
  note_ = new QLabel(
      "With the percent sign, parameter values are scaled proportionally by the tolerance.  If "
      "there is no percent sign, then the tolerance is applied directly to the parameter.");
  note_->setObjectName("note");
  note_->setWordWrap(true);
  layout->addWidget(note_);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons_);

  ChooseText(distribution_, value.GetDistribution());
  ChooseText(lotDistribution_, value.GetLotDistribution());
  ChooseGroup(group_, value.GetGroup());
  ChooseGroup(lotGroup_, value.GetLotGroup());
  bool percent = false;
  // The text has to be set before the percent choice below, which tests whether the edit is empty.
  tolerance_->setText(Q(WithoutPercent(value.GetTolerance(), percent)));
  // An empty instance tolerance is offered as a percentage; an empty lot one as nothing.
  percent_->setCurrentIndex(percent || tolerance_->text().isEmpty() ? 0 : -1);
  // This call overwrites percent, so the instance row must be finished with it by now.
  lotTolerance_->setText(Q(WithoutPercent(value.GetLotTolerance(), percent)));
  lotPercent_->setCurrentIndex(percent ? 0 : -1);
}

// The value receives whole rows: the text, distribution and group of a row go in together, even if
// the user changed just one of them.
void CMCToleranceDlg::Apply(CValue& value) const {
  value.SetDeviceTolerance(Stored(tolerance_, percent_), S(distribution_->currentText()),
                           GroupOf(group_));
  value.SetLotTolerance(Stored(lotTolerance_, lotPercent_), S(lotDistribution_->currentText()),
                        GroupOf(lotGroup_));
}

// A null value returns false without opening a dialog. True tells that OK was pressed, even if
// nothing was changed.
bool EditValueTolerance(CValue* value, QWidget* parent) {
  if (!value) return false;
  CMCToleranceDlg dialog(*value, parent ? parent : QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.Apply(*value);
  return true;
}

}  // namespace skemora
