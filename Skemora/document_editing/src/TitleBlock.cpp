// The document's "Edit Title Block Fields..." command.
#include "skemora/TitleBlock.h"

#include <array>
#include <ctime>

#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CPart.h"
#include "skemora/CValue.h"
#include "skemora/ControlEvents.h"
#include "skemora/DocumentContext.h"

namespace skemora {

namespace {

// The title box parameters the document keeps texts of, in the order they are applied.
constexpr std::array<const char*, 5> kPassThrough = {"title", "description", "date", "designer",
                                                    "ID"};

std::string ParamText(const CPart& box, const char* name) {
  // A missing parameter and an empty one both give an empty string, so code that must tell them
  // apart asks GetParamValue itself.
  const CValue* value = box.GetParamValue(name);
  return value ? value->GetText() : std::string();
}

// What the command may change, to tell whether it did.
struct TitleState {
  // Held by position, with an empty string for a null value, so that the entries line up between
  // two snapshots of the same box.
  std::vector<std::string> values;
  // The date text is not kept with the circuit: it is left out.
  std::string title, designer, identifier;
  int show = 0, position = 0;
  common::LogFont font;
  std::uint32_t colour = 0;
  // Memberwise, so a field added to this struct joins the comparison, but it must also be filled
  // in StateOf.
  bool operator==(const TitleState&) const = default;
};

TitleState StateOf(const CCktDoc& doc) {
  TitleState state;
  if (const CBehavior* b = doc.m_pTitleBox ? doc.m_pTitleBox->GetBehavior() : nullptr)
    for (const CValue* v : b->values) state.values.push_back(v ? v->GetText() : std::string());
  state.title = doc.m_circuitTitle;
  state.designer = doc.m_designer;
  state.identifier = doc.m_identifier;
  state.show = doc.showTitleBox;
  state.position = doc.m_titleBoxPosition;
  state.font = doc.m_titleBoxFont;
  state.colour = doc.m_titleBoxColor;
  return state;
}

}  // namespace

std::string TitleBlockDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[128];
  // strftime returns 0 when the result does not fit, and the buffer's content is then unspecified,
  // so an empty string is returned instead.
  return std::strftime(text, sizeof text, "%A, %B %d, %Y", &local) ? std::string(text)
                                                                    : std::string();
}

void CCktDoc::OnEditTitleBlock() {
  // Set ahead of the early returns, so the document's date text is renewed even without a title
  // box or when the dialog is declined.
  m_dateText = TitleBlockDate();
  CPart* box = m_pTitleBox;
  if (!box) return;
  std::array<std::string, kPassThrough.size()> texts;
  for (std::size_t i = 0; i < kPassThrough.size(); ++i) texts[i] = ParamText(*box, kPassThrough[i]);
  // Index 4 is "ID" in kPassThrough: the document's identifier takes precedence over the box's own
  // text. The fixed indexes below depend on that array's order too.
  texts[4] = m_identifier;

  TitleProperties properties;
  if (const auto* model = dynamic_cast<const CParamSubBehavior*>(box->GetBehavior())) {
    for (int k = 0; k < model->GetParamDefnCount(); ++k) {
      TitleRow row;
      row.name = model->GetParamName(k);
      // The model may hold fewer values than definitions, or null ones; such a row carries its
      // name alone.
      if (k < static_cast<int>(model->values.size()) && model->values[static_cast<std::size_t>(k)]) {
        const CValue& value = *model->values[static_cast<std::size_t>(k)];
        row.text = value.GetText();
        row.paramIndex = value.GetParamIndex();
      }
      properties.rows.push_back(std::move(row));
    }
  }
  properties.showTitleBox = showTitleBox;
  properties.pages = m_titleBoxPosition;
  properties.font = m_titleBoxFont;
  properties.colour = m_titleBoxColor;
  // Up to here only the date text has changed, so declining leaves the box and the other title
  // settings as they were.
  if (!DocContext().titleProperties || !DocContext().titleProperties(*this, properties)) return;

  // Taken before the first write to the box or the compared fields; any later and an edit would go
  // unnoticed.
  const TitleState before = StateOf(*this);
  for (std::size_t i = 0; i < kPassThrough.size(); ++i)
    if (box->GetParamValue(kPassThrough[i])) box->SetParamValue(kPassThrough[i], texts[i]);
  m_dateText = texts[2];
  m_designer = texts[3];
  m_identifier = texts[4];
  m_circuitTitle = texts[0];
  showTitleBox = properties.showTitleBox;
  m_titleBoxPosition = properties.pages;
  m_titleBoxFont = properties.font;
  m_titleBoxColor = properties.colour;
  if (DocContext().storeTitleBoxFont)
    DocContext().storeTitleBoxFont(properties.font, properties.colour, properties.pointSize);
  for (const TitleRow& row : properties.rows) {
    // The first row with a negative index ends the pass, so the rows after it are not applied
    // either.
    if (row.paramIndex < 0) break;
    box->SetParamValue(row.name, row.text);
  }
  // The texts follow what the box now shows, so that the circuit text's title is the box's.
  if (box->GetParamValue("title")) m_circuitTitle = ParamText(*box, "title");
  if (box->GetParamValue("designer")) m_designer = ParamText(*box, "designer");
  // Without an "ID" parameter the identifier keeps the value it had before the command.
  if (box->GetParamValue("ID")) m_identifier = ParamText(*box, "ID");
  if (box->GetParamValue("date")) m_dateText = ParamText(*box, "date");
  // A change in m_dateText alone does not mark the document modified, but a changed "date" value
  // in the box does, because it is among the compared values.
  if (!(StateOf(*this) == before)) SetModifiedFlag(true);
  if (CCktView* view = GetCktView()) view->InvalidateAll();
  if (m_pControl) m_pControl->FireNotifyDirtyMenus();
}

}  // namespace skemora
