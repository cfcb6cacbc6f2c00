/*
 * Shows a help page in a text browser window, found again by object name under its owner or built
 * when there is none. The page is loaded, then titled and brought to the front.
 */
#include "HelpWindow.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace zantrax::shell {

QWidget* ShowHelpPage(QWidget* owner, const QString& page, const QString& topic) {
  auto* window = owner ? owner->findChild<QWidget*>(kHelpWindowName, Qt::FindDirectChildrenOnly)
                       : nullptr;
  QTextBrowser* browser = nullptr;
  if (window) {
    browser = window->findChild<QTextBrowser*>(kHelpBrowserName);
  } else {
    window = new QWidget(owner, Qt::Window);
    window->setObjectName(kHelpWindowName);
    // A window without an owner is never found again, so each such call makes a new one, and
    // closing must delete it.
    if (!owner) window->setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    browser = new QTextBrowser(window);
    browser->setObjectName(kHelpBrowserName);
    // Links inside the page move within it; others go to the desktop.
    browser->setOpenExternalLinks(true);
    column->addWidget(browser);
    window->resize(760, 640);
  }
  QUrl url = QUrl::fromLocalFile(page);
  if (!topic.isEmpty()) url.setFragment(topic);
  browser->setSource(url);
  // The title is read after setSource, since it belongs to the page just loaded.
  window->setWindowTitle(browser->documentTitle().isEmpty() ? QStringLiteral("Help")
                                                            : browser->documentTitle());
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace zantrax::shell
