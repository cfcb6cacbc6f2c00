#pragma once
// The help page in a window of the program's own, for a desktop that cannot open it (no
// browser): one window per owner, made on first use and kept until the owner goes, raised and
// scrolled to the topic asked for at each request.
#include <QString>

class QWidget;

namespace zantrax::shell {

inline constexpr const char* kHelpWindowName = "HelpWindow";
inline constexpr const char* kHelpBrowserName = "HelpBrowser";

// The page shown in the owner's help window, at the anchor of the topic (a context number or a
// keyword) when it has one, else at its top; the window.
QWidget* ShowHelpPage(QWidget* owner, const QString& page, const QString& topic);

}  // namespace zantrax::shell
