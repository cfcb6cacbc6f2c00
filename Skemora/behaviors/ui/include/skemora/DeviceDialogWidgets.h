#pragma once
// "Non-linear Properties" (671), "Two-Port data" (667) and "Marker Properties" (578), filled from
// and read back into their edit records (NonLinearDialogs.h, MeterBehaviors.h), and the seam that
// runs them and "Digital Probe Properties" modally. A dialog changes its record only in Apply,
// which the seam calls on OK.
#include <QDialog>

#include "skemora/PropertiesDialog.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/CodeModelDialogs.h"
#include "skemora/NonLinearDialogs.h"
#include "skemora/TwoPortDialogs.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace skemora {

// The labels of the device type: name, name rule, definition, equation, example and the
// column header above the points.
class CNonLinearPropertiesDlg : public CPropertiesDialog {
  Q_OBJECT
 public:
  explicit CNonLinearPropertiesDlg(const NonLinearEdit& edit, QWidget* parent = nullptr);
  // Name, equation, limits and their switches, the fit, the points and the table title.
  void Apply(NonLinearEdit& edit) const;
  QLineEdit* NameEdit() const { return name_; }
  QLineEdit* EquationEdit() const { return equation_; }
  QComboBox* InterpolationBox() const { return interpolation_; }
  QCheckBox* UseAboveCheck() const { return useAbove_; }
  QLineEdit* AboveEdit() const { return above_; }
  QCheckBox* UseBelowCheck() const { return useBelow_; }
  QLineEdit* BelowEdit() const { return below_; }
  QPlainTextEdit* DataEdit() const { return data_; }
  QLineEdit* TableTitleEdit() const { return tableTitle_; }

 private:
  QLineEdit* name_ = nullptr;
  QLineEdit* equation_ = nullptr;
  QComboBox* interpolation_ = nullptr;
  QCheckBox* useAbove_ = nullptr;
  QLineEdit* above_ = nullptr;
  QCheckBox* useBelow_ = nullptr;
  QLineEdit* below_ = nullptr;
  QPlainTextEdit* data_ = nullptr;
  QLineEdit* tableTitle_ = nullptr;
};

// "Two-Port data" (667): the part's name, the frequency unit, the S-value format, the table
// text under its column header and the reference resistance.
// The table-only form (the library editor's, "Two-port data") keeps the name, unit, format and
// resistance widgets hidden and disabled; its Apply takes the table text alone.
class CTwoPortDataDlg : public CPropertiesDialog {
  Q_OBJECT
 public:
  enum class Form { kFull, kTableOnly };
  explicit CTwoPortDataDlg(const TwoPortEdit& edit, QWidget* parent = nullptr,
                           Form form = Form::kFull);
  void Apply(TwoPortEdit& edit) const;
  bool TableOnly() const { return form_ == Form::kTableOnly; }
  QLineEdit* NameEdit() const { return name_; }
  QComboBox* UnitBox() const { return unit_; }
  QRadioButton* FormatButton(int format) const { return formats_[format]; }
  QPlainTextEdit* TableEdit() const { return table_; }
  QLineEdit* ResistanceEdit() const { return resistance_; }

 private:
  QLineEdit* name_ = nullptr;
  QComboBox* unit_ = nullptr;
  QRadioButton* formats_[3] = {};
  QPlainTextEdit* table_ = nullptr;
  QLineEdit* resistance_ = nullptr;
  Form form_ = Form::kFull;
};

// OK checks the part title (MarkerNameError): a bad name is refused with its message and the
// dialog stays open.
class CMarkerPropertiesDlg : public CPropertiesDialog {
  Q_OBJECT
 public:
  explicit CMarkerPropertiesDlg(const MarkerEdit& edit, QWidget* parent = nullptr);
  void Apply(MarkerEdit& edit) const;
  QLineEdit* TitleEdit() const { return title_; }
  QCheckBox* ProbeCheck() const { return probe_; }
  QCheckBox* InitialVoltageCheck() const { return enableIC_; }
  QLineEdit* InitialVoltageEdit() const { return ic_; }
  QCheckBox* NodesetCheck() const { return enableNodeset_; }
  QLineEdit* NodesetEdit() const { return nodeSet_; }
  QCheckBox* PortCheck() const { return port_; }
  QCheckBox* PageConnectorCheck() const { return connector_; }
  QCheckBox* NetNameCheck() const { return netName_; }

 public slots:
  void accept() override;

 private:
  QLineEdit* title_ = nullptr;
  QCheckBox* probe_ = nullptr;
  QCheckBox* enableIC_ = nullptr;
  QLineEdit* ic_ = nullptr;
  QCheckBox* enableNodeset_ = nullptr;
  QLineEdit* nodeSet_ = nullptr;
  QCheckBox* port_ = nullptr;
  QCheckBox* connector_ = nullptr;
  QCheckBox* netName_ = nullptr;
};

// Runs the dialogs above, "Digital Probe Properties" and the code-model dialogs
// (property_dialogs' CodeModelDlgs.h) modally over the parent (may be null).
class QtDeviceDialogs final : public MarkerDialogs,
                              public NonLinearDialogs,
                              public TwoPortDialogs,
                              public CodeModelDialogs {
 public:
  explicit QtDeviceDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  bool EditMarkerProperties(MarkerEdit& edit) override;
  bool EditDigitalProbeProperties(DigitalProbeEdit& edit) override;
  bool EditNonLinear(NonLinearEdit& edit) override;
  bool EditTwoPortData(TwoPortEdit& edit) override;
  bool EditInputVector(InputVectorEdit& edit) override;
  bool EditCodeModel(CodeModelEdit& edit) override;

 private:
  QWidget* parent_;
};

}  // namespace skemora
