#pragma once
// The source property sheet: "Voltage Source Properties" (or "Current Source Properties") with
// its pages "DC and Transient" (CSrcPg3) and "Small Signal AC and Distortion" (CSrcPg2), in
// that order. Everything the pages do lands on the edit record and its working copy, a clone
// of the source; the source itself is changed by its EditProperties after OK, so Cancel leaves
// it as it was.
#include <QDialog>

#include "skemora/CSourceBehavior.h"
#include "skemora/PropertiesDialog.h"

class QTabWidget;

namespace skemora {

class CSrcPg2;
class CSrcPg3;

class CSrcSheet : public CPropertiesDialog {
  Q_OBJECT

 public:
  // The pages built on the edit (its working copy must be set); firstPage 0 shows "DC and
  // Transient" first, 1 "Small Signal AC and Distortion".
  explicit CSrcSheet(SourceSheetEdit& edit, QWidget* parent = nullptr, int firstPage = 0);

  // OK takes the pages' contents into the edit. Refused with a message, the sheet staying open
  // on the page at fault: a changed value that is no number nor formula of the circuit's
  // parameters (the DC value and the waveform values must be given, the small-signal ones may
  // be empty), and a piecewise linear corner text that is no list of time and value pairs
  // while that waveform is current or its text was changed. A pulse of zero width is warned
  // about as the sheet closes, OK or not; nothing is refused for it.
  void accept() override;
  void reject() override;

  CSrcPg3* TransientPage() const { return transient_; }
  CSrcPg2* SmallSignalPage() const { return smallSignal_; }
  QTabWidget* Pages() const { return pages_; }

 private:
  SourceSheetEdit& edit_;
  QTabWidget* pages_ = nullptr;
  CSrcPg3* transient_ = nullptr;
  CSrcPg2* smallSignal_ = nullptr;
};

// Runs the sheet modally over the parent (may be null).
class QtSourceDialogs final : public SourceDialogs {
 public:
  explicit QtSourceDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  bool EditSourceProperties(SourceSheetEdit& edit) override;

 private:
  QWidget* parent_;
};

}  // namespace skemora
