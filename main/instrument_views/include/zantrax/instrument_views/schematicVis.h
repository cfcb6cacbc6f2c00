#pragma once
// The modal dialog "Animated Schematic Visualizations": what the schematics of a project show
// while a simulation runs and how the values are ranged. It holds no settings of its own: it
// enables its controls and resizes itself; the project loads it and reads it back on OK. Its
// switches and pages are the shared display-option controls (VisOptionControls.h).
//
// Compact it is 212 x 456 (212 x 412 after "<-- Collapse"); an options button widens it to
// 460 x 450 with the page of its quantity.
#include <QDialog>

#include "zantrax/instrument_views/VisOptionControls.h"
#include "zantrax/projects/DisplayOptions.h"

class QPushButton;

namespace zantrax {

class TFormSchematicVis : public QDialog, public VisOptionControls {
 public:
  explicit TFormSchematicVis(QWidget* parent = nullptr);

  // Event handlers.
  void FormShow();
  void ButtonVoltOptionsClick() { ShowPage(0); }
  void ButtonCurrentOptionsClick() { ShowPage(1); }
  void ButtonPowerOptionsClick() { ShowPage(2); }
  void ButtonDigitalOptionsClick() { ShowPage(3); }
  void ButtonCollapseClick();

  QPushButton* ButtonCollapse;
  QPushButton *ctlOK, *ctlCancel, *ctlHelp;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowPage(int page);
};

// Shows the dialog modally over the controls; true on OK, the controls then taken from it. The
// dialog is destroyed either way.
bool RunSchematicVisDialog(DisplayOptionControls& controls, QWidget* parent = nullptr);
// Projects open the dialog through this from now on.
void InstallSchematicVisDialog(QWidget* parent = nullptr);

}  // namespace zantrax
