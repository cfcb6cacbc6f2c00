/*
 * Builds the two about boxes on one shared layout. Each constructor names its dialog, makes its
 * labels with Label and passes them to Lay, which sets them beside the program icon and adds the
 * OK button that accepts the dialog. The dialog owns the widgets through Qt's parent link, so the
 * pointers in the public fields hold as long as the box does.
 */
#include "AboutGlyfed.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zantrax {

namespace {

// The program icon, the labels, and an OK button below them.
QPushButton* Lay(QDialog* box, std::initializer_list<QLabel*> labels) {
  auto* layout = new QVBoxLayout(box);
  auto* panel = new QHBoxLayout;
  auto* icon = new QLabel(box);
  icon->setObjectName("ProgramIcon");
  // An application without a window icon gets the style's computer icon instead, asked for at the
  // same 32 pixels.
  icon->setPixmap(QApplication::windowIcon().isNull()
                      ? box->style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32)
                      : QApplication::windowIcon().pixmap(32));
  panel->addWidget(icon);
  auto* texts = new QVBoxLayout;
  for (QLabel* l : labels) texts->addWidget(l);
  panel->addLayout(texts);
  layout->addLayout(panel);
  auto* ok = new QPushButton("OK", box);
  ok->setObjectName("OKButton");
  ok->setDefault(true);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  QObject::connect(ok, &QPushButton::clicked, box, &QDialog::accept);
  return ok;
}

QLabel* Label(QDialog* box, const char* name, const char* text) {
  auto* l = new QLabel(text, box);
  l->setObjectName(name);
  return l;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
  setObjectName("AboutBox");
  setWindowTitle("About Zantrax A/D 5");
  ProductName = Label(this, "ProductName", "Zantrax A/D 5.1.0");
  OKButton = Lay(this, {ProductName});
}

TAboutBoxGlyfed::TAboutBoxGlyfed(QWidget* owner) : QDialog(owner) {
  setObjectName("AboutBoxGlyfed");
  setWindowTitle("About Zantrax A/D Symbol Editor");
  ProductName = Label(this, "ProductName", "Zantrax A/D Symbol Editor");
  Version = Label(this, "Version", "Version 5.0 Pro");
  OKButton = Lay(this, {ProductName, Version, Label(this, "Copyright", "Tarnwick Software")});
  OKButton->setFocus();
}

}  // namespace zantrax
