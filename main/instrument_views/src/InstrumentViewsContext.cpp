#include "zantrax/instrument_views/InstrumentViewsContext.h"

#include "platform/Contexts.h"

namespace zantrax {

InstrumentViewsContext& InstrumentViewsContext::Get() {
  static InstrumentViewsContext context;
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

void ShowControlHint(const QString& text, QWidget* control) {
  if (auto& show = InstrumentViewsContext::Get().showControlHint) show(text, control);
}

void PauseRunningSimulation() {
  if (auto& pause = InstrumentViewsContext::Get().pauseRun) pause();
}

void ShowHelpTopic(std::uint32_t context) {
  if (auto& show = InstrumentViewsContext::Get().showHelpContext) show(context);
}

}  // namespace zantrax
