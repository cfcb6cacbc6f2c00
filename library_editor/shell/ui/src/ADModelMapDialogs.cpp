#include "kettrin/ADModelMapDialogs.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>
#include <utility>

#include "common/ModelTextSets.h"
#include "common/PartsRecordSets.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/NameLookups.h"
#include "platform/Database.h"

namespace kettrin {

namespace db = platform::db;

namespace {

QPushButton* MapsButton(QWidget* parent, QLayout* layout, const char* text, int id) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QStringLiteral("c%1").arg(id));
  button->setAutoDefault(false);
  layout->addWidget(button);
  return button;
}

}  // namespace

CADModelMapsDlg::CADModelMapsDlg(db::Database* database, QWidget* parent)
    : QDialog(parent), database_(database) {
  setWindowTitle(QStringLiteral("Analog To Digital Model Mappings"));
  setObjectName(QStringLiteral("dialog23069"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Analog Model name / Digital Model name"), this));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("c%1").arg(kMapList));
  list_->setSortingEnabled(true);
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  connect(MapsButton(this, buttons, "Add Model-map...", kAddButton), &QPushButton::clicked, this,
          [this] { OnAddMap(); });
  connect(MapsButton(this, buttons, "Edit Model-map...", kEditButton), &QPushButton::clicked,
          this, [this] { OnEditMap(); });
  connect(MapsButton(this, buttons, "Delete Model-map", kDeleteButton), &QPushButton::clicked,
          this, [this] { OnDeleteMap(); });
  connect(MapsButton(this, buttons, "Close", kCloseButton), &QPushButton::clicked, this,
          &QDialog::reject);
  connect(list_, &QListWidget::currentRowChanged, this, [this] { OnSelchangeMapList(); });
  RefreshList();
}

void CADModelMapsDlg::RefreshList() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QSignalBlocker blocker(list_);
  list_->clear();
  analogName.clear();
  digitalName.clear();
  if (database_) {
    std::set<std::pair<std::int64_t, std::int64_t>> seen;
    common::CADmodelMapSet set(database_);
    set.Open();
    for (; !set.IsEOF(); set.MoveNext()) {
      if (!seen.insert({set.m_Analog_ID, set.m_Digital_ID}).second) continue;
      const std::string line =
          SimModelIDToName(set.m_Analog_ID) + "\t" + SimModelIDToName(set.m_Digital_ID);
      list_->addItem(QString::fromStdString(line));
    }
    set.Close();
  }
  QApplication::restoreOverrideCursor();
}

void CADModelMapsDlg::OnSelchangeMapList() {
  const QListWidgetItem* item = list_->currentItem();
  const std::string line = item ? item->text().toStdString() : std::string();
  const std::size_t tab = line.find('\t');
  if (tab != std::string::npos && tab > 0) {
    analogName = line.substr(0, tab);
    digitalName = line.substr(tab + 1);
  } else {
    analogName.clear();
    digitalName.clear();
  }
}

void CADModelMapsDlg::OnAddMap() {
  if (editMap) editMap("", "");
  RefreshList();
}

void CADModelMapsDlg::OnEditMap() {
  if (editMap) editMap(analogName, digitalName);
  RefreshList();
}

void CADModelMapsDlg::OnDeleteMap() {
  if (database_ && !analogName.empty()) {
    const std::int64_t analogID = SimModelNameToID(analogName);
    const std::int64_t digitalID = SimModelNameToID(digitalName);
    common::CADmodelMapSet& set = *KettrinContext::Get().Sets().GetADmodelMapSet();
    db::Transaction transaction(*database_);
    set.CloseIfOpen();
    set.m_filter = db::Condition::And(
        {db::Condition::Eq("Analog ID", analogID), db::Condition::Eq("Digital ID", digitalID)});
    set.m_sort.clear();
    set.Open();
    for (; !set.IsEOF(); set.MoveNext()) set.Delete();
    set.Close();
    set.m_filter = db::Condition();
    transaction.Commit();
  }
  RefreshList();
}

}  // namespace kettrin
