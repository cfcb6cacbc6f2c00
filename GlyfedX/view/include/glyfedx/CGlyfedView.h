#pragma once
// The symbol editor's view: a scroll area whose viewport paints the document's symbol on a
// dotted grid at a zoom factor (screen pixels per symbol unit). Painting maps a symbol point
// p to the pixel zoom × p − scroll position. It snaps points to the drawing and pin grids,
// holds the current tool, fits the symbol into the window, prints it on one page (a printed
// unit has the size of a screen pixel at zoom 1) and offers a context menu.
//
// The scroll ranges follow the zoom only when the view is resized (or fitted); resizing never
// marks the document modified.
#include <QAbstractScrollArea>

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
  // The context menu the view shows at the cursor; its actions run OnCmdMsg.
  QMenu* ContextMenu() const { return menu_; }

  // Scroll position in pixels and the total size last set by UpdateScrollSizes.
  QPoint ScrollPosition() const;
  int TotalSize() const { return totalSize_; }
  // The symbol rectangle the viewport shows.
  Rect ClientRectInUnits() const;

  void InvalidateDeviceRect(const QRect& deviceRect, bool erase) override;

  int m_nTool = ToolSelect;
  double m_dZoom = 1.0;
  int m_bReverseArc = 0;
  int m_nScreenRes = 100;
  int m_nScalePercent = 200;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  // Grid and objects; the painter is in device pixels, the grid placed by the transform of
  // symbol units the caller gives.
  void OnDraw(QPainter& painter, const QTransform& toDevice, const Rect& shownUnits);
  void BuildContextMenu();

  CGlyfedDoc* doc_ = nullptr;
  QMenu* menu_ = nullptr;
  int totalSize_ = 0;
};

// The active view of the module's active frame when it is a symbol view, else none; and its
// document. The frame (or a view taking the focus) makes a view the active one.
CGlyfedView* GetActiveSymbolView();
CGlyfedDoc* GetActiveSymbolDoc();
void SetActiveSymbolView(QWidget* view);

}  // namespace glyfedx
