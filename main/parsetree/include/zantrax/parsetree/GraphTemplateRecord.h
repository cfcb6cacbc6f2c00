#pragma once
// What a graph template block builds: the settings of the graph document and its plots in
// text order. The simulation interface keeps it among its graph templates, from which the
// graph documents of new runs are made. A graph block of a project text builds the same with
// the document's title and chart file (GraphDocRecord); the project makes its graph document
// from it.
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/objdef.h"
#include "zantrax/parsetree/ParseProject.h"

namespace zantrax {

class GraphTemplateRecord : public CElementInList {
 public:
  struct Plot {
    CElementInList* signal = nullptr;  // a result signal, owned
    CString name;                      // its full title
    bool xAxis = false;
  };

  GraphTemplateRecord() = default;
  GraphTemplateRecord(const GraphTemplateRecord&) = delete;
  ~GraphTemplateRecord() override;

  // Adds the signal under the name and takes it; a name the template already holds (without
  // regard to case) is refused without a word and the signal is not taken.
  bool AddPlot(CElementInList* signal, const CString& name, bool xAxis);
  int PlotCount() const { return static_cast<int>(m_plots.size()); }
  const Plot& PlotAt(int index) const { return m_plots.at(static_cast<std::size_t>(index)); }

  GraphTemplateSettings m_settings;
  // The "(Axis" blocks in text order: one axis's per-axis table entries each.
  struct Axis {
    int incrementMode = 2;
    bool autoFormat = false;
    double increment = 0.0;
    int divisions = 10;
    int minorCountLinear = 4, minorCountLog = 8;
    bool minorGridLinear = false, minorGridLog = false;
  };
  std::vector<Axis> m_axes;

 private:
  std::vector<Plot> m_plots;
};

class GraphDocRecord : public GraphTemplateRecord {
 public:
  CString m_title;
  bool m_hasTitle = false;
  CString m_pathName;  // the file of its chart or table
};

}  // namespace zantrax
