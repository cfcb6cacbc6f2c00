#pragma once
// Process-wide state of the circuit text reader, in one place; the test main resets it before
// every test (platform/Contexts.h).
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "skemora/CMyObArray.h"

namespace skemora {

class CBehavior;
class CElementInList;
class CPart;
class CPartTemplate;
class CWire;
class TBus;

struct ReaderContext {
  // Set whenever an element for the keyword "bus" is created; never cleared by the reader.
  bool busSeen = false;

  // Scrap extents: widened by the "x1" and "y2" properties while a text is read, set by a
  // "sheet" element; a scrap or circuit build resets them (maxima to -2147483647, minima to
  // 2147483647).
  std::int32_t scrapMinX = std::numeric_limits<std::int32_t>::max();
  std::int32_t scrapMinY = std::numeric_limits<std::int32_t>::max();
  std::int32_t scrapMaxX = -std::numeric_limits<std::int32_t>::max();
  std::int32_t scrapMaxY = -std::numeric_limits<std::int32_t>::max();
  void ResetScrapExtents() {
    scrapMinX = scrapMinY = std::numeric_limits<std::int32_t>::max();
    scrapMaxX = scrapMaxY = -std::numeric_limits<std::int32_t>::max();
  }

  // The bus the bus element being read builds; its connection lists take the connections
  // of "connectorlist" blocks. Set while a "connector" block's children are read.
  TBus* currentBus = nullptr;

  // While an Eagle net is built: the wire its entries add to and the sheet number it read.
  CWire* eagleWire = nullptr;
  std::int32_t eagleSheet = 0;
  // The printer page in inches, until a printer reports its size.
  double printerPageWidth = 8.5;
  double printerPageHeight = 11.0;

  // The line counter of the counting scanners (ScannerLineCounter).
  int lineCounter = 0;

  // Switched on by every whole-circuit build; the part build of an Eagle import warns of a
  // missing model while it is on and lets the user switch it off.
  bool missingModelWarning = false;

  // While a circuit or a scrap is built: the behaviours it has read so far by reference name,
  // among which a part without a behaviour of its own finds the one its model reference names
  // (the part's class depends on it). Null otherwise.
  const std::map<std::string, CBehavior*>* partBehaviors = nullptr;

  void Reset() { *this = ReaderContext(); }
};

// Points the reader context's part behaviours at a table for as long as it lives.
class PartBehaviorsScope {
 public:
  explicit PartBehaviorsScope(const std::map<std::string, CBehavior*>& table);
  PartBehaviorsScope(const PartBehaviorsScope&) = delete;
  PartBehaviorsScope& operator=(const PartBehaviorsScope&) = delete;
  ~PartBehaviorsScope();

 private:
  const std::map<std::string, CBehavior*>* previous_;
};

ReaderContext& TextReaderContext();

// What the import of an Eagle sheet asks of the parts database; the control's start-up installs
// it (the reader cannot call the module), and the test main resets it before every test.
// Without them no database part is found and every imported part stays as drawn.
struct EagleImportServices {
  // The database part for an Eagle part's value and device name, reference count 1; null when
  // there is none.
  std::function<CPartTemplate*(const std::string& value, const std::string& deviceName)>
      findPartTemplate;
  // The definition of the found part that covers the imported part's gate (the part itself
  // or one of its sections, owned by it); section gets the section found, allCommon whether
  // every pin matched a common pin. Null without a match.
  std::function<CPartTemplate*(CPartTemplate& found, const std::string& gate,
                               const CPart& imported, std::string& section, bool& allCommon)>
      matchSection;
  // A new definition restored by device name, reference count 1; null when there is none.
  std::function<CPartTemplate*(const std::string& deviceName)> restorePartTemplate;
  // Tells the host of an imported part that is digital (its meters, probes and ports).
  std::function<void(CPart& part)> announceDigitalPart;

  void Reset() { *this = EagleImportServices(); }
};

EagleImportServices& EagleImports();

// What a scrap build hands to the paste operation: parts by reference name, devices by title,
// behaviours by reference name (by title when that is empty), point pairs and labels. The
// registries own what they hold until the paste takes it over; the first entry of a name
// stays. The test main empties them before every test.
struct PasteRegistries {
  PasteRegistries() = default;
  PasteRegistries(const PasteRegistries&) = delete;
  PasteRegistries& operator=(const PasteRegistries&) = delete;
  ~PasteRegistries() { Clear(); }

  std::map<std::string, CPart*> parts;
  std::map<std::string, CElementInList*> devices;
  std::map<std::string, CBehavior*> behaviors;
  CMyObArray pointPairs;
  CMyObArray labels;

  // Frees whatever nobody took.
  void Clear();
  // Every object held now; DropAllBut frees and forgets every object held that is not in it.
  std::set<const void*> Contents() const;
  void DropAllBut(const std::set<const void*>& kept);
};

PasteRegistries& PastedObjects();
// Enter the object unless an entry of its name is there (then the object is freed).
void RegisterPastedPart(CPart* part);
void RegisterPastedDevice(CElementInList* device, const std::string& title);
void RegisterPastedBehavior(CBehavior* behavior);

}  // namespace skemora
