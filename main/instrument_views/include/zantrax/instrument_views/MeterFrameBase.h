#pragma once
// TMeterFrameBase: what the voltmeter, ammeter and wattmeter frames share below their title
// bar: the setup button and the on/off lamp in the title bar, the bar graph (TProgressFill)
// with the reading as its caption and the range labels under its ends, the two setup pages,
// the range mode ("Auto", "Manual") with its two range entries, and the sample period with its
// "Auto" box. Each frame class places these on its own pages, adds its lists, buttons and help
// texts, and shows its readings through ShowBar. Frames are laid out for the 281 pixels they
// are designed for and stretch with a wider column. Main thread only.
#include <QColor>
#include <QLabel>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/instrument_views/InstrumentFrameBase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QTabWidget;
class QToolButton;

namespace zantrax {

class CCircuitProject;
class TInputVFrame1;
class TInstrument;
class VisRadioGroup;

// The bar of a meter's frame: a fill of a percentage of its width in a colour, the caption
// centred over it. Disabled, it shows neither.
class TProgressFill : public QFrame {
 public:
  explicit TProgressFill(QWidget* parent = nullptr);
  int Percent() const { return m_percent; }
  // Kept within 0 to 100.
  void SetPercent(int percent);
  QColor FillColor() const { return m_fill; }
  void SetFillColor(const QColor& color);
  QString Caption() const { return m_caption; }
  void SetCaption(const QString& caption);
  QColor CaptionColor() const { return m_captionColor; }
  void SetCaptionColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_percent = 0;
  QColor m_fill;
  QColor m_captionColor;
  QString m_caption;
};

// An image that runs its handler when clicked: each half of the on/off lamp.
class TClickImage : public QLabel {
 public:
  TClickImage(QWidget* parent, const char* name, const QColor& lamp);
  std::function<void()> onClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// The bar's colours: above the range, below it, and within it.
inline const QColor kBarRed{255, 0, 0};
inline const QColor kBarBlue{0, 0, 255};
inline const QColor kBarGreen{0, 128, 0};

// The refusal of a node or part change while the project's run is live, caption "Alert".
inline constexpr const char* kNodesLockedMessage =
    "Can't modify nodes while a simulation is in progress.  Reset the simulation (use the "
    "left-arrow button in the toolbar) and try again.";

// The coupling help of the voltmeter and the ammeter.
inline constexpr const char* kMeterCouplingHelp =
    "The voltmeter connects (couples) to a node in two ways:\n\n  \"DC (direct coupling)\" where "
    "the meter reads the instantaneous voltage directly without processing.\n\n  \"AC "
    "(mediated-coupled)\" where the meter functions as if it were coupled via a "
    "capacitor.\n\nSelect the voltmeter's display type with radio buttons to the left.";

class TMeterFrameBase : public TInstrumentFrameBase {
 public:
  explicit TMeterFrameBase(QWidget* parent = nullptr);

  // Its meter: the frame's own instrument, else the active project's instrument whose frame
  // this is; null for none.
  TInstrument* Meter() const;

  // ---- Event handlers shared by the three frames.
  // Down: the set-up pages' height; up: the readout's.
  void SpdBtnSetupClick();
  // The lamp's other image comes to the front and the bar goes dim or comes back; the meter
  // measures on either way.
  void ImageLEDOnClick();
  void ImageLEDOffClick();
  // The meter takes the project's sample period while ticked; the entry is read-only then and
  // shows that period.
  void CheckBoxAutoClick();
  // Expands a collapsed frame, collapses any other.
  void LabelTitleDblClick();
  // Auto and Manual of the voltmeter, ammeter and wattmeter: the meter's range mode, the
  // entries read-only in Auto. Auto shows the range the meter tracks once it has samples;
  // Manual makes the entries' range the bar's (the gain meter has its own rule).
  void RangeModeClick();
  // An accepted sample period is the meter's (not while another entry's acceptance runs).
  void SamplePeriodAccepted();
  // Auto and Manual made to run RangeModeClick, the sample period entry SamplePeriodAccepted.
  void ConnectRangeModeAndPeriod();

  QToolButton* SpdBtnSetup;
  TClickImage *ImageLEDOn, *ImageLEDOff;
  TProgressFill* LMDProgressFill;
  QLabel *LabelMin, *LabelMax;
  QTabWidget* PageControl;
  // Grouped: one is down.
  QToolButton *LMDSpeedButtonAuto, *LMDSpeedButtonManual;
  // The range entries take zero and negative values, the sample period neither.
  TInputVFrame1 *InputVFrameMax, *InputVFrameMin, *InputFrameSamplePeriod;
  QCheckBox* CheckBoxAuto;
  // The lamp is on.
  bool m_on = true;
  // The bar's range as last shown by the frames that use RangeModeClick.
  double m_shownMax = 0.0, m_shownMin = 0.0;
  // An entry's acceptance is under way.
  bool m_inEntry = false;

 protected:
  // The project of its meter, else the workspace's active one.
  CCircuitProject* MeterProject() const;
  static CCircuitProject* ActiveProject();
  // A node or part change while the meter's project has the live run (running or paused) is
  // refused with the alert; true then.
  bool RefusedWhileRunning() const;

  // The bar shows x against the range: its percentage when the limits differ, red and full at
  // or above the maximum, blue and empty at or below the minimum, green for any other x not
  // below 0 (a negative x within the range keeps the colour it had). Without a reading
  // (kNoReading) the caption is "-" and the bar empty.
  void ShowBar(double x, double max, double min, const QString& caption);
  // Both range labels; "-" on both when the minimum lies above the maximum (no reading has
  // set the range yet).
  void ShowRangeLabels(double max, double min, const QString& maxText, const QString& minText);
  // The range labels in the frame's units, as RangeModeClick shows them; none in the base.
  virtual void ShowLimits(double, double) {}

  // Frames at most this high expand on a double click on the title.
  virtual int CollapsedAtMost() const { return 20; }
  // A single click on the title.
  virtual void LabelTitleClick() {}

  // A control of the frame moved onto one of its pages (or the frame itself) at a design place.
  static void Put(QWidget* control, QWidget* page, int x, int y, int width, int height);
  // A new page of the page control, and its controls' parent.
  QWidget* AddPage(const char* name, const char* caption);
  // A "?" button with the quick-help hint.
  static QToolButton* HelpButton(QWidget* parent, const char* name);
  // The button's font made smaller, as far as needed, for its caption to show whole.
  static void FitCaption(QToolButton* button);
  // The group's font made smaller, as far as needed, for every item to show whole.
  static void FitRadioGroup(VisRadioGroup& group);
  // A drop-down list with its hint; NodeList's hint asks for a node.
  static QComboBox* List(QWidget* parent, const char* name, const char* hint);
  static QComboBox* NodeList(QWidget* parent, const char* name);
  // A caption at a design place.
  static QLabel* Caption(QWidget* parent, const char* name, const char* text, int x, int y,
                         int width, int height = 16);
  // The "Graph Range" group at the design place: "Auto", "Manual", the range's "?" button
  // (LMDSpdBtnRange) and the two entries under their captions, 258 by 82.
  QToolButton* PlaceRangeGroup(QWidget* page, int x, int y);
  // The "Sample Period" caption with the "Auto" box beside it at the design row, the entry
  // below them and the "?" button named so at its right; 41 high.
  QToolButton* PlaceSamplePeriod(QWidget* page, int y, const char* helpName);
  // The pins of the part in the project's schematics: "name" when both texts of a pin agree,
  // else "name\tsecond"; each item keeps that text as its data when lower-cased.
  static void FillPinList(QComboBox* box, CCircuitProject* project, const CString& part,
                          bool lowerCase);
  // The list whose focus runs the handler first (its refill before the user picks).
  void OnFocusIn(QComboBox* box, std::function<void()> handler);

  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The frame's reset button, beside the setup button; none leaves the bar more room.
  QToolButton* m_resetButton = nullptr;
  // Where the bar and its labels begin: right of the setup button and of a reset button.
  int m_barLeft = 84;

 private:
  std::vector<std::pair<QComboBox*, std::function<void()>>> m_focusHandlers;
};

}  // namespace zantrax
