#pragma once
// The circuit view: the scroll area in the control's child frame that shows and edits one
// circuit document. It is the document's CCktView and its ViewSeam.
//
// Coordinates. The circuit lives in integer logical units; a scroll unit is 8 logical units and
// the drawing is 10000 scroll units square. The document keeps the zoom Z in [1/128, 1]; one
// logical unit is Z pixels, so Z = 0.125 shows one scroll unit per pixel (100 %). The scroll
// bars count scroll units. One mapping (ViewMapping, made by OnPrepareDC) converts points and
// rectangles both ways for painting, the pointer, invalidation and ViewSeam::ToDevice.
//
// Everything runs on the GUI thread.
#include <QCursor>
#include <QImage>
#include <QRegion>
#include <QLine>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <QTimer>
#include <QTransform>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "skemora/CCktView.h"
#include "skemora/DocumentHosting.h"
#include "common/fonts/FontChoice.h"
#include "skemora/PartChoice.h"
#include "skemora/PlaceCommands.h"
#include "skemora/PointRect.h"
#include "skemora/Printing.h"
#include "skemora/ViewSeam.h"
#include "skemora/connectivity/NetlistDialogs.h"

class QMenu;
class QPainter;
class QPrinter;

namespace skemora {

class CCktDoc;
class CLetter;
class CMyObArray;
class CPart;
class CUndoCommand;
class CSegment;
class CVertex;
class CWire;
class TGraphicObject;
class TTextField;

// The part chosen from a dynamic part menu: its name and up to three qualifying texts.
struct PartSelection {
  std::string name;
  std::array<std::string, 3> qualifiers;
};

// What the view shares with the rest of the control: the tool the mouse handling reads, the
// offset of the move in progress, and the name lists behind the dynamic part menus with the
// placement they start. The control module fills the lists and installs the placement.
// The ten drawing fonts, in this order.
enum DrawingFontKind {
  kStandardFont,
  kLargeFont,
  kSmallFont,
  kMediumFont,
  kNarrowFont,
  kTitleFont,
  kFixed9Font,
  kFixed12Font,
  kFixed14Font,
  kFixed7Font,
  kDrawingFontCount
};

struct ViewModuleState {
  // The module copy of the current tool.
  int currentTool = 0;
  // The distance the dragged objects have moved (logical units).
  CPoint moveOffset{0, 0};
  // The first range's three lists, chosen by menuMode (0, 1 or 2); the second and third
  // ranges' entries are "qualifier:name" (the text after the last ':' is the name).
  std::array<std::vector<std::string>, 3> firstRangeNames;
  int menuMode = 0;
  std::vector<std::string> secondRangeNames, thirdRangeNames;
  bool databaseReady = false;
  PartSelection partSelection;
  // The screen's pixels per inch, which printing and the page grid size the page by (the
  // paper and margins are the module's printer state, Printing.h).
  int screenPixelsPerInchX = 96, screenPixelsPerInchY = 96;
  // The drawing fonts while made (logical units: a negative height is the character height).
  bool drawingFontsMade = false;
  std::array<common::LogFont, kDrawingFontCount> drawingFonts;
  // The circuit text of the symbol of the module's symbol templates at the index (when above
  // -1) or of the name; empty when there is none. The control module installs it.
  std::function<std::string(int index, const std::string& name)> requestedSymbolText;
  // Places partSelection from the parts database in the document; nothing without one.
  std::function<void(CCktDoc& doc, const PartSelection& selection)> placeSelectedPart;
  // Wires run only horizontally or vertically ("Use Perp Lines").
  bool perpendicularWires = false;
  // The outline of the probe's value tip (0x00BBGGRR).
  std::uint32_t valueTipColour = 0;
  // Set while a double click is handled; the object clicks read it.
  bool doubleClick = false;
  // Turning or mirroring a part moves the vertices at its pins with it ("Wire Follow").
  bool wireFollow = false;
  // The free text a text-box resize works on (not owned).
  CLetter* resizingText = nullptr;

  void Reset() { *this = ViewModuleState(); }
};

ViewModuleState& ViewModule();

class CPartPackage;
class CPartTemplate;
// A new part of the template for the document, in "Place" (opened here): it joins the first
// instance of the template's package name with a free section for its section name, else a
// new instance made from the template (listed, emptied, uniquely titled, recorded), else none;
// the part and its instance become the repeat part and the placement instance. Null for no
// template; the part is the caller's (one reference).
CPart* CreatePartFromTemplate(CCktDoc& doc, CPartTemplate* partTemplate);
// A device of several sections through the Device and Section dialog: Cancel makes nothing and
// leaves no instance. On OK ("Place" opened) with all sections, the new instance is listed and
// recorded and one part per section is made into the selection (not the part list; each held
// once for the caller), laid out in columns, and the result is null (the caller places the
// selection); with one section the part
// of the chosen section of the chosen instance (a new one listed and recorded) is made and its
// copy, the repeat part, returned. A template without sections goes to CreatePartFromTemplate.
CPart* CreateDeviceWithSections(CCktDoc& doc, CPartTemplate* partTemplate);
// A copy of the part for Repeat Place, in "Place" (opened here): it joins the first instance of
// the document with a free section for its section name, else a new instance copied from the
// given one with every section free (listed, uniquely titled, recorded), else none; the copy
// and its instance become the document's repeat part and placement instance. The copy is the
// caller's (one reference).
CPart* CloneForRepeatPlace(CCktDoc& doc, const CPart& part, CPartPackage* package);

// Makes the drawing fonts for the grid spacing unless they are made; DeleteDrawingFonts
// frees them.
void CreateDrawingFonts(int gridSpacing);
void DeleteDrawingFonts();
// A drawing font for a painter under the view's transform; the record's width becomes the
// stretch against the face's average character width.
QFont DrawingFont(DrawingFontKind kind);

// The colour when it differs enough from the background (the sum of the three channel
// differences at least 200), else its inverse (0x00BBGGRR colours).
std::uint32_t ContrastColor(std::uint32_t background, std::uint32_t colour);

// The one-line name dialogs: 3218 "Edit Wire Name", 678 "Edit Node Name" and 3177 "Find Part"
// (kFindPartDialog). True on OK with the text typed.
inline constexpr int kWireNameDialog = 3218;
inline constexpr int kNodeNameDialog = 678;
bool AskNameDialog(QWidget* parent, int dialogId, std::string& text);

inline constexpr const char* kDatabaseTooOld =
    "You need to update your copy of the database to use these menu items.  Contact Tarnwick "
    "Software.";

// The anisotropic mapping of the view: device = (logical − windowOrigin) × viewportExtent /
// windowExtent + viewportOrigin, rounded to the nearest pixel; the same extents in both
// directions.
struct ViewMapping {
  QPoint windowOrigin;
  QPoint viewportOrigin;
  int windowExtent = 1000;
  int viewportExtent = 1000;

  QPoint ToDevice(CPoint logical) const;
  QRect ToDevice(const CRect& logical) const;
  CPoint ToLogical(QPoint device) const;
  CRect ToLogical(const QRect& device) const;
  // The mapping as a painter transform (logical to device).
  void Apply(QPainter& painter) const;
};

// An exclusive-or figure of the mouse tools: lines and rectangle outlines in logical units,
// drawn over the sheet with not-xor so that the same figure drawn again takes it away.
struct XorFigure {
  std::vector<QLine> lines;
  std::vector<QRect> rects;
  QPen pen;
  friend bool operator==(const XorFigure&, const XorFigure&) = default;
};

class CCircuitView : public CCktViewWidget, public CCktView, public ViewSeam {
  Q_OBJECT
 public:
  static constexpr int kScale = 8;               // logical units per scroll unit
  static constexpr int kDrawingExtent = 10000;   // scroll units
  static constexpr int kBorderMargin = 144;      // logical units (1.5 × 96)
  static constexpr double kMinZoom = 0.0078125;  // 1/128
  static constexpr double kMaxZoom = 1.0;

  // Lists itself with the document (when there is one) and becomes its ViewSeam.
  CCircuitView(CCktDoc* doc, QWidget* parent);
  ~CCircuitView() override;

  // A view made and given its initial update (the default autosave period).
  static CCktViewWidget* Make(CCktDoc* doc, QWidget* parent);
  // Segments of a selection as point pairs.
  using PointPairs = std::vector<std::pair<CPoint, CPoint>>;

  // ---- Schematic drawing.
  static constexpr int kZoneSize = 960;  // logical units
  // Answers the document's pending symbol request (ReturnRequestedSymbol with the symbol's
  // circuit text when it is found) and clears it.
  void AnswerSymbolRequest();
  // The whole paint: the pending symbol request answered, grid dots, the visible parts, title box
  // on every page, page boundaries, vertices, free texts (empty ones purged first), segments, and
  // over it all the border frame.
  void DrawCircuit(QPainter& painter, const QRect& deviceClip);
  // Grey single pixels at the grid points inside the logical rectangle, while the zoom is at
  // least 0.05 (or forced) and the document shows the grid.
  void DrawGridDots(QPainter& painter, const CRect& logical, bool force);
  // The dots of the grid points inside the logical rectangle, plotted one by one.
  static void PlotGridDots(QPainter& painter, const ViewMapping& mapping, const CRect& logical,
                           int spacing);
  // Page size in scroll units from the module's paper and margins and the document's print
  // scale (a paper width of 0 reads 8.5 x 11 inches at 600 printer pixels per inch); the
  // columns and rows the circuit's extent covers.
  void ComputePageGrid();
  // The same for a circuit extent already known (logical units).
  void ComputePageGrid(const CRect& circuitExtent);
  const PageGrid& GetPageGrid() const { return pageGrid_; }
  // ComputePageGrid of the whole drawing, then the grid.
  PageGrid ComputePrintPageGrid() override;
  void DrawPageBoundaries(QPainter& painter);
  // The title box in the lower right corner of every page; page (0, 0)'s place becomes its
  // position.
  void DrawTitleBoxOnPages(QPainter& painter);
  // The zone boxes along the top and the left edge of the window, lettered and numbered.
  void DrawBorderFrame(QPainter& painter);
  // " A" … " Z", "AA" … "AZ", "BA" …
  static std::string ZoneLabel(int column);
  // Border thickness in logical units: about 19 pixels at any zoom.
  int BorderThickness() const;
  // Live values over the parts, each part through its own display with raster mode 13: node
  // voltages (digital interfaces first), branch currents, and power (analog mode only); each
  // sets the document's mark of its overlay.
  void DrawNodeVoltages(QPainter& painter, int rasterMode);
  void DrawBranchCurrents(QPainter& painter, int rasterMode, int size);
  void DrawPowerValues(QPainter& painter, int rasterMode);
  // The document's refresh of a running circuit's values (CCktView): the parts' value labels
  // take their new texts now, skipping selected parts (voltage texts, digital state texts of
  // the digital interfaces, current texts, and power texts in analog mode); the graphical
  // overlays and the meters' texts are marked and drawn with the next paint.
  void DrawMeters(QPainter* dc, int mode) override;
  void DrawNodeVoltages(QPainter* dc, int mode) override;
  void DrawNodeVoltageTexts(QPainter* dc, int mode) override;
  void DrawBranchCurrents(QPainter* dc, int mode, int extra) override;
  void DrawBranchCurrentTexts(QPainter* dc, int mode) override;
  void DrawPower(QPainter* dc, int mode) override;
  void DrawPowerTexts(QPainter* dc, int mode) override;
  // The repaints of one display pass are one, and passes repaint at most every kResultRepaintMs
  // (a series gives one per run): a pass sooner is shown by a repaint at the interval's end.
  void BeginResultPass() override;
  void EndResultPass() override;
  static constexpr int kResultRepaintMs = 200;
  // The tip over a node: its name, and its voltage when a run has given one; empty away from
  // any vertex or segment.
  std::string NodeTipAt(CPoint logical) const;
  // The exclusive-or figures: drawing one that is shown takes it away, else it is shown. The
  // sheet under them is never changed.
  void DrawXorFigure(const XorFigure& figure);
  const std::vector<XorFigure>& GetXorFigures() const { return xorFigures_; }
  // A dotted rectangle from the document's drag anchor to anchor + (width, height).
  void DrawRubberBandRect(int width, int height);
  // A line from the drag anchor to (x, y) in the selection colour (red when that is too light
  // to see), y kept on the sheet; nothing at the anchor itself.
  void DrawWireRubberLine(int x, int y);
  // The selection in outline: each selected vertex's lines to the other ends of its segments
  // (once for two selected ends), the selected segments, and the parts' and texts' boxes.
  void DrawDragOutline();
  // Free texts without text leave the lists and are deleted.
  void PurgeEmptyLabels();

  // ---- Selection operations. Moves by (dx, dy), recorded in the document's undo command when
  // asked and one is open; nothing for (0, 0).
  void MoveSelectedVertices(int dx, int dy, bool recordUndo);
  void MoveSelectedParts(int dx, int dy, bool recordUndo);
  // Texts tied to a part or a node move without a record of their own.
  void MoveSelectedLabels(int dx, int dy, bool recordUndo);
  // Before the first step of a move: new vertices and segments keep the moving objects tied
  // to what stays (all recorded). Nothing when everything is selected; a lone probe on a node
  // with other connections leaves it for a vertex of its own.
  void DetachSelectionForMove();
  // Deletes the selection: its area repainted, the vertices let go, then the segments and
  // parts and the free texts (into the destination when one is given: a cut); the document
  // marked modified and its nets to rebuild.
  void DeleteSelection(bool recordUndo, CMyObArray* destination);
  // Each pin of the part leaves its vertex (recorded); a vertex that held only that pin goes.
  void DetachPartPins(CPart& part) override;
  // DetachPartPins, the vertices the pins were on kept (one reference each) for
  // AttachPartPinsBack.
  std::vector<CVertex*> DetachPartPinsKept(CPart& part);
  // Each pin of the part back on the kept vertex at its place when that vertex is still in the
  // document, else on a vertex of its own (CPart::AttachPinVertices); the kept references go.
  void AttachPartPinsBack(CPart& part, std::vector<CVertex*>& kept);
  // One pair per selected segment; the text " (pointpair (point x y) (point x y))" of each.
  std::string CollectSelectedSegments(PointPairs& pairs) const;

  // ---- Moving the selection (edit state 3; placement, state 5, shares the tracking).
  // Starts a move at the current point: the selection aligned to the grid by its pins' (else
  // its vertices') top-left point when every part on those vertices is selected, the shift and
  // the drag recorded in one undo command "Move" opened here when it shifts.
  void BeginMoveSelection();
  // Follows the pointer (the document's current point): the first movement cuts the selection
  // loose (opening "Move" when asked), each later one steps it in whole grid steps from the
  // grab, kept off the left and top edges, with the magnet pulling moving vertices and free
  // pins onto vertices within the pick distance. Only the moving image is drawn. True when it
  // scrolled.
  bool TrackMove(int x, int y, bool recordUndo);
  // Ends the move: the moving image erased, the total move recorded for the selected parts,
  // vertices and free texts, a lone probe announced on its new node, the area repainted.
  void EndMoveSelection();
  // Unselected vertices at a selected vertex's point, and selected vertices inside an
  // unselected segment, are highlighted.
  void HighlightJoinVertices();
  void ClearVertexHighlights();
  void EraseWireFeedback();
  // Ends a move, field drag, text resize or placing at a point, for the left button or for
  // undo. Answers false when none of them is in progress.
  bool EndPointerEdit(CPoint at, bool fromButton);
  bool IsVertexHighlighted(const CVertex* vertex) const;
  // The drag and stretch rectangles of the selection (logical units, grown by 3 / Z); the
  // dragged area repainted.
  void ComputeMoveRects();
  CRect GetDragRect() const { return dragRect_; }
  CRect GetStretchRect() const { return stretchRect_; }
  CPoint GetTotalMove() const { return totalMove_; }
  // 3 while a move or placement is on, else 0.
  int GetDrawMode() const { return drawMode_; }
  bool IsMoved() const { return moved_; }

  // ---- Printing (Printing.h holds the module's printer state and the dialogs' seam).
  enum PrintKind { kPrintPages, kPrintPreview, kPrintToFit };
  // The Print, Print Preview and Print to Fit commands with their printer checks: the driver
  // checked, nothing without printer detection, the job, the view repainted, the driver checked
  // again when the print dialog chose another one. Print to fit moves nothing: its offset is
  // a translation of the page mapping.
  void RunPrintCommand(PrintKind kind);
  // The framework's print and preview of the menu's "Print..." and "Print Preview": the job
  // alone. False when nothing was printed.
  bool FilePrint();
  void FilePrintPreview();
  // The print dialog (nothing without printer detection: false) and the printer's properties.
  bool OnPreparePrinting(QPrinter& printer, PrintInfo& info);
  // The page count: usable page from the paper, the printable area and the module's margins;
  // the extent of the selection or the circuit tiled from the origin.
  void OnBeginPrinting(PrintInfo& info);
  // One page: the print zoom, the mapping, the clip, the page's border, title box and circuit.
  void OnPrint(QPainter& painter, PrintInfo& info);
  // The mapping of the current page; margins smaller than the unprintable ones are raised in
  // the module's settings; with print to fit, the fitted print scale and offset.
  void PreparePrintMapping(PrintInfo& info);
  // The page's clip (printer pixels), stored and set on the painter. The preview paints in
  // printer pixels too, so its clip is the print clip.
  QRect SetPrintPageClip(QPainter& painter);
  QRect SetPreviewPageClip(QPainter& painter);
  struct PrintState {
    bool toFit = false, preview = false;
    int columns = 1, rows = 1;
    // Hundredths of an inch.
    int usableWidth = 0, usableHeight = 0;
    // Logical units; the translation of the circuit on a print-to-fit page.
    CPoint fitOffset{0, 0};
    // The current page's mapping: window origin and extents (logical), viewport origin and
    // extents (printer pixels).
    QPoint windowOrigin, viewportOrigin;
    QPointF windowExtent{1, 1}, viewportExtent{1, 1};
    // The printable page in logical units.
    int pageWidth = 0, pageHeight = 0;
    // Unprintable margins in printer pixels.
    int unprintableLeft = 0, unprintableTop = 0;
    QRect pageClip;
  };
  const PrintState& GetPrintState() const { return print_; }

  // ---- Mouse tools. The document's edit state says which interaction is on.
  enum EditState {
    kEditDrawingWire = 2,
    kEditMoving = 3,
    kEditIdle = 4,
    kEditPlacing = 5,
    kEditRubberBand = 6,
    kEditResizingText = 7,
    kEditProbePressed = 8,
    kEditPendingPart = 9,
    kEditDraggingField = 10,
    kEditPickingNode = 11,
    kEditPickingPin = 12,
    kEditPendingModel = 13,
    kEditPendingEagleFile = 14,
    kEditPendingEagleOperation = 15,
    kEditPendingPrintPreview = 16,
  };
  // The handlers of the left and right buttons and of movements; the point in device pixels.
  // Each makes the document current (its control the current control) and stores the pointer
  // point in logical units first.
  void OnLButtonDown(Qt::KeyboardModifiers keys, QPoint device);
  void OnLButtonUp(Qt::KeyboardModifiers keys, QPoint device);
  void OnLButtonDblClk(Qt::KeyboardModifiers keys, QPoint device);
  void OnRButtonDown(Qt::KeyboardModifiers keys, QPoint device);
  void OnRButtonUp(Qt::KeyboardModifiers keys, QPoint device);
  void OnMouseMove(Qt::KeyboardModifiers keys, QPoint device);
  // The one-shot work of edit states 13 to 16 (model choice, the Eagle file and operation,
  // print preview), installed by the control; the state returns to idle either way.
  std::function<void(CCircuitView& view, int editState)> pendingOperation;
  // The placement that edit state 9 carries out at the next movement; installed by the
  // place-part commands.
  std::function<void(CCircuitView& view)> pendingPlacement;
  // Set by paste while the pasted selection follows the pointer: a move records nothing.
  void SetPasteDrag(bool on) { pasteDrag_ = on; }
  // When set, the next left press only clears it.
  bool ignorePress = false;
  bool IsPressedHere() const { return pressedHere_; }

  // The rubber band (edit state 6): the band follows the pointer; at the release the
  // magnifier zooms (to the band, or about the point for a small or short band) and every
  // other tool selects what lies wholly inside it.
  void BeginRubberBand(int x, int y);
  bool TrackRubberBand(int x, int y);
  void EndRubberBand(Qt::KeyboardModifiers keys);
  std::int64_t GetPressTime() const { return pressTime_; }
  std::int64_t GetReleaseTime() const { return releaseTime_; }

  // Wire drawing (edit state 2) in one undo command "Draw": the clicks add the corners, the
  // rubber line follows the pointer and snaps to vertices and, without grid snapping, to
  // the nearest point of a segment (the red marker shows it).
  void BeginWire(int x, int y);
  // The status tip of the window's status bar that says how a wire ends, while one is drawn;
  // none after.
  void ShowWireHint(bool drawing);
  bool TrackWire(const CRect& client, int x, int y);
  void EndWire();
  // The red 7-pixel marker at (x, y), drawn or taken away.
  void DrawSnapMarker(int x, int y);
  bool IsSnapMarkerShown() const { return markerShown_; }
  CRect GetSnapMarkerRect() const { return markerRect_; }

  // Resizing the only selected free text by its lower-right handle (edit state 7): the box
  // follows the text measured for the pointer's width.
  void BeginTextBoxResize(int x, int y);
  void TrackTextBoxResize(int x, int y);
  void EndTextBoxResize();
  // Dragging a part's reference or value text (edit state 10) in one undo command "Move".
  void BeginTextFieldDrag();
  bool TrackTextFieldDrag(int x, int y, bool recordUndo);
  void EndTextFieldDrag();

  // ---- Object clicks. A press (or double click) at the logical point, by the module tool.
  void ClickAt(int x, int y, int snappedX, int snappedY, Qt::KeyboardModifiers keys);
  void VertexClick(int index, int x, int y, Qt::KeyboardModifiers keys);
  void SegmentClick(CSegment* segment, int x, int y, Qt::KeyboardModifiers keys);
  void PartFieldClick(TTextField* field, CPart* part, int x, int y, Qt::KeyboardModifiers keys);
  void HotSpotClick(const TGraphicObject& spot, CPart* part, int x, int y,
                    Qt::KeyboardModifiers keys);
  void LabelClick(int index, int x, int y, Qt::KeyboardModifiers keys);
  void PartClick(int index, int x, int y, Qt::KeyboardModifiers keys, bool& handled);
  // A corner of the wire being drawn at the point (the snapped point when snapping).
  void WireToolClick(CPoint snapped, CPoint point);
  void SelectPartPinVertices(CPart& part);
  void SelectSegmentVertices(CSegment* segment);
  void SelectSegmentsOfVertex(CVertex* vertex);
  // The probe tool's value tip at the point: "%.3f" of an analog value, the level and the
  // strength letter of digital bits; edit state 8 until the release closes it.
  void ShowProbeValue(int x, int y);
  void DrawValueTip(double value, int x, int y);
  void DrawStateTip(long value, int strength, int x, int y, int bits);
  void CloseValueTip();
  CRect GetValueTipRect() const { return tipRect_; }
  // The box the last closed tip had.
  CRect GetClosedTipRect() const { return lastTipRect_; }
  void PaintValueTip(QPainter& painter) const;
  // The value a hot spot's operation (1 Toggle … 7 Set Value To) makes of a target's value n
  // (-1 undefined) of the bit width; a port model that counts down swaps Increment and
  // Decrement.
  static long NextHotSpotValue(int operation, long value, int width, long setValue,
                               bool countsDown);
  // The Edit Pin Properties editing of a vertex on a digital part pin; true when it changed
  // something. None installed: a double click selects the wire.
  std::function<bool(CVertex& vertex)> editPinProperties;
  // While set, a click on a wire edits the first digital output pin on it (the document's
  // EditWirePinProperties) instead of selecting, when there is one. Starts clear.
  bool pinEditing = false;
  const std::string& GetValueTipText() const { return tipText_; }
  // The resistance change a resistor hot spot makes (Increment, Decrement).
  static constexpr double kHotSpotStep = 1.01;

  // ---- Part placement (edit state 5).
  // Starts placing a created part at the current point (snapped when the document snaps): it
  // joins the part list selected and follows the pointer until dropped; "Place" is opened when
  // asked. Nothing is taken (false) without a part or in edit states 0, 2, 3, 5, 6 and 7.
  bool BeginPlacePart(CPart* part, bool openUndo) override;
  // Drops the parts being placed: each named (a ground "gnd", else from its root or package
  // instance, made unique), given a new vertex at every pin, recorded as added when asked,
  // announced with NotifyNewPart (a probe also with NotifyAddProbe); then NotifyDirtyMenus.
  void DropPlacedParts(bool recordUndo);
  // Repeat Place Device: a copy of the document's repeat part, in the placement instance's
  // next free section (or a new instance like it), its pins made again and, with unique models
  // on, a process model of its own, placed as a new part. Nothing in edit states 0, 2, 3, 5,
  // 6 and 7 or without a repeat part.
  void OnRepeatPlaceDevice();

  // ---- Wire, net and search commands. Each wire command rebuilds dirty wires first and does
  // nothing without a picked vertex (the first dirty vertex) on a wire.
  // Rename Wire (40495): the wire's name (its analog half) in "Edit Wire Name"; a new name goes
  // to the pins reached from the vertex, a name another wire carries (after Yes to the
  // question) to both wires; the host hears NotifyNodeNameChange and the net label at the
  // vertex shows the name. One "Rename Wire" undo command; the same name in any case does
  // nothing.
  void OnRenameWire();
  // Rename Net (40545): "Edit Node Name"; a new name renames the whole net (RenameNetRecorded,
  // no label changes); a taken one, after Yes, gives the node names and both wires the name
  // and updates the label, in one "Rename Net" command.
  void OnRenameNet();
  // 202 and 203: SetNodeAnimationProperties with the net's analog name, and
  // SetBranchAnimationProperties with the part and pin of the vertex's first pin connection.
  void OnSetNetAnimation();
  void OnSetBranchAnimation();
  // Find Part (40396): the part of the name typed in "Find Part" (else the first part of the
  // package instance so named) selected alone with its pin vertices and scrolled to the middle
  // of the window; "Part %s not found" when there is neither.
  void OnEditFindPart();
  // The name dialogs; the real ones unless replaced.
  std::function<bool(int dialogId, std::string& text)> nameDialog;

  // ---- Place-part commands (PlaceCommands.h holds their tables).
  // The part of the device name follows the mouse: the edit in progress completed, the
  // definition taken from the module's cache (while "USE_CACHE" is on) or restored from the
  // Parts row of that name (joining the cache while it is on), the part made (a device of
  // sections through the section choice) and attached. found tells whether a definition was
  // obtained; messages off keeps every message box shut. Null when no single part was made
  // (not found, cancelled, or every section of a new device placed together: those follow the
  // mouse as a group).
  CPart* PlacePartByName(const std::string& name, bool& found, bool messages);
  // The variant operations: the definition found as above (a missing row leaves the edit
  // state alone), its pin names checked (not for buses), a part of the class built and
  // attached under a new "Place", and a second one of the class made the last placed part
  // with a new package instance of the definition.
  CPart* PlaceInputPort(const std::string& name, bool& found, bool messages);
  CPart* PlaceBiDirectPort(const std::string& name, bool& found, bool messages);
  CPart* PlaceOutputPort(const std::string& name, bool& found, bool messages);
  CPart* PlaceClock(const std::string& name, bool& found, bool messages);
  CPart* PlaceBusPart(const std::string& name, bool& found, bool messages);
  CPart* PlaceProgrammableDevice(const std::string& name, bool& found, bool messages);
  // The part hit test: the highest slot of the part list whose part lies at the point (logical
  // units); -1 and false when none does.
  bool FindPartAt(const ViewMapping& dc, CPoint point, int& index) const;
  // Command 40546: pendingPartName placed at the pointer, pendingValue (without its blanks)
  // given to its main value or to the parameter pendingParamName; value and parameter name
  // emptied afterwards, the tolerance kept.
  void OnPlacePendingPart();
  // Set by automation before command 40546 and the pointer's first move in edit state 9.
  std::string pendingPartName, pendingParamName, pendingValue, pendingTolerance;
  // Set by automation before edit state 13: the part whose model the pointer's next move has
  // chosen.
  std::string pendingModelPartName;
  // Edit state 9 at the pointer's move (the view's pendingPlacement): refused with "Can't add
  // parts while run is in session." during a run, else pendingPartName placed with the
  // pending value as command 40546 gives it; a missing name is reported and the state idle.
  // Every pending field but the name is emptied.
  void PlacePendingAtMove();
  // The document's chooser reaches the placement through these.
  CPart* CreatePartFromDefinition(CPartTemplate* definition) override;
  void PlaceSelectionGroup() override;

  // The document's zoom (ApplyDocumentZoom), the document idle, the nets rebuilt when they
  // need it, then the timers: 14 after 200 ms, 13 after the autosave period, the kept id 14.
  void OnInitialUpdate();

  // CCktView and ViewSeam: the document's zoom factor; 1.0 without a document.
  double GetZoomFactor() const override;
  void RepaintAll() override;
  void InvalidateAll() override;
  // Once the view next paints at its size: a circuit read into an empty document (a file or
  // project opened) is fitted to the window wherever it lies on the sheet (Fit Circuit in
  // View), and again at each resize until the user works in the view; one
  // read in place of another stays as it is when it lies wholly in the window, else is
  // centred at its zoom, or fitted when it is larger than the window at that zoom.
  void ShowReadCircuit(bool intoEmpty) override;
  // SetZoom with the document's zoom; one that is no number takes the zoom of a new circuit
  // (the "Zoom Factor" setting). Then a repaint.
  void ApplyDocumentZoom() override;

  // The context mapping of the current zoom, scroll position and border.
  ViewMapping OnPrepareDC() const;
  // z clamped to [1/128, 1] as the document's zoom; then the scroll sizes.
  void SetZoom(double z);
  // Zoom userZoom / 8, keeping the logical point at the window's centre there; the new zoom
  // goes to the "Zoom Factor" setting.
  void SetZoomKeepCentre(double userZoom);
  // Page and line sizes in scroll units from the viewport size and zoom.
  void UpdateScrollSizes();
  // Scrolls to (x, y) scroll units, each clamped to 0 … the bar's maximum.
  void ScrollToPosition(int x, int y);
  // The scroll position in scroll units.
  QPoint GetScrollPosition() const;
  QSize GetPageSize() const { return page_; }
  QSize GetLineSize() const { return line_; }
  int GetDrawingExtent() const { return kDrawingExtent; }
  // The document's last click and current point ((0, 0) without a document).
  CPoint GetLastClickPoint() const;
  CPoint GetCurrentPoint() const;
  // The anchor of the move, placement or wire in progress: (x + dx, y + dy).
  void SetMoveAnchor(int x, int y, int dx, int dy) { moveAnchor_ = CPoint{x + dx, y + dy}; }
  CPoint GetMoveAnchor() const { return moveAnchor_; }
  // Set while "Print to Fit" prints.
  bool m_bPrintToFit = false;
  bool IsSubcircuitDoc() const;

  // While dragging: one line toward a pointer (x, y) outside the visible logical rectangle, per
  // axis at most once every 100 ms of the clock; true when it scrolled.
  bool AutoScroll(int x, int y, int left, int top, int right, int bottom);
  bool WasAutoScrolled() const { return autoScrolled_; }
  // Milliseconds; a steady clock unless replaced.
  std::function<std::int64_t()> clock;

  // The cursor of the current tool; Shift and Control together show the arrow and make the
  // module's tool 0. Control turns the magnifier into the negative one.
  void SetToolCursor(Qt::KeyboardModifiers keys);
  // The control's own cursors 595, 597 (magnifier, negative magnifier), 2305 (probe) and 2307
  // (zoom rectangle); the arrow for any other id.
  static QCursor ToolCursor(int resource);

  // The bounding rectangle of every vertex, part and free text (whole) or of the selected ones;
  // (0, 0, 1, 1) when there is none.
  CRect GetCircuitExtent(bool whole) const;
  // Zooms and scrolls so that the logical rectangle fills the window, centred.
  void ZoomToRect(const CRect& rect);
  // Scrolls the logical rectangle's centre to the window's centre, the zoom as it is.
  void CentreOn(const CRect& rect);
  // Fit Circuit in View: the whole circuit zoomed into the window with a margin around it of a
  // tenth of its size and a grid step, so that the parts' names and values beyond their bounds
  // stand clear of the sheet's rulers and the window's edges.
  void FitCircuitInView();
  // One pair per selected segment, and per unselected segment a selected vertex stretches
  // (once for a segment between two selected vertices).
  void CollectStretchSegments(PointPairs& pairs) const;

  // Command routing. Ids of the three dynamic part-menu ranges (33500, 33700, 33900 onward,
  // each as long as its name list) are the view's; any other goes to OnCommand. code: -1 an
  // update query, 0 a command, anything else not handled; infoOnly asks only whether there is
  // a handler. True when handled.
  static constexpr int kUpdateQuery = -1;
  bool OnCmdMsg(int id, int code = 0, bool infoOnly = false);
  // The view's own commands (tools, Fit Circuit in View) and those given by SetCommand.
  bool OnCommand(int id, int code = 0, bool infoOnly = false);
  void SetCommand(int id, std::function<void()> handler);
  // Whether the command's menu item is enabled: Delete while something is picked, the circuit
  // is not running and the document is not a subcircuit's; others while they have a handler.
  bool IsCommandEnabled(int id);
  // Delete (also Del and Backspace): the selection deleted as one undo command "Delete", then
  // the edit finished; nothing while a wire is being drawn.
  void OnEditDelete();

  // ---- View commands, their update handlers and the edit commands.
  // What an update handler says of a menu item; text stays empty when the item keeps its own.
  struct CommandState {
    bool enabled = true;
    bool checked = false;
    std::string text;
  };
  // The update handler of the command: false when the view has none (the state untouched).
  bool UpdateCommand(int id, CommandState& state);
  // The edit commands' pattern: the redo stack emptied, an undo command of the name pushed and
  // made current, then the operation run so that it records into it.
  void RunEditCommand(const std::string& name, const std::function<void()>& operation);
  // Undo and Redo (57643, 57644): the interaction in progress ended at the current point, the
  // top command replayed and moved to the other stack; afterwards no command is current, the
  // wiring is marked dirty and the document modified.
  void OnEditUndo();
  void OnEditRedo();
  // "Zoom Factor" (40023): the dialog shows 8 × Z as "%.4f"; OK zooms to the typed factor with
  // the window centre kept. The dialog is replaced by tests; null shows the real one.
  void OnViewZoom();
  std::function<bool(std::string& text)> zoomDialog;
  // Show Grid (40139): the document's grid flag toggled into the "Show Grid" setting.
  void OnShowGrid();
  // Alt+Up (-1) and Alt+Down (+1) while idle: the selection one grid step up or down in one undo
  // command "Move"; the drag outline stays shown.
  void NudgeSelection(int direction);
  // Whether the current tool is the one of the kind: 1 the arrow, 2 the wire, 3 the text tool,
  // 4 the signal probe; false for any other kind.
  bool ToolStatus(int kind) const;
  // Select All (40047): every vertex, segment, part and free text picked; selection kind 12.
  void SelectEverything();
  // The menu keys the frame's table leaves to the view (Ctrl+Z, Ctrl+C, Ctrl+X, Ctrl+V), as
  // QActions sending their command ids while the command is enabled.
  void InstallAccelerators();

  // Turning, mirroring and deleting the selection. Each acts on exactly one selected part; a
  // part being placed turns without records.
  void RotateSelection(int quarterTurns);
  // Mode 0 horizontal, 2 vertical; any other mode only re-adds the part.
  void FlipSelection(int mode);
  void DeleteSelectedItems();
  // Every segment at the part's pins joins the selection.
  void InvalidatePartWires(CPart& part) override;
  // Each pin of the part's first list on a new vertex of its own (recorded).
  void AttachPartPins(CPart& part);
  // The wiring merged at both ends of each pair.
  void MergeWiresAtPointPairs(const PointPairs& pairs);

  // The module scrap: Copy (no undo command), Cut (after "Cut" is opened) and Paste, which
  // opens "Paste" and leaves the pasted objects following the pointer.
  void CopyToScrap();
  void CutToScrap();
  void PasteFromScrap();
  // A picture of the selection (or the whole circuit) on the system clipboard, drawn at the
  // view's zoom over the extent grown by 8 left and top and 11 right and bottom.
  void CopyPicture(bool wholeCircuit);
  // A logical size as the picture's physical size in hundredths of a millimetre.
  CPoint ScalePictureSize(CPoint size) const;
  // The logical rectangle the last picture covered, and the picture.
  CRect GetPictureRect() const { return pictureRect_; }
  // The clipboard seam; false when the clipboard cannot be opened. Null uses QClipboard.
  std::function<bool(const QImage& picture)> putPicture;
  // The two picture scale words.
  int pictureScaleA = 100, pictureScaleB = 100;
  // The context menu of the id with its commands; each action's data is its command id, and
  // triggering it sends the id through OnCmdMsg. A command without a handler is disabled.
  QMenu* BuildMenu(int menuId, QWidget* parent);

  // ViewSeam.
  int GetOutputTarget() const override { return outputTarget_; }
  int GetDrawingState() const override { return drawingState_; }
  bool IsSelectionOutlineShown() const override { return false; }
  const CLetter* GetResizingLabel() const override { return nullptr; }
  CRect ToDevice(const CRect& rect) const override;
  CPoint ToDevice(CPoint point) const override;
  void InvalidateRect(const CRect& deviceRect, bool erase) override;
  bool DrawWireBetween(QPainter* dc, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                       std::int32_t y2, bool flag) override;
  void RenameNetAt(CVertex* vertex, const std::string& name) override;
  bool EditWireName(std::string& name) override;
  bool EditTextField(const std::string& caption, std::string& text) override;

  // The redraw protocol over the document's dirty lists.
  // Nothing when all four lists are empty; else the dirty area is invalidated and the wiring,
  // free texts and parts are taken off their lists.
  void RedrawDirty();
  // Each dirty segment, vertex and free text invalidates its area and is unmarked; segments
  // and vertices are released; the lists emptied.
  void DeselectWireItems();
  void DeselectParts();
  // The union of the point pairs, dirty vertices, parts (with their labels) and free texts,
  // grown by 4; (0, 0, 0, 0) grown by 4 when there is nothing.
  CRect GetDirtyBounds(const PointPairs& pairs) const;
  CRect GetDirtyBoundsWithoutTexts(const PointPairs& pairs) const;
  // The dirty bounds grown by 1 and by three pixels invalidated at once, then each dirty part
  // and free text its own area; nothing when no vertex, part or free text is dirty.
  void InvalidateDirtyArea();
  // The dirty segments, vertices, parts and free texts drawn in copy mode.
  void DrawDirty(QPainter& painter);
  // Completes the edit: a moved selection finished (FinishMove) and the document marked
  // changed, else the selection redrawn plainly; the document idle; when the wires are dirty
  // and node names or node values are shown, the circuit update runs and its failure returns
  // false; then the part-name map rebuilt, InsertSimSetup for an analog-mode circuit and
  // NotifyDirtyMenus.
  bool FinishEdit(bool flag) override;
  // Ends a move by (dx, dy): the moved objects and their stretch segments repainted and taken
  // off the dirty lists. The segments follow their vertices, so the wiring is already in place.
  void FinishMove(const PointPairs& stretch, int dx, int dy, int selectionKind);
  void FinishEdit() override { FinishEdit(false); }
  // The circuit update of FinishEdit; the net rebuild unless replaced.
  std::function<bool(bool flag)> updateCircuit;

  // The context menus: 568 "Part Operations", 720 "Text Comment Operations", 722 "Wire
  // Operations", 632 and 718 "Circuit Operations" (analog and digital).
  static QString MenuCaption(int menuId);
  // Shows the menu at the screen point; a QMenu of the caption unless replaced.
  std::function<void(int menuId, QPoint screen)> showMenu;

  // Timers: 3 the logic-run step, 13 the autosave period, 14 the first autosave after 200 ms.
  // A tick of the kept autosave id asks the document for an autosave and restarts 13, whose id
  // is kept from then on. Ticks arrive through OnTimer.
  void OnTimer(int id);
  // Starts timer 3 for the speed (1 ms fast, 750 ms slow); not for speed 0.
  void ArmLogicStep(int speed) override;
  const QTimer& Timer(int id) const;
  int GetKeptTimerId() const { return keptTimerId_; }
  int GetRunStepTimerId() const { return runStepTimerId_; }
  // Milliseconds; the control sets it from its "Autosave Period" setting.
  int autosavePeriod = 600000;

  // The current tool (0 arrow, 1 wire, 2 text, 3 magnifier, 6 probe, 7 zoom rectangle,
  // 8 negative magnifier).
  int m_nCurrentTool = 0;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  // Arrow tool: a press on a selected object starts a move, movements track it, the release
  // ends it.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // The document and control become current, the point the last click; while idle the first
  // hit of part, free text, vertex and segment is selected and its menu shown, the circuit's
  // menu over empty space; a part in a subcircuit document gives no menu.
  void contextMenuEvent(QContextMenuEvent* event) override;
  // A tool-tip request over a node shows NodeTipAt; elsewhere the view has no tip of its own.
  bool viewportEvent(QEvent* event) override;

 private:
  // The handler of a place-part, variant, browse, pending-part or Choose Part command; empty
  // for any other id.
  std::function<void()> PlaceCommandHandler(int id);
  // The handler of an edit, clipboard, undo, view-option or nudge command; empty otherwise.
  std::function<void()> EditCommandHandler(int id);
  // The handler of a wire, net or Find Part command, and the update rule of 203.
  std::function<void()> WireCommandHandler(int id);
  std::function<void()> PrintCommandHandler(int id);
  // Every page of the job onto the printer; false when the painter cannot start.
  bool PrintPages(QPrinter& printer, PrintInfo& info);
  void DrawPrintedPage(QPainter& painter, const PrintInfo& info);
  void DrawPageBorder(QPainter& painter, const CRect& page, const QTransform& pageMapping);
  bool UpdateWireCommand(int id, CommandState& state);
  bool AskName(int dialogId, std::string& text);
  // The picked vertex when it lies on a wire (given back), dirty wires rebuilt first.
  CVertex* PickedWireVertex(CWire** wire);
  // The node name label attached at the vertex; null when none.
  CLetter* NetLabelAt(const CVertex* vertex) const;
  void RenameAtPickedVertex(bool wholeNet);
  // The handler of a part property command on the first picked part, else of a command of the
  // document's table; empty for any other id.
  std::function<void()> PartCommandHandler(int id);
  // The update rule of a part property command or of the document's table; false when neither
  // has one for the id.
  bool UpdatePartCommand(int id, CommandState& state);
  // The first part of the dirty parts list; null when none is picked.
  CPart* FirstPickedPart() const;
  // Edit Part Properties (or, with device, Edit Device Properties) on the first picked part,
  // its pins off their vertices while the dialog runs and the wiring marked for re-routing.
  void EditPickedPart(bool device);
  // Edit Simulation Model: the first picked part's model dialog.
  void EditPickedPartModel();
  // Runs act on the first picked part, then invalidates the area the part had before and the
  // one it has after (with erasing). Nothing without a picked part.
  void AroundPickedPart(const std::function<void(CPart&, QPainter*)>& act);
  // Match Model Pins With Symbol Pins on the first picked part; "No simulation model for this
  // part." without a model.
  void MatchPickedPartPins();
  // The part's symbol becomes the named one of the document's table, under one "Select
  // Alternate Symbol" undo command: its pins leave their wires, pins the new symbol lacks move to
  // its pin named like their model pin (else like its alias), and the pins are rebuilt. A name
  // that cannot be loaded shows "Select a symbol before editing it." and changes nothing (false).
  bool ChangePartSymbol(CPart& part, const std::string& newName);
  // Select Alternate Symbol on the first picked part, through the document's symbol chooser.
  void SelectAlternateSymbol();
  // Toggle IEEE-Graphic Symbol on every picked part in list order; the first part without
  // another style stops the walk with its message.
  void ToggleIeeeSymbols();
  // Next DeMorgan Symbol on every picked part: the ring of DeMorgan links walked (at most 100
  // restores) to the first symbol of the part's own graphic style.
  void NextDeMorganSymbols();
  // Set Selected Free Text Field Font: the document's free-text font dialog from the first
  // picked text; on OK every picked text takes the use-default flag and, without it, the font.
  void SetPickedFreeTextFont();
  // Edit Part Display: the first picked part's show choices and label fonts through the
  // document's "Part Display Options" dialog; on OK a grey box clears the part's override, and
  // the fonts go into the part's symbol, a copy of its own under a free name when "Apply to this
  // Symbol Instance Only" is ticked and other parts share the symbol.
  void EditPickedPartDisplay();
  // Edit Symbol on the first picked part and Edit Title Block Symbol on the title box: a named
  // command ("Change Symbol", "Modify Title Box Symbol", the latter pushed even without a title
  // box) holding one symbol-change action, the part made the document's part whose symbol is
  // edited and the symbol sent to the host's editor. Edit Symbol keeps the part's pin corner
  // as the editor's origin; the title box goes as "title box", the name the host's close gives
  // back.
  void EditPickedPartSymbol();
  void EditTitleBoxSymbol();
  void ClearPickedForSymbolEdit() override;
  void RunPlaceCommand(const PlaceCommandRow& row);
  void RunVariantCommand(const VariantCommandRow& row);
  void RunBrowseCommand(const BrowseCommandRow& row);
  // The pending value (without its blanks) to the part's main value, or to the parameter
  // pendingParamName, with the pending tolerance; nothing for an empty value or no behaviour.
  void ApplyPendingValue(CPart* part);

  // The document becomes the active project before a scroll-bar action.
  void OnScrollAction(int action);
  void MakeActiveProject();
  void SetBars();

  // The document point of a device point, kept on the drawing.
  CPoint PointerToLogical(QPoint device) const;
  bool HitsSelection(CPoint point) const;
  // The selected parts, vertices and free texts moved without records.
  void OffsetSelection(int dx, int dy);
  void ToggleMovingImage();

  // Mouse tools.
  void MakeCurrent();
  void HighlightVertex(CVertex* vertex);
  CRect ClientLogical() const;
  CPoint Clamped(CPoint logical, bool snap) const;
  void ToggleRubberBand();
  void ToggleTextImage();
  void ZoomAbout(int x, int y, double factor);
  // The fit of a circuit read into an empty document: Fit Circuit in View.
  void FitReadCircuit();
  // The work of ShowReadCircuit, after the paint.
  void ShowWholeCircuit();
  bool pressedHere_ = false;
  bool markerShown_ = false;
  bool bandDrawn_ = false;
  bool wireDrawn_ = false;
  CRect markerRect_{0, 0, 0, 0};
  CPoint bandCorner_{0, 0};
  std::int64_t pressTime_ = 0, releaseTime_ = 0;
  CRect textImage_{0, 0, 0, 0};
  bool textImageShown_ = false;
  // The text field being dragged, its part, its outline and its own rectangle at the grab.
  TTextField* dragField_ = nullptr;
  CPart* dragFieldPart_ = nullptr;
  CRect fieldOutline_{0, 0, 0, 0};
  CRect fieldStart_{0, 0, 0, 0};
  bool fieldMoved_ = false, fieldDrawn_ = false;
  CPoint grabPoint_{0, 0};
  CUndoCommand* fieldCommand_ = nullptr;
  CRect tipRect_{0, 0, 0, 0}, lastTipRect_{0, 0, 0, 0};
  std::string tipText_;

  CPoint moveAnchor_{0, 0};
  CRect pictureRect_{0, 0, 0, 0};
  bool accelerators_ = false;
  CPoint totalMove_{0, 0};
  CPoint magnetAdjust_{0, 0};
  CRect dragRect_{0, 0, 0, 0}, stretchRect_{0, 0, 0, 0}, outline_{0, 0, 0, 0};
  int drawMode_ = 0;
  bool moved_ = false, drawn_ = false, entered_ = false, pasteDrag_ = false;
  // The "Move" command this move opened, and the grid shift made before any movement.
  CUndoCommand* moveCommand_ = nullptr;
  CPoint alignShift_{0, 0};
  XorFigure movingImage_;
  // The sheet while a selection is dragged, and the device area the figures changed since the
  // last paint.
  QImage sheet_;
  bool sheetCached_ = false;
  // The grid dots of the whole view, for the mapping, spacing and size they were made for.
  struct GridDotsImage {
    struct Key {
      QPoint windowOrigin, viewportOrigin;
      int windowExtent = 0, viewportExtent = 0, spacing = 0;
      QSize size;
      friend bool operator==(const Key&, const Key&) = default;
    };
    Key key;
    QImage image;
  };
  GridDotsImage gridDots_;
  // A circuit read and not yet brought into sight (ShowReadCircuit).
  bool readCircuitPending_ = false;
  bool readIntoEmpty_ = false;
  // The circuit read is fitted again at each resize until the user presses, scrolls with the
  // wheel or types in the view (which also leaves a fit still to come to the in-sight rule).
  bool fitHeld_ = false;
  bool drawFigures_ = true;
  QRegion overlayDirty_;
  void PaintXorFigures(QPainter& painter) const;
  // The unselected vertices and segments in square cells, made once per move (they stay put
  // while the selection moves) for the magnet and the join highlights.
  struct FixedIndex {
    bool built = false;
    std::map<std::pair<int, int>, std::vector<CVertex*>> vertices;
    std::map<std::pair<int, int>, std::vector<CSegment*>> segments;
  };
  static constexpr int kIndexCell = 512;
  FixedIndex fixed_;
  const FixedIndex& Fixed();
  std::vector<CVertex*> highlighted_;
  PageGrid pageGrid_;
  std::vector<XorFigure> xorFigures_;
  // The page layout the too-many-pages message was last shown for.
  PageGrid warnedLayout_{-1, -1, 0, 0, 0, 0};

  QTimer timer3_, timer13_, timer14_;
  // Display passes: one open, one asked for a repaint, the latest pass repaint and the timer
  // of the one waiting.
  bool resultPass_ = false, resultPassDirty_ = false;
  std::int64_t lastResultRepaint_ = 0;
  QTimer resultRepaint_;
  void RepaintResults();
  bool autoScrolled_ = false;
  std::array<std::int64_t, 2> lastAutoScroll_{};
  bool autoScrollStarted_[2] = {false, false};
  std::map<int, std::function<void()>> commands_;
  int keptTimerId_ = 14;
  int runStepTimerId_ = 0;
  QSize page_{1, 1};
  QSize line_{1, 1};
  int outputTarget_ = 0;
  PrintState print_;
  int drawingState_ = 0;
  bool settingBars_ = false;
  // The logical point a zoom about the centre kept in the middle, and the scroll position and
  // view size it left: the next such zoom from there keeps the same point, so that rounding
  // to whole scroll units does not add up notch after notch.
  QPointF zoomCentre_;
  QPoint zoomCentreScroll_{-1, -1};
  QSize zoomCentreView_;
};

}  // namespace skemora
