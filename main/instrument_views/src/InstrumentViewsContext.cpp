/*
 * Gives the instrument frames one shared set of callbacks, and wraps their use so that a callback
 * nobody has set is skipped without effect.
 */
#include "zantrax/instrument_views/InstrumentViewsContext.h"

#include <QAbstractButton>

#include "platform/Contexts.h"

namespace zantrax {

InstrumentViewsContext& InstrumentViewsContext::Get() {
  static InstrumentViewsContext context;
  // As a static initializer this registers the reset once, on the first call of Get. The lambda
  // needs no capture because context has static storage.
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

void ShowControlHint(const QString& text, QWidget* control) {
  if (auto& show = InstrumentViewsContext::Get().showControlHint) show(text, control);
}

void ShowHintOnClick(QAbstractButton* button, const char* text) {
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [button, text] { ShowControlHint(QString::fromUtf8(text), button); });
}

void PauseRunningSimulation() {
  if (auto& pause = InstrumentViewsContext::Get().pauseRun) pause();
}

void ShowHelpTopic(std::uint32_t context) {
  if (auto& show = InstrumentViewsContext::Get().showHelpContext) show(context);
}

}  // namespace zantrax
