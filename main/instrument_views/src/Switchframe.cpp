/*
 * Builds two instrument frames that show a pair of radio buttons, on a shared base that lays out
 * the pair and numbers the choices 0 and 1. In the switch frame a click travels from the button
 * group to a handler, which changes the part's resistance in the engine and then writes the new
 * state to the schematic. The toggle frame connects no handler to its choice.
 */
#include "zantrax/instrument_views/Switchframe.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/Text.h"
#include "zantrax/instruments/EngineParams.h"
#include "zantrax/instruments/SourceInstruments.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zantrax {

TwoStateFrame::TwoStateFrame(QWidget* parent, const char* title, const char* first,
                             const char* second, int height)
    : TInstrumentFrameBase(parent) {
  resize(kDesignWidth, height);
  LabelTitle->setText(title);
  LMDRadioGroupState = new QGroupBox(this);
  LMDRadioGroupState->setObjectName("LMDRadioGroupState");
  LMDRadioGroupState->setGeometry(4, 16, 273, height - 20);
  m_states = new QButtonGroup(this);
  const char* items[] = {first, second};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(items[i]), LMDRadioGroupState);
    // With i = 1 the second button starts at 8 + 134 = 142 and ends at 268, inside the 273 wide
    // group.
    b->setGeometry(8 + i * 134, 6, 126, 18);
    m_states->addButton(b, i);
  }
}

// Gives -1 while neither button is checked, as in the toggle frame before its first click.
int TwoStateFrame::StateIndex() const { return m_states->checkedId(); }

void TwoStateFrame::SetStateIndex(int index) {
  // An index other than 0 or 1 finds no button, and the present choice stays.
  if (QAbstractButton* b = m_states->button(index)) b->setChecked(true);
}

TFrameSwitch::TFrameSwitch(QWidget* parent) : TwoStateFrame(parent, "Switch", "Closed", "Open", 62) {
  LabelTitle->setStyleSheet("background: navy; color: white;");
  LMDButtonUp->setToolTip("Press to contract instrument");
  LMDButtonDown->setToolTip("Press to expand instrument");
  // The close button does nothing in this frame.
  LMDBtnClose->disconnect();
  SetStateIndex(1);
  // idClicked comes from clicks and not from setChecked, so SetStateIndex can show a state without
  // altering the circuit.
  connect(m_states, &QButtonGroup::idClicked, this,
          [this](int index) { LMDRadioGroupStateChange(index); });
}

TSwitchInstrument* TFrameSwitch::Switch() const {
  return dynamic_cast<TSwitchInstrument*>(Instrument());
}

void TFrameSwitch::LMDRadioGroupStateChange(int index) {
  TSwitchInstrument* s = Switch();
  CCircuitProject* project = s ? s->Project() : nullptr;
  if (!project) return;
  // The part's resistor in the engine, as the model names it.
  s->m_deviceName = "r:" + std::string(s->m_title);
  const bool closed = index == 0;
  const char* state = closed ? "true" : "false";
  // The engine is altered before the schematic is looked up, so the new resistance is sent even
  // when the returns below leave the schematic untouched.
  EngineParams(project).Alter(s->m_deviceName, "resistance",
                              closed ? s->m_closedResistance : s->m_openResistance);
  const CString& name = s->m_refName.empty() ? s->m_title : s->m_refName;
  // The lookup uses the lower case name: SW1 is searched for as sw1.
  const auto part = project->m_partRefs.find(platform::AsciiLower(name));
  if (part == project->m_partRefs.end() || !part->second.m_schematic) return;
  CCktDoc* doc = part->second.m_schematic;
  SchematicControl* c = doc->Ctl();
  if (!c || !*c) return;
  doc->SelectCircuit();
  c->SetParamValue(s->m_title, "IsClosed", state, 1);
}

TFrameToggle::TFrameToggle(QWidget* parent) : TwoStateFrame(parent, "Toggle", "0", "1", 55) {
  LMDButtonUp->setToolTip("Press to contract instrument");
  LMDButtonDown->setToolTip("Press to expand instrument");
  // Neither the title bar's buttons nor the choice do anything in this frame.
  LMDButtonUp->disconnect();
  LMDButtonDown->disconnect();
  LMDBtnClose->disconnect();
}

}  // namespace zantrax
