#pragma once
// What the Title Properties dialog (3174) edits for the document's "Edit Title Block Fields..."
// command: the title box's parameter rows (name, value text, parameter index), whether the box
// is shown, on which pages, and its font, colour and point size.
#include <cstdint>
#include <string>
#include <vector>

#include "common/fonts/FontChoice.h"

namespace skemora {

struct TitleRow {
  std::string name;
  std::string text;
  int paramIndex = -1;
  friend bool operator==(const TitleRow&, const TitleRow&) = default;
};

struct TitleProperties {
  std::vector<TitleRow> rows;
  int showTitleBox = 0;
  // 0 all pages, 1 first page only, 2 last page only.
  int pages = -1;
  common::LogFont font;
  std::uint32_t colour = 0;
  // Tenths of a point.
  int pointSize = 100;
};

// Today's local date as the title block writes it: "%A, %B %d, %Y".
std::string TitleBlockDate();

}  // namespace skemora
