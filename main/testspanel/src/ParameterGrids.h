#pragma once
// What the sweep and Monte Carlo set-up forms share: their read-only grids with a title row,
// the rows of part and model parameters ordered by owner and name, the analysis filter of the
// part grid, the flat grids of user variables, options and lots, the value-list file dialog,
// and the preview grid of the value every listed parameter takes run by run.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QTableWidget;
class QWidget;

namespace zantrax {
class CCircuitProject;
class TParameterDistribution;
class TPartDistribution;
class TScenarioArray;
}  // namespace zantrax

namespace zantrax::testspanel {

// A grid whose row 0 holds the titles; whole rows are selected, every cell is read-only.
QTableWidget* NewGrid(const char* name, const QStringList& titles, QWidget* parent);
void SetCell(QTableWidget* grid, int column, int row, const QString& text);
QString Cell(const QTableWidget* grid, int column, int row);
// The title row and rows - 1 empty rows (at least the title row).
void ResetGrid(QTableWidget* grid, int rows);

// The base value's text; empty without one.
QString BaseText(const TParameterDistribution& d);
// The formula column of a row.
using FormulaOf = std::function<QString(const TParameterDistribution&)>;

struct Listed {
  TPartDistribution* owner;
  TParameterDistribution* d;
};
// Owner, "Param", description, base value and formula, ordered by the owner's title directly
// followed by the parameter name without regard to case; onRow hears each row placed.
void FillOwnerGrid(QTableWidget* grid, std::vector<Listed> rows, const FormulaOf& formula,
                   const std::function<void(const Listed&, int row)>& onRow = {});
// "Param", description, base value and formula, in list order.
void FillFlatGrid(QTableWidget* grid, const std::vector<TParameterDistribution*>& rows,
                  const FormulaOf& formula,
                  const std::function<void(TParameterDistribution&, int row)>& onRow = {});

// Which part parameters a show button lets through.
enum class ShowFilter { All, Some, Few };
bool PassesShowFilter(ShowFilter filter, const TParameterDistribution& d);
// Whether the project's current analysis lists the part parameter: a DC-type analysis hides
// those marked transient, AC or distortion, a transient one those marked DC, AC or
// distortion; a small-signal one lists such a parameter only as a source's offset, renaming
// "dc" to "acOffset" in the array. "trantype" is never listed.
bool PassesAnalysisFilters(const CCircuitProject* project, TParameterDistribution& d);

// White space and control characters off both ends.
QString TrimmedLine(const QString& line);
// The value-list file dialog (several existing files, "All files (*.*)" chosen); the files
// chosen, none when cancelled.
std::optional<QStringList> ChooseValueFiles(QWidget* parent);
// The file named in a message: its values were not loaded.
void ReportUnreadableValueFile(const QString& path);

// The preview: one row per listed parameter, labelled in column 0 below the title row.
struct PreviewRow {
  QString name;
  TParameterDistribution* d;
};
// The parameters of the parts, then the user variables, then the options, that pass.
std::vector<PreviewRow> PreviewRows(const TScenarioArray& array,
                                    const std::function<bool(const TParameterDistribution&)>& listed);
// The grid emptied to its title row and one labelled row per parameter, with columns + 1
// columns.
void StartPreview(QTableWidget* grid, const std::vector<PreviewRow>& rows, int columns);
// Every row's value in the run of the column (the project's group draws emptied first, so
// that a group shares one draw within the column).
void FillPreviewColumn(QTableWidget* grid, int column, const std::vector<PreviewRow>& rows,
                       CCircuitProject* project, const int (&indices)[5]);
// Row 0 of every column holds the column's number.
void NumberPreviewColumns(QTableWidget* grid);

}  // namespace zantrax::testspanel
