// The digital signals of schematic parts: a meter's signal and the bits of a bus.
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

TDigitalSignal* AddMeterToDigitalSignalList(CDigitalSimResDoc& doc, CResultProject* project,
                                            const CString& name, int bits,
                                            const std::vector<CString>& nodes, bool bus) {
  if (project) doc.SetProject(project);
  // AddSignal takes a template namesake's attributes for a new signal.
  TDigitalSignal* signal = doc.AddSignal(name, bits, false, -1, true);
  if (!signal || !bus) return signal;
  const std::size_t width = static_cast<std::size_t>(std::max(bits, 0));
  signal->m_members.resize(width);
  const CString busTitle = signal->GetFullTitle();
  for (std::size_t i = 0; i < width && i < nodes.size(); ++i) {
    TDigitalSignal* member = doc.AddSignal(nodes[i], 1, false, -1, true);
    if (!member || member == signal || member->HasParent(*signal)) continue;
    member->AddParent(busTitle, static_cast<int>(i));
    // The document holds the member; the bus finds it by this name.
    signal->m_members[i] = member->GetFullTitle();
  }
  return signal;
}

void CResultApp::CreateDigitalPartSignals(CSimResParent* doc, const ResultPart& part,
                                          bool isInput) {
  (void)isInput;
  if (!doc) return;
  CDigitalSimResDoc* digital =
      doc->m_digitalDoc ? doc->m_digitalDoc->AsDigitalSimResDoc() : nullptr;
  if (!digital) return;
  CString name = part.name;
  name.MakeLower();
  const int bits = static_cast<int>(part.nodes.size());
  AddMeterToDigitalSignalList(*digital, doc->GetProject(), name, std::max(bits, 1), part.nodes,
                              bits > 1);
}

}  // namespace zantrax
