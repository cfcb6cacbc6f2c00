// The legacy object records: byte 0 is the file version the records are read at, byte 1 picks
// the record (remainder 0: one object reference, 1: an element list, 2: an element list and
// then a part's links from its four external pins to what the list held, 3: a wire's pin
// references, 4: an equation tree of the older form, 5: a behaviour, its pin extras and a
// capacitor's full-model record, 6: an AC sweep's and a transient's window and extension
// records and a label's extension record), the rest is the archive. The simulation set-up, its
// analyses and labels, buses, ports and displays, the stored result sets with their signals and
// expression records and the digital results are reached by class name.
#include <cstdint>
#include <exception>
#include <memory>

#include "FuzzSupport.h"
#include "platform/Archive.h"
#include "skemora/CBehavior.h"
#include "skemora/CLetter.h"
#include "skemora/CMyObArray.h"
#include "skemora/HeldList.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CSymbol.h"
#include "skemora/CTitleBox.h"
#include "skemora/CTransient.h"
#include "skemora/CWire.h"
#include "skemora/InputParts.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"
#include "skemora/PldExpressions.h"
#include "skemora/PortParts.h"
#include "skemora/SevenSegmentParts.h"
#include "skemora/TBus.h"
#include "skemora/connectivity/CGraphDoc.h"
#include "skemora/connectivity/CSimIF.h"
#include "skemora/connectivity/legacy/LegacyResults.h"
#include "skemora/DigitalResults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  zxfuzz::Quiet();
  // Links the symbol's records, whose graphics lists the archive reaches.
  (void)skemora::CSymbol::StaticClass();
  // And the waveforms' records, which old files hold inside their sources.
  (void)skemora::CTransient::StaticClass();
  // And the results holders of old circuit files.
  (void)skemora::CGraphDoc::StaticClass();
  // And the behaviours and their model pins, data tables and sources, and the equation trees.
  (void)skemora::CPrimitiveBehavior::StaticClass();
  (void)skemora::CSourceBehavior::StaticClass();
  (void)skemora::CDataTable::StaticClass();
  (void)skemora::TExpression::StaticClass();
  // And the part records, of placed parts and title boxes, buses, ports and displays with
  // the port models they carry.
  (void)skemora::CPart::StaticClass();
  (void)skemora::CTitleBox::StaticClass();
  (void)skemora::TBus::StaticClass();
  (void)skemora::TInPort::StaticClass();
  (void)skemora::TClock::StaticClass();
  (void)skemora::TToggle::StaticClass();
  (void)skemora::TSevenSeg::StaticClass();
  (void)skemora::TSevenSegNew::StaticClass();
  // And the simulation set-up with every analysis class, and the labels.
  (void)skemora::CSimIF::StaticClass();
  (void)skemora::CSimulation::StaticClass();
  (void)skemora::CLetter::StaticClass();
  // And the stored results, their signals and expression records, and the digital results.
  skemora::RegisterLegacyResultClasses();
  (void)skemora::CDigSimResTemplate::StaticClass();
  skemora::Context().Reset();
  skemora::Context().fileVersionRead = data[0];
  try {
    platform::Archive ar(zxfuzz::Input(data + 2, size - 2), &skemora::ClassRegistry::Instance());
    const int pick = data[1] % 7;
    if (pick == 0) {
      delete ar.ReadObject();
    } else if (pick == 4) {
      delete skemora::ReadExpressionNode(ar);
    } else if (pick == 5) {
      std::unique_ptr<skemora::CBehavior> behavior(skemora::ReadObjectOf<skemora::CBehavior>(ar));
      if (behavior && !ar.LastObjectWasNew()) behavior.release();
      if (behavior) behavior->ReadPinExtras(ar);
      skemora::CCapacitorBehavior capacitor;
      capacitor.SerializeFullModel(ar);
    } else if (pick == 6) {
      skemora::CACsweep sweep;
      skemora::CTranSweep transient;
      sweep.ReadWindowRecord(ar);
      transient.ReadWindowRecord(ar);
      sweep.ReadExtension(ar);
      transient.ReadExtension(ar);
      skemora::CLetter label;
      label.ReadExtension(ar);
    } else if (pick == 3) {
      skemora::CWire wire;
      wire.ReadPinRefs(ar);
    } else {
      skemora::CMyObArray list;
      skemora::ReadHeldList(ar, list);
      if (pick == 2) {
        skemora::CPart part;  // goes before the list, so its pins leave the labels first
        part.SetPinCountsOnly(0, 0, 4, 0);
        part.ReadExtPinLinks(ar);
      }
    }
  } catch (const platform::ArchiveError&) {
  }
  return 0;
}
