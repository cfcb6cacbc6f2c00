// Parameter definitions: the text they write, read back by the project text reader, and their
// copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestTrees.h"
#include "zantrax/parser/parser.h"
#include "zantrax/parsetree/ModelRecords.h"
#include "zantrax/parsetree/ParmDefn.h"

namespace zantrax {
namespace {

using testing::BuildText;

// The common starting point of these tests. The default value text stays empty and only the input
// mark is set, so each test can change a few fields and see the difference.
CParmDefn SeriesResistance() {
  CParmDefn d;
  d.m_name = "rs";
  d.m_description = "series res";
  d.m_modelType = "ParamSub";
  d.m_typValue = "1";
  d.m_units = "ohm";
  d.m_type = 4;
  d.m_paramID = 12;
  d.m_isInput = true;
  return d;
}

// Compares just the fields that WriteText puts into the text. m_modelID and m_definitionID are not
// written and would differ after a read, so the copy test checks them on their own.
void ExpectWrittenFieldsEqual(const CParmDefn& got, const CParmDefn& want) {
  EXPECT_EQ(got.m_name, want.m_name);
  EXPECT_EQ(got.m_description, want.m_description);
  EXPECT_EQ(got.m_modelType, want.m_modelType);
  EXPECT_EQ(got.m_typValue, want.m_typValue);
  EXPECT_EQ(got.m_defValue, want.m_defValue);
  EXPECT_EQ(got.m_units, want.m_units);
  EXPECT_EQ(got.m_type, want.m_type);
  EXPECT_EQ(got.m_arrayIndex, want.m_arrayIndex);
  EXPECT_EQ(got.m_paramID, want.m_paramID);
  EXPECT_EQ(got.m_isInput, want.m_isInput);
  EXPECT_EQ(got.m_isOutput, want.m_isOutput);
  EXPECT_EQ(got.m_isRequired, want.m_isRequired);
}

// What the reader built of the text, as a definition; null when it built something else.
std::unique_ptr<CParmDefn> ReadBack(const std::string& text) {
  CElementInList* built = BuildText(text);
  auto* d = dynamic_cast<CParmDefn*>(built);
  // An object of another kind is released here, since the returned pointer is null and could not
  // free it.
  if (!d && built) built->Release();
  return std::unique_ptr<CParmDefn>(d);
}

TEST(ParmDefnTest, WritesItsTextWithTheMarksThatAreSet) {
  // The whole text is compared, spaces and line end included. An empty default value is still
  // written as an empty text, while marks that are not set leave no property at all.
  EXPECT_EQ(SeriesResistance().WriteText(),
            " (paramDefn (prop name \"rs\") (prop description \"series res\") (prop modelType "
            "\"ParamSub\")(prop typValue \"1\")(prop defValue \"\")(prop units \"ohm\")(prop type "
            "4) (prop arrayIndex 0) (prop paramID 12)(prop isInput 1))\n");
  CParmDefn all = SeriesResistance();
  all.m_isInput = false;
  all.m_isOutput = all.m_isRequired = true;
  all.m_arrayIndex = -3;
  const std::string text = all.WriteText();
  EXPECT_NE(
      text.find("(prop arrayIndex -3) (prop paramID 12)(prop isOutput 1)(prop isRequired 1))\n"),
      std::string::npos)
      << text;
  // An unset mark must be absent rather than written as 0, because the reader takes a named mark
  // as set.
  EXPECT_EQ(text.find("isInput"), std::string::npos);
}

TEST(ParmDefnTest, ReadsBackThroughTheProjectTextReader) {
  struct Case {
    const char* what;
    CParmDefn defn;
  };
  CParmDefn quoted = SeriesResistance();
  quoted.m_description = "say \"hi\"";
  // The text ends in a backslash. Unless the writer escapes it, it would join with the closing
  // quote and the text would run on.
  quoted.m_units = "C:\\ohm\\";
  CParmDefn marks;
  marks.m_name = "bf";
  marks.m_modelType = "Process";
  // Parentheses inside quotes must not be taken for the structure of the block.
  marks.m_defValue = "(100)";
  // This type number does not fit in 16 bits, so a narrower field on the way out or back would
  // show.
  marks.m_type = 0x22004;
  marks.m_arrayIndex = 7;
  marks.m_paramID = -1;
  marks.m_isOutput = marks.m_isRequired = true;
  const Case cases[] = {{"series resistance", SeriesResistance()},
                        {"quotes and backslashes", quoted},
                        {"marks", marks}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = c.defn.WriteText();
    std::unique_ptr<CParmDefn> back = ReadBack(text);
    ASSERT_NE(back, nullptr) << text;
    EXPECT_TRUE(back->IsParmDefn());
    ExpectWrittenFieldsEqual(*back, c.defn);
    // Writing again must give the same text, which also proves that reading leaves no trace that a
    // second write would show.
    EXPECT_EQ(back->WriteText(), text);
  }
}

TEST(ParmDefnTest, ModelTypesHoldTheDefinitionsTheyRead) {
  CParmDefn second = SeriesResistance();
  second.m_name = "cj";
  second.m_arrayIndex = 1;
  // The written definitions bring their own leading space and line end, so they can be put inside
  // another block as they are.
  CElementInList* built = BuildText("(modeltype (prop title \"D\")" +
                                    SeriesResistance().WriteText() + second.WriteText() + ")");
  auto* type = dynamic_cast<ModelTypeRecord*>(built);
  ASSERT_NE(type, nullptr);
  ASSERT_EQ(type->m_definitions.size(), 2u);
  ExpectWrittenFieldsEqual(type->m_definitions[0], SeriesResistance());
  ExpectWrittenFieldsEqual(type->m_definitions[1], second);
  // The definitions are part of the record, so it is released only after they have been compared.
  type->Release();
}

TEST(ParmDefnTest, ACopyHasEveryFieldAndAFreshListElement) {
  CParmDefn owner;
  CParmDefn d = SeriesResistance();
  d.m_modelID = 31;
  d.m_definitionID = 77;
  d.m_defValue = "2";
  d.m_isOutput = d.m_isRequired = true;
  d.m_arrayIndex = 5;
  d.SetParent(&owner);
  d.SetId(9);
  d.SetFlag(1);
  // Parent, id, flag and reference count are all given values other than their defaults, so that a
  // copy which took over any of this list state would fail below.
  d.Retain();
  const CParmDefn copy(d);
  ExpectWrittenFieldsEqual(copy, d);
  EXPECT_EQ(copy.m_modelID, 31);
  EXPECT_EQ(copy.m_definitionID, 77);
  EXPECT_EQ(copy.GetParent(), nullptr);
  EXPECT_EQ(copy.GetRefCount(), 0);
  EXPECT_EQ(copy.GetId(), 0);
  EXPECT_EQ(copy.GetFlag(), 0);
}

TEST(ParmDefnTest, TheParserFindsADefinitionByItsName) {
  CParmDefn rs = SeriesResistance();
  CTypedPtrArray<CParameterName> definitions;
  definitions.Add(&rs);
  CValue value;
  value.SetReal(2);
  CTypedPtrArray<CValue> values;
  values.Add(&value);
  CParser parser(&definitions, &values);
  // The name is written in capitals and found, so case does not matter, and the result is the very
  // object that was added, not a copy.
  EXPECT_EQ(parser.FindParmDefn("RS"), &rs);
  EXPECT_EQ(parser.FindParameterValue("rs"), &value);
  // A name that is not in the list gives null.
  EXPECT_EQ(parser.FindParmDefn("cj"), nullptr);
}

}  // namespace
}  // namespace zantrax
