#pragma once
// The DC power supply page, TWizDCPS ("DC Power Supply"): from the DC output voltage, the peak
// load current, the ripple and the mains voltages it sizes the filter capacitors and the peak
// amplitude of the 60 Hz secondary of one of six rectifier topologies, opens the topology's
// template ("DCPS FWB.scm", ...) and writes the capacitors, the secondaries' waveforms and the
// loads.
#include <string>
#include <vector>

#include "zantrax/wizards/PartWrites.h"
#include "zantrax/wizards/WizardForm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zantrax {

class TFrameInputOld;

inline constexpr const char* kDCPSMinAboveNominal =
    "The minimum AC input voltage cannot be greater than the \nnominal AC input voltage.\n\n"
    "Lower the minimum AC input voltage or increase the nominal AC \ninput voltage";

// The transformer sources in the order they are written.
inline constexpr const char* kDCPSSources[3] = {"V_Transformer_Secondary",
                                                "V1_Trans_Half_Secondary",
                                                "V2_Trans_Half_Secondary"};

struct DCPSInputs {
  double vout = 15;    // DC output voltage
  double iout = 1;     // peak output current
  double vnom = 117;   // nominal AC input
  double vdrop = 3;    // regulator dropout
  double vmin = 100;   // minimum AC input
  double ripple = 1;   // peak ripple
  bool fullWave = true;
  // The topology's index in its type's list: Full-Wave "Bridge", "Bridge Center-Tapped",
  // "Center-Tapped", "Voltage Doubler"; Half-Wave "Simple", "Voltage Doubler".
  int topology = 0;
  bool regulated = false;
};

struct DCPSDesign {
  // The minimum input lies above the nominal one: nothing is built.
  bool minAboveNominal = false;
  double k = 0, ipk = 0;
  double c1 = -1, c2 = -1;
  // The amplitudes of kDCPSSources; -1 where not written.
  double amplitude[3] = {-1, -1, -1};
  std::string templateName;
  std::vector<PartWrite> writes;
};

// The design of the inputs: K = (Vr + Vout) / Vr, or (Vout Vnom / Vmin + Vr + Vdrop) / Vr when
// regulated; Ipk = (0.628 sqrt K + 1) 2 Iout; Cb = Iout / (2 Vr) and the topology's amplitude and
// capacitors; the writes C1, C2, the sources, the loads.
DCPSDesign DesignDCPS(const DCPSInputs& inputs);

// The waveform text of a secondary of that amplitude.
std::string DCPSSourceText(double amplitude);

class TWizDCPS : public TWizardPage {
 public:
  static constexpr const char* kFullWaveItems[] = {"Bridge", "Bridge Center-Tapped",
                                                   "Center-Tapped", "Voltage Doubler"};
  static constexpr const char* kHalfWaveItems[] = {"Simple", "Voltage Doubler"};

  explicit TWizDCPS(QWidget* parent = nullptr);

  DCPSInputs Inputs() const;

  void FormCreate();
  void LMDRadioGroupTypeChange();
  void LMDComboBoxConFigChange();
  void LMDRadioGroupLoadChange();
  void TInputFrameOutVLMDEditInputChange();
  void TInputFrameOutVLMDComboBoxExpChange();
  void UpdateDiagram();
  // "Create".
  void LMDSpeedButton2Click();
  void BuildCircuit();

  TFrameInputOld* TInputFrameOutV = nullptr;
  TFrameInputOld* InputVFrameOutCurrent = nullptr;
  TFrameInputOld* InputFrameNomInput = nullptr;
  TFrameInputOld* InputFrameRegDropV = nullptr;
  TFrameInputOld* InputFrameInputMinACV = nullptr;
  TFrameInputOld* FrameInputOldRippleV = nullptr;
  QLabel* LabelRegDropV = nullptr;
  QLabel* LabelInputMinACV = nullptr;
  QGroupBox* LMDRadioGroupType = nullptr;
  QRadioButton* TypeHalfWave = nullptr;
  QRadioButton* TypeFullWave = nullptr;
  QGroupBox* LMDRadioGroupLoad = nullptr;
  QRadioButton* LoadUnRegulated = nullptr;
  QRadioButton* LoadRegulated = nullptr;
  QComboBox* LMDComboBoxConFig = nullptr;
  QLabel* ImageHWSimple = nullptr;
  QLabel* ImageHWVD = nullptr;
  QLabel* ImageFWB = nullptr;
  QLabel* ImageFWBCT = nullptr;
  QLabel* ImageFWCT = nullptr;
  QLabel* ImageFWVD = nullptr;
  QPushButton* LMDSpeedButton2 = nullptr;
};

}  // namespace zantrax
