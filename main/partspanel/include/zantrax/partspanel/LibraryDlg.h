#pragma once
// The external library list dialog "External Spice Library Editor": edits a project's list of
// SPICE library files, each of which becomes one ".include" line of the project's netlist, in
// the list's order. The paths are kept as chosen and never opened here; a path may be listed
// twice. The caller fills m_paths before showing the dialog and takes it back only on OK.
#include <QDialog>

#include "zantrax/core/objdef.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace zantrax {

class TFormLibraryEditor final : public QDialog {
 public:
  explicit TFormLibraryEditor(QWidget* owner = nullptr);

  // The file chosen in the "Open Library" dialog joins the end of the list.
  void ButtonAddLibClick();
  // The selected entry leaves the list; nothing without a selection.
  void ButtonRemoveClick();

  // The path list; ListBox1 holds the same paths in the same order.
  CStringArray m_paths;

  QLabel* Label1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QPushButton *ButtonAddLib = nullptr, *ButtonRemove = nullptr, *ButtonOK = nullptr,
              *ButtonCancel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

inline constexpr const char* kOpenLibraryTitle = "Open Library";
inline constexpr const char* kLibraryExtension = "lib";

}  // namespace zantrax
