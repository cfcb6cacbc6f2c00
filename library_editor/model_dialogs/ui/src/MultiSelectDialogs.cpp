/*
 * Shows a sorted list of names in a dialog, lets the user select several and collects the chosen
 * texts in result_. The base class makes the controls and handles both buttons; each derived class
 * supplies its captions and calls its own FillList from its constructor. FillList reads one text
 * column of a record set through AllTexts and hands it to Fill, so the list is complete before the
 * dialog is shown.
 */
#include "kettrin/MultiSelectDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

#include "ModelDialogControls.h"
#include "common/PartsRecordSets.h"
#include "common/SimModelSets.h"
#include "kettrin/KettrinApp.h"
#include "platform/Text.h"
#include "platform/WaitCursor.h"

namespace kettrin {

using namespace model_dialogs;

namespace {

// The casts are needed because tolower is undefined for negative char values. "nmos" and "NMOS" do
// not come before one another, so a sort treats them as equal.
bool NoCaseBefore(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// Every row's text of the member, the set opened on no filter and closed again.
template <class Set, class Member>
std::vector<std::string> AllTexts(Set& set, Member member) {
  std::vector<std::string> texts;
  set.CloseIfOpen();
  // The filter is emptied and not put back afterwards, so code that opens the same set later has
  // to set the filter it needs.
  set.m_filter = {};
  set.Open();
  for (; !set.IsEOF(); set.MoveNext()) texts.push_back(set.*member);
  set.CloseIfOpen();
  return texts;
}

}  // namespace

CNameMultiSelectDlg::CNameMultiSelectDlg(CKettrinApp& app, const char* caption, const char* label,
                                         int listID, QWidget* parent)
    : QDialog(parent), app_(app) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  label_ = new QLabel(label, this);
  layout->addWidget(label_);
  list_ = new QListWidget(this);
  list_->setObjectName(ControlName(listID));
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setMinimumSize(220, 260);
  layout->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  select_ = new QPushButton("Select", this);
  select_->setObjectName("select");
  select_->setDefault(true);
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setObjectName("cancel");
  // Otherwise Cancel would become the default button on getting the focus, and Enter would then
  // press it.
  cancel_->setAutoDefault(false);
  buttons->addWidget(select_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(select_, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void CNameMultiSelectDlg::Fill(std::vector<std::string> names) {
  // Trailing blanks go before the sort, so they affect neither the order nor the texts that reach
  // result_.
  for (std::string& name : names) name = std::string(platform::TrimRight(name));
  // Being stable, the sort leaves names that differ just in case in the order the set gave them.
  // Duplicates stay as separate rows.
  std::stable_sort(names.begin(), names.end(), NoCaseBefore);
  list_->clear();
  for (const std::string& name : names) list_->addItem(ToQ(name));
}

void CNameMultiSelectDlg::OnOK() {
  // At most this many selected entries are taken, as the list box hands them out.
  constexpr int kMaxSelected = 15000;
  // Rows are taken from top to bottom, whatever order they were clicked in. With none selected the
  // dialog still accepts and result_ gains nothing.
  int taken = 0;
  for (int row = 0; row < list_->count() && taken < kMaxSelected; ++row)
    if (list_->item(row)->isSelected()) {
      result_.push_back(FromQ(list_->item(row)->text()));
      ++taken;
    }
  accept();
}

CProcessModelMultiSelectDlg::CProcessModelMultiSelectDlg(CKettrinApp& app, QWidget* parent)
    : CNameMultiSelectDlg(app, "Select Process Models", "Technology Model Bin", 1130, parent) {
  FillList();
}

void CProcessModelMultiSelectDlg::FillList() {
  const platform::WaitCursor wait;
  Fill(AllTexts(*app_.Sets().GetSpiceModelSet(), &common::CSpiceModSet::m_modelName));
}

CProcessModelTypeMultiSelectDlg::CProcessModelTypeMultiSelectDlg(CKettrinApp& app, QWidget* parent)
    : CNameMultiSelectDlg(app, "Select Process Model Types", "Technology Model Type Bin", 1241,
                          parent) {
  FillList();
}

void CProcessModelTypeMultiSelectDlg::FillList() {
  const platform::WaitCursor wait;
  Fill(AllTexts(*app_.Sets().GetTechModelTypeSet(), &common::CTechModelTypeSet::m_name));
}

// Uses list ID 1241 like the process model type dialog, so the list's object name does not tell
// the two apart.
CParamSubModelTypeMultiSelectDlg::CParamSubModelTypeMultiSelectDlg(CKettrinApp& app, QWidget* parent)
    : CNameMultiSelectDlg(app, "Select Parameterized Subcircuit Model Types",
                          "Parameterized Subcircuit Model Type Bin", 1241, parent) {
  FillList();
}

void CParamSubModelTypeMultiSelectDlg::FillList() {
  const platform::WaitCursor wait;
  Fill(AllTexts(*app_.Sets().GetParamSubDefnSet(), &common::CParamSubDefnSet::m_name));
}

CSimModelMultiSelectDlg::CSimModelMultiSelectDlg(CKettrinApp& app, QWidget* parent)
    : CNameMultiSelectDlg(app, "Select Simulation Models", "Simulation Model Bin", 1223, parent) {
  FillList();
}

void CSimModelMultiSelectDlg::FillList() {
  const platform::WaitCursor wait;
  Fill(AllTexts(*app_.Sets().GetSimModelSet(), &common::CSimModSet::m_Name));
}

}  // namespace kettrin
