#pragma once
// The basic tube circuits page, TWizTubeCir: one of thirteen triode topologies at one of three
// levels of its property (gain, output impedance or the current consumed), placed by opening
// its template circuit from "Basic Tube Circuits/" ("Morcant CF Low.scm", "Cascode High.scm",
// ...). It computes nothing and writes no value.
#include <string>

#include "zantrax/wizards/WizardForm.h"

class QComboBox;
class QGroupBox;
class QRadioButton;
class QStackedWidget;

namespace zantrax {

// One topology: its list text, the caption of the level group and the base of its template
// names.
struct TubeTopology {
  const char* listText;
  const char* property;
  const char* fileBase;
};

inline constexpr int kTubeTopologyCount = 13;
inline constexpr TubeTopology kTubeTopologies[kTubeTopologyCount] = {
    {"Morcant Cathode Follower", "Output Impedance", "Morcant CF"},
    {"Cascode Amplifier", "Gain", "Cascode"},
    {"Cathode Follower", "Output Impedance", "Cathode Follower"},
    {"Common Cathode Amplifier", "Gain", "Common Cathode"},
    {"Cross-Coupled Phase Splitter", "Gain", "Cross-Coupled Phase Splitter"},
    {"Differential Amplifier", "Gain", "Differential Amplifier"},
    {"Grounded Cathode Amplifier", "Gain", "Grounded Cathode"},
    {"Grounded Grid Amplifier", "Gain", "Grounded Grid"},
    // The file base spells "splitter" with a lower-case "s", unlike the list text.
    {"Long-Tail Phase Splitter", "Gain", "Long-Tail Phase splitter"},
    {"Plate Follower", "Output Impedance", "Plate Follower"},
    {"Split-Load Phase Splitter", "Current Consumed", "Split-Load Phase Splitter"},
    {"SRPP/Totem Pole Amplifier", "Gain", "SRPP"},
    {"White Cathode Follower", "Output Impedance", "White CF"},
};

// The level captions and the suffixes of the template names by level index.
inline constexpr const char* kTubeLevels[3] = {"Low", "Med.", "High"};
inline constexpr const char* kTubeLevelSuffixes[3] = {" Low.scm", " Med.scm", " High.scm"};

// The template's file name of the topology and level ("Cascode High.scm"); empty for an index
// outside the tables.
std::string TubeTemplateName(int topology, int level);

class TWizTubeCir : public TWizardPage {
 public:
  explicit TWizTubeCir(QWidget* parent = nullptr);

  // Topology index 0.
  void FormCreate();
  // The diagram page of the chosen topology and its property as the level group's caption;
  // the level stays.
  void LMDComboBox1Change();
  // "Create".
  void LMDSpeedButton2Click();
  // Opens the chosen template as a new schematic; writes nothing.
  void BuildCircuit();
  // The chosen level index (0 Low, 1 Med., 2 High).
  int Level() const;

  QComboBox* LMDComboBox1 = nullptr;
  QStackedWidget* Notebook1 = nullptr;
  QGroupBox* LMDRadioGroupType = nullptr;
  QRadioButton* LevelItems[3] = {};
  QPushButton* LMDSpeedButton2 = nullptr;
};

}  // namespace zantrax
