#include "zantrax/parsetree/GraphTemplateRecord.h"

#include "platform/Text.h"

namespace zantrax {

GraphTemplateRecord::~GraphTemplateRecord() {
  for (Plot& plot : m_plots)
    if (plot.signal) plot.signal->Release();
}

bool GraphTemplateRecord::AddPlot(CElementInList* signal, const CString& name, bool xAxis) {
  // A name read twice (a run's "v(out)[3]" reads as "v(out)") keeps its first plot; the
  // reader asks for no warning, so a file that holds many says nothing.
  for (const Plot& plot : m_plots)
    if (platform::IEquals(plot.name, name)) return false;
  signal->Retain();
  m_plots.push_back(Plot{signal, name, xAxis});
  return true;
}

}  // namespace zantrax
