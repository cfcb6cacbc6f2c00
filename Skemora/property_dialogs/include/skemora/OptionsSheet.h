#pragma once
// "Options": the schematic control's sheet of three pages, Display, General and Print, over
// one options record. Each page shows the record's members at construction and gives them
// back on OK; the pages read and write no settings themselves. The font buttons open the font
// chooser, the colour buttons the Qt colour dialog, each on the current choice; the samples
// ("abc" in each kind's font and colour) and swatches repaint after a choice. OK checks the
// print scale (1 to 1000) and the gravity (an integer) and, on a refusal, stays open on that
// field after the standard prompt. Apply stays disabled. Controls are named by their numbers.
#include <QDialog>
#include <QFrame>

#include <array>
#include <string>

#include "skemora/EditOptions.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace skemora {

inline constexpr const char* kPrintScaleRange = "Please enter an integer between 1 and 1000.";
inline constexpr const char* kEnterInteger = "Please enter an integer.";
inline constexpr const char* kOptionsHelpKeyword = "Schematic View\u2019s Edit Menu";

// A sample frame: "abc" in a font and colour on a transparent background; or a swatch filled
// with a colour.
class OptionsSample final : public QFrame {
  Q_OBJECT
 public:
  OptionsSample(const OptionsFont* font, const std::uint32_t* colour, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const OptionsFont* font_;
  const std::uint32_t* colour_;
};

class CEditOptionsDisplay final : public QWidget {
  Q_OBJECT
 public:
  explicit CEditOptionsDisplay(const OptionsRecord& record, QWidget* parent = nullptr);
  void Read(OptionsRecord& record) const;

  QCheckBox* Check(OptionsFlag flag) const { return checks_[static_cast<std::size_t>(flag)]; }
  OptionsSample* Sample(OptionsFontKind kind) const {
    return samples_[static_cast<std::size_t>(kind)];
  }
  OptionsSample* Swatch(OptionsColour colour) const {
    return swatches_[static_cast<std::size_t>(colour)];
  }

 private:
  void ChooseFont(OptionsFontKind kind);
  void ChooseColour(OptionsColour colour);

  std::array<OptionsFont, kOptionsFontCount> fonts_;
  std::array<std::uint32_t, kOptionsColourCount> colours_;
  std::array<QCheckBox*, kOptionsFlagCount> checks_{};
  std::array<OptionsSample*, kOptionsFontCount> samples_{};
  std::array<OptionsSample*, kOptionsColourCount> swatches_{};
};

class CEditOptionsGeneral final : public QWidget {
  Q_OBJECT
 public:
  CEditOptionsGeneral(const OptionsRecord& record, std::string helpFile, QWidget* parent = nullptr);
  void Read(OptionsRecord& record) const;
  // The gravity refused (the prompt shown, the field focused); false when it is an integer.
  bool Refused();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::string helpFile_;
  // Passed through: the page has no controls for them.
  int keepVerticesWithPins_, recentFileCount_, autosaveMinutes_, useAutosave_;
  QCheckBox *netlistInLog_, *uniqueModels_, *snapToGrid_, *perpendicular_;
  QRadioButton *classic_, *electron_, *activeOnly_, *allWindows_;
  QRadioButton *levels10_, *levelsHL_, *ansi_, *din_, *ieee_;
  QLineEdit* gravity_;
  QComboBox *grid_, *pcb_;
};

class CEditOptionsPrint final : public QWidget {
  Q_OBJECT
 public:
  explicit CEditOptionsPrint(const OptionsRecord& record, QWidget* parent = nullptr);
  void Read(OptionsRecord& record) const;
  bool Refused();

 private:
  int orientation_;
  QLineEdit* scale_;
  std::array<QLineEdit*, 4> margins_{};
  QCheckBox* queries_;
};

class COptionsSheet final : public QDialog {
  Q_OBJECT
 public:
  COptionsSheet(const OptionsRecord& record, const std::string& helpFile,
                QWidget* parent = nullptr);
  // Every page's values checked first; a refusal keeps the sheet open on its page.
  void accept() override;
  void Read(OptionsRecord& record) const;

  QTabWidget* Pages() const { return pages_; }
  CEditOptionsDisplay* Display() const { return display_; }
  CEditOptionsGeneral* General() const { return general_; }
  CEditOptionsPrint* Print() const { return print_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QTabWidget* pages_;
  CEditOptionsDisplay* display_;
  CEditOptionsGeneral* general_;
  CEditOptionsPrint* print_;
  QDialogButtonBox* buttons_;
};

// Runs the sheet modally on the record; OK gives the pages' values back into it.
bool RunOptionsSheet(OptionsRecord& record, const std::string& helpFile, QWidget* parent = nullptr);

}  // namespace skemora
