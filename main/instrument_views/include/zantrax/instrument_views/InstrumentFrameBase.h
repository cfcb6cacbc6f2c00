#pragma once
// TInstrumentFrameBase: what every instrument frame in the instrument holder has: its title
// label, the collapse and expand buttons on top of each other ("LMDButtonUp", "LMDButtonDown")
// and the close button, its link to its instrument (one reference, given back when the frame
// is destroyed), and the frame interface the instrument models reach it through. Each frame
// class derives from it and adds its readout and set-up below the title bar. A frame joins
// the application's list of frames when it is made. Main thread only.
#include <QFrame>
#include <QStringList>
#include <string_view>

#include "zantrax/instruments/InstrumentFrame.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QPushButton;
class QRect;
class QToolButton;

namespace zantrax {

class CCircuitProject;
class ProjectInstrument;
class SchematicForm;
class TInstrument;

class TInstrumentFrameBase : public QFrame, public InstrumentFrame {
 public:
  // Frames are designed this wide; the holder scales them to a wider column.
  static constexpr int kDesignWidth = 281;

  explicit TInstrumentFrameBase(QWidget* parent = nullptr);
  // Clears its instrument's m_frame and gives back the frame's reference.
  ~TInstrumentFrameBase() override;

  // Frame and instrument refer to each other; the frame holds one reference.
  void LinkInstrument(ProjectInstrument& instrument);
  ProjectInstrument* Instrument() const { return m_instrument; }

  // ---- InstrumentFrame.
  int Height() const override { return height(); }
  void SetHeight(int height) override;
  void FitParentWidth() override;
  CString Title() const override;
  void SetTitle(std::string_view title) override;
  // Takes the frame out of the holder and deletes it at once.
  void Destroy() override;
  void ForgetInstrument() override { m_instrument = nullptr; }

  // ---- Event handlers of the title bar.
  // Collapse to the title bar; expand to the height it had; each brings the other button to
  // the front.
  void LMDButtonUpClick();
  void LMDButtonDownClick();
  // The instrument is marked for removal; the active project removes it with its frame once
  // the click is over.
  void LMDBtnCloseClick();
  // The title's double click: a collapsed frame expands, another collapses.
  void ExpandOrCollapse(bool collapsed);
  // The set-up button's click: the instrument's frame at its set-up height while the button is
  // down, else at its readout's.
  static void ShowSetupOrNormalHeight(TInstrument& instrument, bool setup);

  QLabel* LabelTitle;
  QPushButton *LMDButtonUp, *LMDButtonDown, *LMDBtnClose;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // A tool button at a design place, its hint when given, taking no focus; a label likewise.
  static QToolButton* PlacedButton(QWidget* parent, const char* name, const char* caption,
                                   const char* hint, QRect at);
  static QLabel* PlacedLabel(QWidget* parent, const char* text, QRect at);

 private:
  ProjectInstrument* m_instrument = nullptr;
};

// The project's nets but ground ("0"), in the order of its net map (its lower-cased names):
// what the frames' node lists offer, ground placed by each frame.
QStringList NetsButGround(const CCircuitProject& project);

// Selects the item whose text is the given one (letter case ignored), else the first item;
// nothing when the box has no items.
void SelectComboItem(QComboBox* box, const QString& text);
// Selects the item whose text is the given one (letter case ignored), else none: a list a model
// sets to a node or part it does not hold shows nothing.
void SelectItemOrNone(QComboBox* box, std::string_view text);

// A probe button of a chart frame's trace clicked (its new state is the button's): every
// instrument of the project raises its probe buttons, this one keeping its state while the
// project's first schematic has a control. Down, that control takes the signal probe, the
// instrument becomes the project's probing one and true is answered (the caller notes which
// terminal it probes); up, the control goes back to its select tool.
bool ProbeFromSchematic(CCircuitProject& project, ProjectInstrument& instrument,
                        QAbstractButton* button);

// The schematic window of the active tab, with its control; null without one.
SchematicForm* ActiveSchematicWindow();

// Down, the form's control takes the signal probe, the instrument becomes the project's probing
// one and the main window's tool buttons come up; up, the control goes back to its select tool
// and the project's probing instrument, when it is this one, is none. The caller notes the
// terminal.
void SetSchematicProbe(SchematicForm& form, CCircuitProject& project,
                       ProjectInstrument& instrument, bool down);

// A source frame's probe button at a terminal clicked (its new state is the button's): without
// the instrument, the project or an active schematic window the button comes up; else every
// instrument of the project raises its probe buttons, this one keeping its state, and
// SetSchematicProbe on the active window, the instrument probing the terminal (-1 when up).
void ProbeActiveSchematic(QAbstractButton* button, CCircuitProject* project,
                          ProjectInstrument* instrument, int terminal);

}  // namespace zantrax
