/*
 * Lets the user edit a list of external library paths, kept in m_paths and mirrored row for row in
 * the list box. Showing the dialog fills the box from m_paths, and adding or removing changes both
 * at once, without waiting for OK. The box must stay unsorted, since a row number serves as the
 * index into m_paths.
 */
#include "zantrax/partspanel/LibraryDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "PanelSupport.h"
#include "zantrax/partspanel/PartsPanelContext.h"

namespace zantrax {

TFormLibraryEditor::TFormLibraryEditor(QWidget* owner) : QDialog(owner) {
  setObjectName("FormLibraryEditor");
  setWindowTitle("External Spice Library Editor");
  auto* column = new QVBoxLayout(this);
  Label1 = new QLabel("External Spice Library Paths", this);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  column->addWidget(Label1);
  column->addWidget(ListBox1, 1);
  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](QPushButton*& b, const char* name, const char* caption) {
    b = new QPushButton(caption, this);
    b->setObjectName(name);
    // Buttons in a dialog are auto-default otherwise, and Enter could then press one of them.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  };
  button(ButtonAddLib, "ButtonAddLib", "Add New Library...");
  button(ButtonRemove, "ButtonRemove", "Remove Library");
  buttons->addStretch(1);
  button(ButtonOK, "ButtonOK", "OK");
  button(ButtonCancel, "ButtonCancel", "Cancel");
  column->addLayout(buttons);
  resize(520, 300);
  connect(ButtonAddLib, &QPushButton::clicked, this, [this] { ButtonAddLibClick(); });
  connect(ButtonRemove, &QPushButton::clicked, this, [this] { ButtonRemoveClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormLibraryEditor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, as on restoring a minimized window. Refilling
  // then would lose the selection.
  if (event->spontaneous()) return;
  ListBox1->clear();
  for (const CString& path : m_paths) ListBox1->addItem(panel::Q(std::string(path)));
}

void TFormLibraryEditor::ButtonAddLibClick() {
  const auto& open = PartsPanelContext::Get().openFileDialog;
  if (!open) return;
  const std::optional<std::string> file = open(kOpenLibraryTitle, kLibraryExtension);
  if (!file || file->empty()) return;
  m_paths.Add(CString(*file));
  ListBox1->addItem(panel::Q(*file));
}

void TFormLibraryEditor::ButtonRemoveClick() {
  QListWidgetItem* item = ListBox1->currentItem();
  // The current item can be unselected, and then nothing is removed.
  if (!item || !item->isSelected()) return;
  const int row = ListBox1->row(item);
  m_paths.RemoveAt(row);
  // takeItem hands the item over to the caller, so it must be deleted here.
  delete ListBox1->takeItem(row);
}

}  // namespace zantrax
