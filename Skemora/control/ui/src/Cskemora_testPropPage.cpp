/*
 * Builds a property page that holds one fixed, word-wrapped label. It has no fields to exchange,
 * so the data exchange only reports success.
 */
#include "skemora/Cskemora_testPropPage.h"

#include <QLabel>
#include <QWidget>

namespace skemora {

Cskemora_testPropPage::Cskemora_testPropPage() {
  auto* page = new QWidget;
  page->setObjectName("skemora_testPropPage");
  page->setWindowTitle(kCaption);
  // Dialog units at the page font's 8 points: about 1.5 x 1.625 pixels each.
  page->resize(kWidth * 3 / 2, kHeight * 13 / 8);
  auto* text = new QLabel(
      QStringLiteral(
          "Place controls to manipulate properties of skemora_test Control on this dialog."),
      page);
  // Multiplying before the integer division keeps the 1.5 and 1.625 factors; fractions are
  // dropped, so 7 becomes 10 and 25 becomes 40.
  text->setGeometry(7 * 3 / 2, 25 * 13 / 8, 229 * 3 / 2, 16 * 13 / 8);
  text->setWordWrap(true);
  SetWidget(page);
}

platform::automation::Control* Cskemora_testPropPage::CreateObject(
    const platform::automation::HostSite&) {
  return new Cskemora_testPropPage;
}

bool Cskemora_testPropPage::DoDataExchange() { return true; }

}  // namespace skemora
