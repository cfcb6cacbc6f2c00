/*
 * Creates graph documents from records read out of a project and writes them back as "(graph ...)"
 * entries. MakeGraphDocFromRecord offers each record to the installed maker first and falls back
 * on PlainGraphDoc, which keeps the record and reuses its analysis keyword when writing.
 */
#include "zantrax/projects/PlainGraphDoc.h"

#include "common/SexprTokens.h"
#include "zantrax/projects/AppServices.h"

namespace zantrax {

namespace {

constexpr const char* kGraphTypeTexts[] = {
    " (prop graphType cartesian)",  " (prop graphType polar)",
    " (prop graphType smith)",      " (prop graphType histogram)",
    " (prop graphType TABLE_TYPE)", " (prop graphType DIGITAL_GRAPH)",
    " (prop graphType GRAPH3D)",    " (prop graphType SPECTRUM)",
};

std::string Prop(std::string_view name, std::string_view text) {
  return "(prop " + std::string(name) + " \"" + common::EscapeQuoted(text) + "\")";
}

}  // namespace

// Takes over the caller's hold on the record, which must not be null; the destructor releases it.
PlainGraphDoc::PlainGraphDoc(GraphDocRecord* record) : m_record(record) {
  // The analysis its entry names (the project reader resolves the keyword), else none.
  const GraphTemplateSettings& s = m_record->m_settings;
  m_analysisKind = s.simResType.empty() ? kNoAnalysisKind : int{s.analysisKind};
  if (m_record->m_hasTitle) SetTitle(m_record->m_title);
  SetPathName(m_record->m_pathName);
  m_graphType = s.graphType;
  m_metaType = s.metaType;
  m_simResType = s.simResType;
}

PlainGraphDoc::~PlainGraphDoc() { m_record->Release(); }

CString WriteGraphEntry(std::string_view title, std::string_view path, int graphType,
                        std::string_view analysisKeyword) {
  CString text = "(graph" + Prop("title", title);
  if (!path.empty()) text += Prop("path", path);
  text += GraphTypePropText(graphType);
  // The keyword is written bare, without the quoting and escaping that Prop gives to the title and
  // path.
  if (!analysisKeyword.empty()) text += " (prop simResType " + std::string(analysisKeyword) + ")";
  text += ")";
  text += kCrLf;
  return text;
}

// A type outside 0 to 7 gives an empty text, so the entry simply lacks the property.
CString GraphTypePropText(int graphType) {
  return graphType >= 0 && graphType < 8 ? CString(kGraphTypeTexts[graphType]) : CString();
}

CString PlainGraphDoc::WriteText() {
  return WriteGraphEntry(GetTitle(), GetPathName(), m_graphType, m_record->m_settings.simResType);
}

ProjectGraphDoc* MakeGraphDocFromRecord(GraphDocRecord* record) {
  if (auto& make = ProjectsContext::Get().makeGraphDoc)
    if (ProjectGraphDoc* made = make(record)) {
      record->Release();  // the maker took what it needs
      return made;
    }
  return new PlainGraphDoc(record);
}

}  // namespace zantrax
