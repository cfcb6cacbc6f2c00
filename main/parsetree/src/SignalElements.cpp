/*
 * Turns parsed signal, graph template and graph document elements into the signals and records
 * that describe plots. Each Build walks its children in text order, copies what the properties say
 * into the object it is making, and then lets the built property go. Signals take another path:
 * CSignalPE::Build fills one completely, and AddSignalChild then offers it to the enclosing
 * record. Names are looked up without regard to case in small tables, and a name that is not found
 * leaves the target as it was.
 */
#include "zantrax/parsetree/SignalElements.h"

#include "platform/Text.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/parsetree/ElementFamily.h"
#include "zantrax/parsetree/GraphTemplateRecord.h"
#include "zantrax/parsetree/PropertyElements.h"
#include "zantrax/results/signals.h"

namespace zantrax {
namespace {

// A new key needs a row in kSignalKeys and a case in ApplySignalProperty; that switch has no
// default, so a key without a case would be ignored silently.
enum class SignalKey {
  Title,
  Text,
  IndexName,
  Color,
  Column,
  Thickness,
  Display,
  Deleted,
  ShowMaxima,
  ShowMinima,
  ShowZeroCrossings,
  IsComplex,
  IsPrimitive,
  IsMeter,
  IsXAxis,
  IsZAxis,
  LineStyle
};

struct SignalKeyName {
  std::string_view name;
  SignalKey key;
};

constexpr SignalKeyName kSignalKeys[] = {
    {"title", SignalKey::Title},
    {"text", SignalKey::Text},
    {"indexname", SignalKey::IndexName},
    {"color", SignalKey::Color},
    {"column", SignalKey::Column},
    {"thickness", SignalKey::Thickness},
    {"display", SignalKey::Display},
    {"deleted", SignalKey::Deleted},
    {"ShowMaxima", SignalKey::ShowMaxima},
    {"ShowMinima", SignalKey::ShowMinima},
    {"ShowZeroCrossings", SignalKey::ShowZeroCrossings},
    {"IsComplex", SignalKey::IsComplex},
    {"IsPrimitive", SignalKey::IsPrimitive},
    {"isMeter", SignalKey::IsMeter},
    {"isXaxis", SignalKey::IsXAxis},
    {"isZaxis", SignalKey::IsZAxis},
    {"lineStyle", SignalKey::LineStyle},
};

void ApplySignalProperty(TQVSignal& signal, const CProp& prop) {
  const CValue& v = prop.m_value;
  for (const SignalKeyName& k : kSignalKeys) {
    if (!platform::IEquals(prop.m_name, k.name)) continue;
    // Read once for whichever key matched, though only the on/off cases use it.
    const bool flag = v.GetFlag();
    switch (k.key) {
      case SignalKey::Title:
        signal.SetTitle(v.m_text, false);
        break;
      case SignalKey::Text:
        signal.text = v.m_text;
        break;
      case SignalKey::IndexName:
        signal.indexname = v.m_text;
        break;
      case SignalKey::Color:
        signal.SetColor(static_cast<ColorRef>(v.GetInteger()));
        break;
      case SignalKey::Column:
        signal.column = static_cast<std::int32_t>(v.GetInteger());
        break;
      case SignalKey::Thickness:
        signal.thickness = static_cast<std::int32_t>(v.GetInteger());
        break;
      case SignalKey::Display:
        signal.SetDisplay(flag);
        break;
      case SignalKey::Deleted:
        signal.SetDeleted(flag);
        break;
      case SignalKey::ShowMaxima:
        signal.ShowMaxima = flag ? 1 : 0;
        break;
      case SignalKey::ShowMinima:
        signal.ShowMinima = flag ? 1 : 0;
        break;
      case SignalKey::ShowZeroCrossings:
        signal.ShowZeroCrossings = flag ? 1 : 0;
        break;
      case SignalKey::IsComplex:
        signal.SetComplex(flag);
        break;
      case SignalKey::IsPrimitive:
        signal.IsPrimitive = flag ? 1 : 0;
        break;
      case SignalKey::IsMeter:
        signal.isMeter = flag ? 1 : 0;
        break;
      case SignalKey::IsXAxis:
        signal.SetXAxis(flag);
        break;
      case SignalKey::IsZAxis:
        signal.SetZAxis(flag);
        break;
      case SignalKey::LineStyle: {
        // The six styles of the plots editor; any other number reads as solid.
        const auto style = v.GetInteger();
        // The range is tested on the number as read, before the narrowing cast: 5 stays 5, while 6
        // and -1 both become 0.
        signal.lineStyle = style >= 0 && style <= 5 ? static_cast<std::int32_t>(style) : 0;
        break;
      }
    }
    // The first matching row ends the search, so a second row with the same name would have no
    // effect.
    return;
  }
}

struct CodeName {
  std::string_view name;
  std::uint8_t code;
};

constexpr CodeName kGraphTypes[] = {
    {"cartesian", 0},  {"polar", 1},         {"smith", 2},   {"histogram", 3},
    {"TABLE_TYPE", 4}, {"DIGITAL_GRAPH", 5}, {"GRAPH3D", 6}, {"SPECTRUM", 7},
};

constexpr CodeName kMetaTypes[] = {{"UNKNOWN", 0}, {"none", 1}, {"SWEEP", 2}, {"mc", 3}};

// The field keeps its earlier value when no row matches, so the caller's default survives an
// unknown name. With kGraphTypes, "Smith" stores 2 and "pie" stores nothing. The table size is
// deduced, so adding a row is enough to add a name.
template <std::size_t N>
void SetCodeByName(std::uint8_t& field, const CodeName (&table)[N], std::string_view name) {
  for (const CodeName& c : table)
    if (platform::IEquals(name, c.name)) field = c.code;
}

// A signal child becomes a plot under its full title; a refused duplicate is dropped, since
// nothing else refers to it.
void AddSignalChild(GraphTemplateRecord& record, CElementInList* built) {
  // The cast relies on the callers, which come here only for a child whose IsSignalPE holds and
  // whose Build result is not null.
  auto* signal = static_cast<TQVSignal*>(built);
  // An accepted signal now belongs with the record and must not be released here. The title and
  // the x-axis flag are read at this moment, which works because CSignalPE::Build has already
  // applied the signal's properties.
  if (!record.AddPlot(signal, signal->GetFullTitle(), signal->isXaxis != 0)) signal->Release();
}

}  // namespace

CElementInList* CSignalPE::Build(ParseProject* project) {
  auto* signal = new TQVSignal;
  // Display is switched off before the properties are applied, so that a display property can
  // switch it on; done after the loop, this would override the text.
  signal->SetDisplay(false);
  for (CParseElement* child = m_firstChild; child; child = child->m_next) {
    CElementInList* built = child->Build(project);
    if (child->IsPropertyPE() && built && built->IsProp())
      ApplySignalProperty(*signal, *static_cast<CProp*>(built));
    DropBuilt(child, built);
  }
  return signal;
}

// An "(Axis" block's props; flags absent from the block are off.
static GraphTemplateRecord::Axis ReadAxisBlock(const CParseElement& block, ParseProject* project) {
  GraphTemplateRecord::Axis axis;
  for (CParseElement* child = block.m_firstChild; child; child = child->m_next) {
    if (!child->IsPropertyPE()) continue;
    CElementInList* built = child->Build(project);
    if (!built) continue;
    if (built->IsProp()) {
      const CProp& prop = *static_cast<CProp*>(built);
      const CString& name = prop.m_name;
      const CString& text = prop.m_value.m_text;
      // The fraction is cut off, so "2.7" gives 2, and "0.5" gives 0 and counts as off for the
      // flags below. The increment is converted again from the text because it must keep its
      // fraction.
      const int number = static_cast<int>(ValueTextToDouble(text));
      if (platform::IEquals(name, "useInc")) axis.incrementMode = number;
      if (platform::IEquals(name, "useEngin")) axis.autoFormat = number != 0;
      if (platform::IEquals(name, "increment")) axis.increment = ValueTextToDouble(text);
      if (platform::IEquals(name, "division")) axis.divisions = number;
      if (platform::IEquals(name, "minorTickCountLinear")) axis.minorCountLinear = number;
      if (platform::IEquals(name, "minorTickCountLog")) axis.minorCountLog = number;
      if (platform::IEquals(name, "minorGridVisibleLinear")) axis.minorGridLinear = number != 0;
      if (platform::IEquals(name, "minorGridVisibleLog")) axis.minorGridLog = number != 0;
    }
    // Has to stay last, since name and text above refer into the built property.
    built->Release();
  }
  return axis;
}

CElementInList* CGraphTemplatePE::Build(ParseProject* project) {
  auto* record = new GraphTemplateRecord;
  GraphTemplateSettings& settings = record->m_settings;
  for (CParseElement* child = m_firstChild; child; child = child->m_next) {
    if (child->m_keyword == "axis") {  // not built: an axis block makes nothing of its own
      // Axes are kept in the order of their blocks in the text. The block's properties are read
      // directly, and the loop moves on before the general Build call.
      record->m_axes.push_back(ReadAxisBlock(*child, project));
      continue;
    }
    CElementInList* built = child->Build(project);
    if (!built) continue;
    if (child->IsPropertyPE() && built->IsProp()) {
      const CProp& prop = *static_cast<CProp*>(built);
      const CString& text = prop.m_value.m_text;
      if (platform::IEquals(prop.m_name, "graphtype"))
        SetCodeByName(settings.graphType, kGraphTypes, text);
      if (platform::IEquals(prop.m_name, "simResType")) settings.simResType = text;
      if (platform::IEquals(prop.m_name, "metaType"))
        SetCodeByName(settings.metaType, kMetaTypes, text);
      built->Release();
    } else if (child->IsSignalPE()) {
      // No release follows in this branch, as AddSignalChild has already settled who keeps the
      // signal.
      AddSignalChild(*record, built);
    } else {
      DropBuilt(child, built);  // not kept: nothing else refers to it
    }
  }
  return record;
}

CElementInList* CGraphDocPE::Build(ParseProject* project) {
  auto* record = new GraphDocRecord;
  GraphTemplateSettings& settings = record->m_settings;
  for (CParseElement* child = m_firstChild; child; child = child->m_next) {
    CElementInList* built = child->Build(project);
    if (!built) continue;
    if (child->IsPropertyPE() && built->IsProp()) {
      const CProp& prop = *static_cast<CProp*>(built);
      const CString& name = prop.m_name;
      if (platform::IEquals(name, "title")) {
        // PropText gives an empty string for an empty property or the text "(null)", so neither
        // shows up as a title; m_hasTitle still records that the property was there.
        record->m_title = PropText(prop);
        record->m_hasTitle = true;
      } else if (platform::IEquals(name, "path")) {
        record->m_pathName = PropText(prop);
      } else if (platform::IEquals(name, "graphType")) {
        SetCodeByName(settings.graphType, kGraphTypes, prop.m_value.m_text);
      } else if (platform::IEquals(name, "metaType")) {
        SetCodeByName(settings.metaType, kMetaTypes, prop.m_value.m_text);
      } else if (platform::IEquals(name, "simResType")) {
        settings.simResType = PropText(prop);
      }
      built->Release();
    } else if (child->IsSignalPE()) {
      // The same helper serves both kinds of record, so a duplicate signal is refused and released
      // here just as in a template.
      AddSignalChild(*record, built);
    } else {
      // An axis block gets no special treatment in a graph document and ends here if its Build
      // returns anything.
      DropBuilt(child, built);
    }
  }
  return record;
}

}  // namespace zantrax
