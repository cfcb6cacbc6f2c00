#pragma once
// TInstrumentHolderForm: the one window that holds the frames of the active project's
// instruments, docked in the main window's instrument panel. Its menu bar adds instruments
// ("Add Meter"), collapses or expands them all and closes the panel; below it the frames stack
// from the top in a column that the two arrow buttons scroll by 20 pixels.
//
// The instruments ask it for their frame (AttachFrame). It makes the frame of the class its
// kind has, names it with the class's prefix and a running number never used again
// ("FrameVoltmeter0", "FrameAmmeter3"), links frame and instrument, scales the frame to a
// column wider than the 281 pixels frames are designed for, gives it the instrument's previous
// height and its title. A kind whose frame class has not been registered gets no frame; the
// fuse and the passive-part plotter never get one here. Main thread only.
#include <QWidget>
#include <functional>
#include <span>
#include <vector>

#include "zantrax/parsetree/InstrumentRecord.h"

class QFrame;
class QMenu;
class QPushButton;
class QToolButton;

namespace zantrax {

class ProjectInstrument;
class TInstrumentFrameBase;

class TInstrumentHolderForm : public QWidget {
 public:
  // Makes a frame of the class, with the column as its owner.
  using FrameMaker = std::function<TInstrumentFrameBase*(QWidget* column)>;
  // What the holder does for each frame class after the common steps.
  enum class TitleStep { None, Ammeter, FuncGenerator, Wattmeter };
  struct FrameClass {
    InstrumentKind kind;
    const char* className;
    const char* prefix;  // of the frames' object names
    TitleStep step;
  };
  // The frame classes, one per instrument kind that has a frame.
  static std::span<const FrameClass> FrameClasses();

  // The items of "Add Meter", in their order.
  struct AddItem {
    const char* name;
    const char* caption;
    InstrumentKind kind;
    bool partFactory;  // added by the part factory with an empty base name
  };
  static std::span<const AddItem> AddItems();

  explicit TInstrumentHolderForm(QWidget* parent = nullptr);
  ~TInstrumentHolderForm() override;

  // As wide as its bar needs to show every caption whole.
  QSize minimumSizeHint() const override;

  // Each frame class registers its maker for its kind; a later one replaces an earlier.
  void RegisterFrameClass(InstrumentKind kind, FrameMaker make);

  // The base panel scaled to the form's width, and the column to 10 less, where either is off.
  void FitPanels();
  // The instrument's frame, made and placed; null when its kind has no frame class.
  TInstrumentFrameBase* AddInstrumentFrame(ProjectInstrument& instrument);

  // ---- Event handlers.
  // Adds an instrument of the item's kind to the active project and attaches its frame.
  void AddMeterItemClick(const AddItem& item);
  void LMDSpeedButtonCollapseAllClick();
  void LMDSpeedButtonExpandAllClick();
  // The column 20 pixels down (its upper frames come back into sight) or up.
  void LMDButtonUpClick() { ScrollColumn(20); }
  void LMDButtonPanelDownClick() { ScrollColumn(-20); }
  // The scroll buttons follow where the column is.
  void PanelInstrumentsFormResize();
  // The main window's instruments button handler: the panel goes.
  void LMDButtonCloseClick();

  int m_frameCount = 0;
  bool m_panelScaled = false;
  // The main window's instruments button handler (it hides the instrument panel).
  std::function<void()> onClose;

  QWidget* PanelInstrumentsBase;
  QFrame* Shape4;
  QWidget* LMDSimplePanelInstrumentsMenuBar;
  QWidget* PanelInstrumentsForm;
  QWidget* PanelDown;
  QPushButton* LMDButtonPanelDown;
  QToolButton *LMDSpeedButtonAddMeter, *LMDSpeedButtonCollapseAll, *LMDSpeedButtonExpandAll;
  QPushButton *LMDButtonUp, *LMDButtonClose;
  QMenu* PopupMenuAddInstruments;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Column;
  void ScrollColumn(int by);
  // Places the panels in the form, and the column at its top with its frames' height.
  void PlacePanels();

  Column* m_column;
  int m_columnTop;
  std::vector<FrameMaker> m_makers;  // by kind
};

}  // namespace zantrax
