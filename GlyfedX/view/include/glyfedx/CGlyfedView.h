#pragma once
// The symbol editor's view: a scroll area whose viewport paints the document's symbol on a
// dotted grid at a zoom factor (screen pixels per symbol unit). Painting maps a symbol point
// p to the pixel zoom × p − scroll position. It snaps points to the drawing and pin grids,
// holds the current tool, fits the symbol into the window, prints it on one page (a printed
// unit has the size of a screen pixel at zoom 1) and offers a context menu.
//
// The mouse draws with the tools, picks, drags, resizes and selects with a rubber band; the
// gesture's state lives in the document between events, and its outline is painted inverted
// over the drawing in the paint event. The edit commands record named undo commands in the
// document.
//
// The scroll ranges follow the zoom only when the view is resized (or fitted); resizing never
// marks the document modified.
#include <QAbstractScrollArea>
#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "glyfedx/Geometry.h"
#include "glyfedx/TGraphicObject.h"

class QMenu;
class QPainter;
class QPrinter;

namespace glyfedx {

class CGlyfedDoc;

// Tool codes (7 is not assigned).
enum ToolCode : int {
  ToolLine = 0,
  ToolRectangle = 1,
  ToolEllipse = 2,
  ToolSelect = 3,
  ToolPin = 4,
  ToolText = 5,
  ToolMagnifier = 6,
  ToolPolygon = 8,
  ToolArc = 9,
};

// Command numbers the view answers.
enum ViewCommand : int {
  kCmdSelectTool = 500,
  kCmdMagnifier = 595,
  kCmdMagnifierTool = 40030,
  kCmdLineTool = 40001,
  kCmdRectangleTool = 2266,
  kCmdEllipseTool = 40008,
  kCmdTextTool = 40026,
  kCmdPinTool = 40051,
  kCmdPolygonTool = 40050,
  kCmdArcTool = 40052,
  kCmdZoom = 0,
  kCmdGridOptions = 40546,
  kCmdPrint = 57607,
  kCmdPrintDirect = 57608,
  kCmdPrintPreview = 57609,
  kCmdRestrictLines = 40549,
  kCmdAnyDirection = 40548,
  kCmdSelectAll = 57642,
  kCmdDelete = 57632,
  kCmdCut = 57635,
  kCmdCopy = 57634,
  kCmdPaste = 57637,
  kCmdRotate90 = 40015,
  kCmdFlipHorizontal = 40017,
  kCmdFlipVertical = 40021,
  kCmdBringToFront = 40046,
  kCmdSendToBack = 40048,
  kCmdSetColor = 40036,
  kCmdSetFillColor = 40040,
  kCmdSetThickness = 40044,
  kCmdChooseFont = 40042,
  kCmdUseCustomFont = 40435,
  kCmdFixedOrientation = 40480,
  kCmdUndo = 57643,
  kCmdRedo = 57644,
  kCmdToolbar = 59392,
  kCmdOpenDatabase = 130,
};

inline constexpr const char* kClipboardRefusal = "ERROR: Cannot access the Clipboard!";
inline constexpr const char* kPinThere = "Already a pin there.";
inline constexpr const char* kTurnedTextRefusal = "Flipping & rotation not supported for text fields in symbol editor.";
inline constexpr const char* kArcIncomplete = "arc not complete";
inline constexpr const char* kChooseCustomFont = "Be sure to choose a custom font for this text field.";
inline constexpr double kMinMagnifierZoom = 1.0 / 128;
inline constexpr double kMaxMagnifierZoom = 32.0;

// What a menu item of a command shows: enabled, checked and, where the command names one, its
// text.
struct CommandState {
  bool enabled = true;
  bool checked = false;
  std::string text;
};

inline constexpr int kGridDotGrey = 64;

class CGlyfedView final : public QAbstractScrollArea, public ViewWindow {
  Q_OBJECT
 public:
  explicit CGlyfedView(QWidget* parent = nullptr);
  ~CGlyfedView() override;

  // The document shown; the view repaints when it changes. Not owned.
  void SetDocument(CGlyfedDoc* doc);
  CGlyfedDoc* GetDocument() const { return doc_; }
  void OnInitialUpdate();

  Point SnapToGrid(int x, int y, bool unclamped = false) const;
  Point SnapToPinGrid(int x, int y) const;
  Point TruncateToGrid(int x, int y) const;
  void UpdateScrollSizes();
  void ScrollToPoint(int x, int y);
  void SetZoom(double zoom);
  void ZoomToFit();
  Rect GetObjectBounds(bool all) const;
  void SetTool(int tool) { m_nTool = tool; }

  // The view's commands (tools, zoom, pin list, grid options, printing); false for a number
  // the view does not take.
  bool OnCmdMsg(int command);
  void OnViewZoom();
  void OnViewPinlist();
  void OnMenuOptions();
  // The print dialog limited to one page, then printing; direct prints to the default printer.
  void OnFilePrint(bool direct);
  void OnFilePrintPreview();
  // One page of the symbol on the printer.
  void PrintTo(QPrinter& printer);
  // The page drawn by a painter on a device of the resolution, a unit the size of a screen
  // pixel; the grid covers the page (in device pixels).
  void PrintPage(QPainter& painter, int deviceDpiX, int deviceDpiY, const QSize& page);
  // The context menu the view shows at the cursor; its actions run OnCmdMsg.
  QMenu* ContextMenu() const { return menu_; }

  // Scroll position in pixels and the total size last set by UpdateScrollSizes.
  QPoint ScrollPosition() const;
  int TotalSize() const { return totalSize_; }
  // The symbol rectangle the viewport shows.
  Rect ClientRectInUnits() const;

  void InvalidateDeviceRect(const QRect& deviceRect, bool erase) override;

  // The item state of a view command: tools and line orientation checked while current, the
  // edit commands enabled by the selection, the scrap and the undo stacks.
  CommandState OnUpdateCommand(int command) const;
  // Makes the tool current; leaving the text tool deselects everything first.
  void ChooseTool(int tool);
  void OnEditLineRestrict();
  void OnNorestrictLines();

  // ---- Mouse handling (points in symbol units) ----
  void DeselectAll();
  // The topmost best object under (x, y): pins before lines before areas, the shorter line
  // and the smaller area first, an object offering a handle before one that does not.
  TGraphicObject* PickObject(int x, int y);
  static TGraphicObject* ComparePick(TGraphicObject* a, TGraphicObject* b);
  bool PinAt(int x, int y);
  void AutoScroll(int x, int y, const Rect& client);
  // The host's idle turn: while a gesture is under way, the cursor where it is tracks it as a
  // move would (scrolling when outside the window). Whether the view scrolled.
  bool IdleAutoScroll();
  void BeginDrawing(int x, int y, Qt::KeyboardModifiers modifiers);
  void TrackDrawing(int x, int y);
  void FinishDrawing(Qt::KeyboardModifiers modifiers);
  void BeginDrag(TGraphicObject* object, int x, int y, Qt::KeyboardModifiers modifiers);
  void TrackDrag(int x, int y);
  void FinishMove(int x, int y);
  void BeginRubberBand(int x, int y, Qt::KeyboardModifiers modifiers);
  void TrackRubberBand(int x, int y);
  void FinishRubberBand(int x, int y);
  void AddCollectedPoint();
  void UpdateCursor(Qt::KeyboardModifiers modifiers, int x, int y);
  // A window position in symbol units.
  Point ToUnits(const QPoint& windowPos) const;

  // ---- Edit commands ----
  void OnEditSelectAll();
  void OnEditDelete();
  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();
  void OnEditRotate90();
  void OnEditFlipHor();
  void OnFlipver();
  void OnEditBringtofront();
  void OnEditSendtoback();
  void DoOnEditGroup();
  void DoOnEditUngroup();
  void OnEditSetcolor();
  void PassColor(int red, int green, int blue);
  void OnEditSetfillcolor();
  void PassFillColor(int red, int green, int blue);
  void OnEditSetthickness();
  void PassThickness(int thickness);
  void OnEditChoosefont();
  void OnEditUsecustomfont();
  void OnEditFixedOrientation();
  void OnEditUndo();
  void OnEditRedo();

  void InvalidateSelection();
  void MoveSelection(int dx, int dy, bool record);
  void ResetSelectionFlags();
  Point GetSelectionCenter() const;
  static void CloneList(const std::vector<TGraphicObject*>& source, std::vector<std::unique_ptr<TGraphicObject>>& target);
  void DeleteSelection(bool record);
  void AlignSelectionPins(bool record);
  void BringObjectToFront(TGraphicObject* object, bool record);
  void SendObjectToBack(TGraphicObject* object, bool record);
  // A PNG-ready picture of the selection at zoom 1 on the clipboard; its dots per metre give it
  // the picture size in hundredths of a millimetre.
  void CopyPicture();
  // The clipboard seam; false when the clipboard cannot be opened. Null uses QClipboard.
  std::function<bool(const QImage& picture)> putPicture;
  // The last picture CopyPicture made.
  const QImage& LastPicture() const { return picture_; }

  int m_nTool = ToolSelect;
  double m_dZoom = 1.0;
  // Rules a host may set (the library editor sets all three): grid dots every so many units
  // (0: at every snap step); the scroll page and line as 9/10 and 1/10 of 100 units at the zoom
  // (else of the client); SnapToGrid on the pin grid, clamped, while the pin tool is current.
  int m_nGridDotPitch = 0;
  bool m_bScrollStepsFromZoom = false;
  bool m_bPinToolSnapsToPinPitch = false;
  // The library editor's edit rules: a click on empty space records "Deselect" (the document's
  // `sameAs` finds the objects again); the document is marked modified only when the symbol
  // changed (no mark for a press, a drag back to its start, a cancelled dialog or the window's
  // font) and nothing is recorded for a shape not made or a move without offset; Undo and Redo
  // leave selected what the command put back.
  bool m_bDeselectIsUndoable = false;
  bool m_bMarkOnlyChanges = false;
  bool m_bUndoKeepsSelection = false;
  // A pin the pin tool makes goes first in the drawing order (beneath the rest), not on top.
  bool m_bPinsAtBack = false;
  // Each pin's name beside it on the side facing into the symbol, clear of the pin's end
  // (CPin::DrawNameBeside), not from 8 units up-left of the pin point over its mark.
  bool m_bNamesBesidePins = false;
  // The Undo and Redo items' texts for a command name; unset: "Undo %s\tCtrl+Z", "Redo %s\tCtrl+Y".
  std::function<std::string(const std::string& name, bool redo)> undoText;
  // Rotate 90 and the flips refused, with a message, while a text field is selected.
  bool m_bNoTurnedTextFields = false;
  // The caption of the view's message boxes (the host program's name).
  std::string m_strMessageCaption = "GlyfedX";
  // The text View Pin List shows; unset: the symbol's pin table.
  std::function<std::string()> pinListText;
  int m_bReverseArc = 0;
  int m_nScreenRes = 100;
  int m_nScalePercent = 200;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // Symbol units to window pixels.
  QTransform ToWindow() const;
  void InvalidateObject(TGraphicObject* object);
  void FireDirtyMenus();
  bool SelectionHasPin() const;
  void MagnifierClick(int x, int y, Qt::KeyboardModifiers modifiers);
  // Pushes a named command and returns it.
  void Push(const char* name);
  // Whether the turn commands refuse the selection (and said so).
  bool TurnRefused() const;
  // The feedback outline of the gesture, painted inverted over the drawing.
  void PaintFeedback(QPainter& painter, const QTransform& toDevice);
  // Repaints the area of the feedback outline (the whole view while dragging objects).
  void UpdateFeedbackArea();
  // The remove of DeleteSelection: the object gone, and when recording an inverted add action
  // that keeps a copy. Callers remove the topmost first, so the positions the actions hold stay
  // valid while the command is undone or redone.
  void RemoveRecorded(TGraphicObject* object, bool record);
  void EndMouseGesture();

  // Grid and objects; the painter is in device pixels, the grid placed by the transform of
  // symbol units the caller gives.
  void OnDraw(QPainter& painter, const QTransform& toDevice, const Rect& shownUnits);
  void BuildContextMenu();

  CGlyfedDoc* doc_ = nullptr;
  QMenu* menu_ = nullptr;
  int totalSize_ = 0;
  Qt::KeyboardModifiers modifiers_;
  QImage picture_;
};

// The active view of the module's active frame when it is a symbol view, else none; and its
// document. The frame (or a view taking the focus) makes a view the active one.
CGlyfedView* GetActiveSymbolView();
CGlyfedDoc* GetActiveSymbolDoc();
void SetActiveSymbolView(QWidget* view);

}  // namespace glyfedx
