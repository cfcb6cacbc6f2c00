#pragma once
// Control-wide state of the circuit documents, in one place; the test main resets it before
// every test (platform/Contexts.h). The module's current document is the object model's
// (skemora::Context().currentDocument).
#include <functional>
#include <string_view>

#include "skemora/ControlSettings.h"

namespace skemora {

class CCktDoc;
class CElementInList;
class CPartTemplate;
class ControlEvents;

struct DocumentContext {
  // The control settings as the module holds them (loaded from the profile at start-up).
  ControlSettings settings;
  // 0 digital, 1 analog, 2 schematic only.
  int simulationMode = 1;
  // Node numbers shown in a document switched to digital mode.
  int defaultShowNodeNumbers = 0;
  // The control's "UniqueModels" setting: new devices get unique process models without a
  // question.
  int uniqueModels = 0;
  // The control current in the module; documents made now belong to it.
  ControlEvents* activeControl = nullptr;
  // While a subcircuit document is being opened for probing, a closed document waits here.
  bool openingProbingDocument = false;
  CCktDoc* pendingDocument = nullptr;
  // The host's question before a modified top-level document's frame closes; true lets it
  // close. Without one the frame closes.
  std::function<bool(CCktDoc&)> saveModifiedGuard;
  // A new process-model type of the letter ("R", "C", "L") for a reset document; null
  // when the model types are not available.
  std::function<CElementInList*(std::string_view letter)> makeModelType;
  // The module's part template of a name; null for a name it does not hold. The control
  // installs it; without it no template is found.
  std::function<CPartTemplate*(std::string_view name)> findPartTemplate;
  // Writes an integer control setting by its profile key ("Show Node Numbers"); the control
  // installs it. Without it the setting lives only in this context.
  std::function<void(std::string_view key, int value)> storeSetting;
  // The deck generation failed flag: cleared when a deck body starts, raised by the steps that
  // refuse their part of it (the op-amp macro-models); whoever uses a deck reads it afterwards.
  bool deckGenerationFailed = false;

  void Reset() { *this = DocumentContext(); }
};

DocumentContext& DocContext();

}  // namespace skemora
