// A value written with an empty text reads back empty and not given, whatever its type: the
// reader's stand-in number for an empty property is no text of the value.
#include <gtest/gtest.h>

#include "zantrax/core/CValue.h"
#include "zantrax/parsetree/EdifParse2.h"

namespace zantrax {
namespace {

TEST(EmptyValueText, AnEmptyValueWrittenReadsBackEmptyAndNotGiven) {
  for (int type : {kTypeReal, kTypeInteger, kTypeFlag, kTypeString}) {
    SCOPED_TRACE(type);
    CValue empty;
    empty.m_type = type;
    empty.m_paramIndex = 4;
    const CString text = empty.WriteParseTree();
    CValue* back = ValueFromParseText(text);
    ASSERT_NE(back, nullptr) << text;
    EXPECT_EQ(back->m_text, "");
    EXPECT_FALSE(back->m_given);
    EXPECT_EQ(back->m_type, type);
    EXPECT_EQ(back->m_paramIndex, 4);
    EXPECT_EQ(back->WriteParseTree(), text);
    back->Release();
  }
  CValue* blank = ValueFromParseText("(value (prop strValue \" \")(prop type \"string\"))");
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->m_text, " ") << "a blank is a text";
  blank->Release();
}

}  // namespace
}  // namespace zantrax
