// The Eagle sheet import as the control runs it: a design text loaded into a circuit
// (LoadEagleText), the first byte choosing whether the same text then updates the circuit it
// built (UpdateFromDesignText), which rebuilds the parts it knows by name.
#include <cstdint>
#include <exception>
#include <new>

#include "FuzzSupport.h"
#include "platform/Contexts.h"
#include "skemora/CCktDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  platform::ResetContexts();
  if (size > 0) {
    const bool update = (data[0] & 1) != 0;
    const std::string text = zxfuzz::Input(data + 1, size - 1);
    skemora::CCktDoc doc;
    // As the view's pending Eagle file runs it, with no handler around it.
    doc.LoadEagleText(text);
    // The design file command catches what its update throws.
    if (update) try {
        doc.UpdateFromDesignText(text);
      } catch (const std::bad_alloc&) {
        throw;
      } catch (const std::exception&) {
      }
  }
  platform::ResetContexts();
  return 0;
}
