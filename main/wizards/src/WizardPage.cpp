#include <QPointer>
#include <cstdio>
#include <string>

#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/wizards/WizardForm.h"

namespace zantrax {

TWizardPage::TWizardPage(QWidget* parent) : QWidget(parent) {}

void TWizardPage::RunCreate(const std::function<void()>& build) {
  QPointer<TFormWizards> chooser = FormWizards;
  if (!chooser) {
    build();
    return;
  }
  chooser->RunCreate(build);
}

void TWizardPage::SetPartParameter(SchematicControl& control, std::string_view refName,
                                   std::string_view paramName, std::string_view value) {
  control.SetParamValue(refName, paramName, value, 1);
}

SchematicForm* TWizardPage::OpenTemplate(std::string_view pageFolder, std::string_view fileName) {
  AppServices* app = App();
  if (!app) return nullptr;
  const std::string path = app->ProgramFolder() + std::string(pageFolder) + std::string(fileName);
  SchematicForm* form =
      app->OpenSchematicFile(nullptr, path, app->WizardFolder(), "", pageFolder, true);
  // A template that holds nothing takes no values either.
  if (!form || form->m_ctl.IsEmptyCkt() != 0) return nullptr;
  return form;
}

namespace {

// FormatFloat's "#.####" (leadingZero false) and "0.####": at most four decimals, no trailing
// zeros, no point without decimals.
std::string FourDecimals(long double x, bool leadingZero) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%.4Lf", x);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  if (!leadingZero) {
    const std::size_t digit = text[0] == '-' ? 1 : 0;
    if (text.size() > digit + 1 && text[digit] == '0' && text[digit + 1] == '.')
      text.erase(digit, 1);
  }
  return text;
}

}  // namespace

std::string FormatPartValue(long double x) {
  // The thresholds compare at double precision: a value given as 1e-6 is one micro, though the
  // double nearest to it lies below the extended one.
  static constexpr struct {
    double threshold;
    long double scale;
    const char* suffix;
  } kRows[] = {{1e12, 1e-12L, "T"}, {1e9, 1e-9L, "G"},  {1e6, 1e-6L, "Meg"},
               {1e3, 1e-3L, "k"},   {1.0, 1.0L, ""},     {1e-3, 1e3L, "m"},
               {1e-6, 1e6L, "u"},   {1e-9, 1e9L, "n"},   {1e-12, 1e12L, "p"}};
  const double compared = static_cast<double>(x);
  for (const auto& row : kRows)
    if (compared >= row.threshold) return FourDecimals(x * row.scale, false) + row.suffix;
  return FourDecimals(x * 1e15L, true) + "f";
}

}  // namespace zantrax
