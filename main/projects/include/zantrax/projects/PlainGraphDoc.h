#pragma once
// A graph or table document as a project file holds it, until the graph document classes
// take it over: its title, the file of its chart or table, its graph and meta types, its
// results type and its plots. It writes its graph entry back and draws nothing.
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/projects/ProjectGraphDoc.h"

namespace zantrax {

class PlainGraphDoc : public ProjectGraphDoc {
 public:
  static constexpr int kNoAnalysisKind = 255;

  // Takes the record over (the caller's hold on it) with its settings and plots.
  explicit PlainGraphDoc(GraphDocRecord* record);
  PlainGraphDoc(const PlainGraphDoc&) = delete;
  PlainGraphDoc& operator=(const PlainGraphDoc&) = delete;
  ~PlainGraphDoc() override;

  // Its graph entry (WriteGraphEntry), with the analysis keyword it was read with.
  CString WriteText() override;
  const GraphDocRecord& Record() const { return *m_record; }
  CString m_simResType;

 private:
  GraphDocRecord* m_record;
};

// A graph entry of the project text: "(graph(prop title "T")(prop path "P") (prop graphType
// cartesian) (prop simResType AC))" and a line break; the path only when there is one, the
// type only for the codes 0 to 7, the keyword of the graph's analysis only when it has one.
CString WriteGraphEntry(std::string_view title, std::string_view path, int graphType,
                        std::string_view analysisKeyword = {});
// " (prop graphType cartesian)" … " (prop graphType SPECTRUM)" for the codes 0 to 7; empty for
// any other.
CString GraphTypePropText(int graphType);

// The graph document the project makes of a graph block: ProjectsContext's maker when set,
// else a PlainGraphDoc. Takes the record: the caller no longer holds it.
ProjectGraphDoc* MakeGraphDocFromRecord(GraphDocRecord* record);

}  // namespace zantrax
