#include "glyfedx/CglyfedXPropPage.h"

#include <QLabel>
#include <QWidget>

#include "common/GlyfedxDispatch.h"

namespace glyfedx {

CglyfedXPropPage::CglyfedXPropPage() {
  auto* page = new QWidget;
  page->setObjectName("glyfedXPropPage");
  page->setWindowTitle(kCaption);
  page->resize(375, 100);
  auto* text = new QLabel(
      QStringLiteral("Place controls to manipulate properties of GlyfedX Control on this dialog."),
      page);
  text->setGeometry(10, 40, 340, 26);
  text->setWordWrap(true);
  SetWidget(page);
}

platform::automation::Control* CglyfedXPropPage::CreateObject(
    const platform::automation::HostSite&) {
  return new CglyfedXPropPage;
}

std::string CglyfedXPropPage::GetHelpFile() {
  return std::string(common::glyfedx_dispatch::kHelpFileName);
}

}  // namespace glyfedx
