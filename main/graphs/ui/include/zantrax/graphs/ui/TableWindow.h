#pragma once
// The table window (TTableForm): one table document shown as a grid of texts, one line per
// index value and one slot per shown plot (two for a complex one), or the device listing of a
// parameter run. The grid `m_ctrl` is a QTableView over a model that reads the window's
// TableGrid, so the cells of a long table are formatted only when they are drawn; transposing
// swaps rows and columns in the model. The window saves the table as a data table file, prints
// it, copies it to the clipboard and edits its number format, digits, font and column widths
// through TTableSettingsForm.
//
// It reaches the application through GraphApplication, a tab through GraphFormHost and its
// file, print and font dialogs through TableDialogs (GraphsUiContext).
//
// Ownership: the window owns its document; destroying the window deletes it. A document
// destroyed first lets go of the window and destroys it (Destroy). Main thread only.
#include <QAbstractTableModel>
#include <QDialog>
#include <QFont>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/TableGrid.h"

class QCheckBox;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTextEdit;
class QGroupBox;

namespace zantrax {

// The table window's file, print and font dialogs; every call answers nothing (false) when
// the user cancelled.
class TableDialogs {
 public:
  virtual ~TableDialogs() = default;
  // filter: "desc|mask|..." pairs; extension without its dot. A caller that asks its own
  // question before it replaces a chosen file that exists says so: the dialog does not ask too.
  virtual std::optional<std::string> SaveFile(const std::string& title, const std::string& filter,
                                              const std::string& extension,
                                              const std::string& fileName,
                                              bool callerAsksToReplace) = 0;
  // The print dialog on the printer (its page, output and copies).
  virtual bool SetUpPrinter(QPrinter& printer) = 0;
  virtual std::optional<QFont> ChooseFont(const QFont& font) = 0;
  // The print preview of the printer's pages, each drawn by paint; Qt's preview dialog unless
  // overridden. True when the dialog was closed by printing.
  virtual bool PreviewPrint(QPrinter& printer, const std::function<void(QPrinter*)>& paint);
};
// The dialogs installed in GraphsUiContext, else Qt's.
TableDialogs& GetTableDialogs();

class TableWindow;

// The grid's model: rows and columns are lines and slots, or slots and lines when transposed.
class TableModel final : public QAbstractTableModel {
 public:
  explicit TableModel(TableWindow& window) : m_window(window) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The header row carries no texts: the grid's own first line holds the headings.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The grid changed shape or content.
  void Reset();

 private:
  TableWindow& m_window;
};

class TableWindow final : public QWidget, public TTableForm {
 public:
  static constexpr int kFirstColumnWidth = 99;
  // A column is never narrower than the document's column width (the first one than
  // kFirstColumnWidth) nor, fitted to its texts, wider than this many average characters.
  static constexpr int kWidestColumnChars = 40;
  // The rows a column's texts are measured on: all of them up to this many, else an even
  // sample of this many; the columns of a transposed table beyond this many take the width of
  // the widest measured one.
  static constexpr int kMeasuredRows = 2000;
  static constexpr int kMeasuredColumns = 200;

  explicit TableWindow(QWidget* parent = nullptr);
  ~TableWindow() override;

  // ---- CWindow and TTableForm.
  CWindow* Parent() const override { return m_dockedIn; }
  void SetDockedIn(CWindow* component) { m_dockedIn = component; }
  void SetDocument(CGraphDoc* document) override { m_doc = document; }
  CGraphDoc* Document() const { return m_doc; }
  void Destroy() override;
  void SaveTable() override { SaveTable(false); }
  void PrintTable() override;
  void CopyTable() override { CopyToClipboard(); }
  void ActivateWindow() override { Activate(false); }
  void DeactivateWindow() override { Deactivate(); }
  void Repaint() override;
  void Refill() override { FillGrid(); }
  void DeleteSlot(int slot) override;
  // The document's title: kept, and shown as the window's and its tab's caption.
  void StoreTitleText(const CString& text) override;

  // ---- Fills.
  void FillGrid();
  // The lines of points newer than the last line filled; true when a new line got a value.
  bool AppendLines() override;
  void FillListingGrid();
  // Writes one cell of the grid, honouring the orientation; the text is kept until a fill.
  void SetCell(int slot, int line, const CString& text);
  // "Transpose Table": flips the orientation and refills.
  void Transpose();

  // ---- Commands.
  // Asks for the file ("Save " or "Save As " and the document's title), then writes the data
  // table atomically; the document takes the file's path and its name as title. A file that
  // cannot be written is named in an error and changes neither.
  void SaveTable(bool saveAs);
  // The rich-text work area's text: one tab-joined line per visible grid row, tab stops at the
  // column widths.
  void BuildRichText();
  // The table text (the grid's visible rows) on the clipboard as plain text and as an HTML
  // table.
  void CopyToClipboard();
  // The table settings dialog; Ok writes the settings back and refills.
  void EditSettings();
  // The document's title from its project and results ("<project>-<result>-<index>-Table"),
  // and the window's caption.
  void UpdateTitle();

  // ---- Activation.
  void Activate(bool force);
  void Deactivate();
  // The tabbed window's active form becomes this window.
  void MakeActiveView();

  // ---- Access for the model and tests.
  const TableGrid& Grid() const { return m_grid; }
  bool Transposed() const { return m_doc && m_doc->m_transposed; }
  const TableFiller& Filler() const { return m_filler; }
  // The cell the view shows at a row and column.
  QString CellAt(int row, int column) const;
  // The text that the last print drew, line by line.
  const QStringList& PrintedLines() const { return m_printed; }
  // Room for the grid's columns as fitted and a screenful of its rows, within the screen.
  QSize sizeHint() const override;

  QTableView* m_ctrl = nullptr;
  QTextEdit* RichEdit = nullptr;  // invisible work area of print and copy

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Fixed lines and slots, column widths and the grid's font after a fill.
  void ApplyGridLayout();
  void ShowGrid();
  // Every column wide enough for its texts (see kWidestColumnChars, kMeasuredRows); the widths
  // are kept for FitAppendedRows.
  void FitColumns();
  // After the model's reset for lines appended at the end: the widths kept, each widened for
  // the texts of the rows from firstRow on; columns new since the last fit fitted whole.
  void FitAppendedRows(int firstRow);
  // The width the view's delegate asks for the column's texts in the rows [from, to), measured
  // on at most kMeasuredRows of them spread evenly.
  int ContentWidth(int column, int from, int to) const;
  int ColumnMinimum(int column) const;
  int ColumnMaximum(int column) const;

  CGraphDoc* m_doc = nullptr;  // owned
  CWindow* m_dockedIn = nullptr;
  TableModel* m_model = nullptr;
  TableGrid m_grid;
  TableFiller m_filler;
  CString m_titleText;
  QStringList m_printed;
  // The fitted widths of the measured columns and the width the others take.
  std::vector<int> m_columnWidths;
  int m_otherColumnsWidth = 0;
  bool m_destroying = false;
  bool m_activating = false;
};

// The table settings dialog ("Edit Table Settings").
class TTableSettingsForm final : public QDialog {
 public:
  explicit TTableSettingsForm(QWidget* parent = nullptr);
  QSpinBox* EditSigDigits;
  QGroupBox* RadioGroupNumberFormat;
  QRadioButton* RadioScientific;
  QRadioButton* RadioEngineering;
  QSpinBox* LMDSpinEditColWidth;
  QCheckBox* CheckBoxFixedIndexColumn;
  QCheckBox* CheckBoxResetColumnWidth;
  QPushButton* LMDSpdBtnAxisTitleFont;
  QPushButton* ButtonOk;
  QPushButton* ButtonCancel;
  // The dialog's own font, which "Change Font..." replaces.
  QFont m_font;
  // 1 for "Engineering Notation", else 0.
  int NumberFormat() const;
  void SetNumberFormat(int format);
};

// A LogFont as a Qt font and back (face, height in pixels, weight, italic, underline).
QFont FontOf(const LogFont& font, const QFont& base);
void StoreFont(const QFont& font, LogFont& out);

}  // namespace zantrax
