#pragma once
// The spectrum window's analyzer dialog ("Spectrum Analyzer"): the window function, the zero
// padding and linear or decibel amplitudes. Every change goes to the analyzer at once, so the
// spectrum is recomputed while the dialog is open; its choices live with the analyzer.
#include <QDialog>

#include "zantrax/core/FourierAnalyzer.h"

class QComboBox;

namespace zantrax {

class SpectrumAnalyzerDialog : public QDialog {
 public:
  SpectrumAnalyzerDialog(CSpectrumAnalyzer& analyzer, QWidget* parent = nullptr);
  QComboBox *ComboBoxWindow, *ComboBoxZeroPadding, *ComboBoxAmplitude;

 private:
  void Apply();
  CSpectrumAnalyzer& m_analyzer;
};

}  // namespace zantrax
