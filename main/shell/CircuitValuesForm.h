#pragma once
// The circuit values panel of the main window's side pages: a two-column grid of the active
// project's parameters (name, value), the three radio buttons choosing how many rows the
// project lists, the selected row's name and its value editor.
#include <QTableWidget>
#include <QWidget>

#include "SideToolForms.h"
#include "zantrax/projects/ProjectPanels.h"

class QLineEdit;
class QRadioButton;

namespace zantrax {

class TFormParameters : public ParameterPanelForm, public CircuitValuesPanel {
 public:
  explicit TFormParameters(QWidget* parent = nullptr);

  // ---- ParameterPanelForm.
  void SetProject(CCircuitProject* project) override { m_project = project; }
  void FillFor(CCircuitProject& project, bool force) override;

  // ---- CircuitValuesPanel.
  ValuesGrid& StringGrid1() override { return m_grid; }
  bool ctlShowAll() const override;
  bool ctlShowFew() const override;
  void SetParamNameText(std::string_view text) override;
  void SetEditValueText(std::string_view text) override;
  void SetEditValueReadOnly(bool readOnly) override;
  // Makes the cell current and shows the row's value in the value editor.
  void StringGrid1SelectCell(int column, int row) override;

  QTableWidget* grid() const { return m_table; }
  QRadioButton* showAll() const { return m_showAll; }
  QRadioButton* showSome() const { return m_showSome; }
  QRadioButton* showFew() const { return m_showFew; }
  QLineEdit* paramName() const { return m_paramNameEdit; }
  QLineEdit* editValue() const { return m_editValue; }

 private:
  class Grid final : public ValuesGrid {
   public:
    explicit Grid(TFormParameters& form) : m_form(form) {}
    int RowCount() const override { return m_form.m_table->rowCount(); }
    void SetRowCount(int rows) override { m_form.m_table->setRowCount(rows); }
    std::string Cell(int column, int row) const override;
    void SetCell(int column, int row, std::string_view text) override;
    int Row() const override {
      return m_form.m_table->currentRow() < 0 ? 0 : m_form.m_table->currentRow();
    }
    void SetHeight(int pixels) override { m_form.m_table->setFixedHeight(pixels); }

   private:
    TFormParameters& m_form;
  };

  // A radio button chosen: the panel's project lists its rows again.
  void ModeChosen(bool checked);

  QTableWidget* m_table = nullptr;
  QRadioButton *m_showAll = nullptr, *m_showSome = nullptr, *m_showFew = nullptr;
  QLineEdit *m_paramNameEdit = nullptr, *m_editValue = nullptr;
  Grid m_grid{*this};
};

}  // namespace zantrax
