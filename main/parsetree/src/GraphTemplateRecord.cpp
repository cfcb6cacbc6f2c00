#include "zantrax/parsetree/GraphTemplateRecord.h"

#include "platform/Messages.h"
#include "platform/Text.h"

namespace zantrax {

GraphTemplateRecord::~GraphTemplateRecord() {
  for (Plot& plot : m_plots)
    if (plot.signal) plot.signal->Release();
}

bool GraphTemplateRecord::AddPlot(CElementInList* signal, const CString& name, bool xAxis) {
  for (const Plot& plot : m_plots) {
    if (platform::IEquals(plot.name, name)) {
      CString message;
      message.Format("A signal with this name, %s, already exists in this graph.", name.c_str());
      platform::Alert(message);
      return false;
    }
  }
  signal->Retain();
  m_plots.push_back(Plot{signal, name, xAxis});
  return true;
}

}  // namespace zantrax
