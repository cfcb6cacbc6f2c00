// The expression records of stored results read from fixtures written from the record table,
// each followed by a sentinel; references of the wrong class are the archive's error.
#include <gtest/gtest.h>

#include <complex>
#include <functional>
#include <memory>
#include <string>

#include "ResultRecordWriter.h"
#include "platform/TestSupport.h"
#include "skemora/ModelContext.h"
#include "skemora/connectivity/legacy/CSimulationResult.h"
#include "skemora/connectivity/legacy/ExpressionRecords.h"
#include "skemora/connectivity/legacy/LegacyResults.h"

namespace skemora {
namespace {

using namespace legacytest;

// An array record: the object's start, the count, then the values.
void WriteDoubles(FixtureWriter& w, std::initializer_list<double> values) {
  w.NewObject("CDoubleArray");
  w.ar.WriteCount(static_cast<std::uint32_t>(values.size()));
  for (double d : values) w.ar.WriteDouble(d);
}

// The three leading fields of a value record, in the order SerializeDataFields reads them.
void WriteData(FixtureWriter& w, std::int32_t vector, std::int32_t complex, std::int32_t count) {
  w.ar.WriteLong(vector);
  w.ar.WriteLong(complex);
  w.ar.WriteLong(count);
}

// The flags accept one or two arguments whatever the class, so a check can tell the stored flags
// from those a constructor sets. From version 62 one more word carries the operator form, here 1.
void WriteFunction(FixtureWriter& w, int v, const std::string& cls, const std::string& name) {
  w.NewObject(cls);
  w.ar.WriteString(name);
  for (std::uint16_t flag : {0, 1, 1, 0, 0}) w.ar.WriteWord(flag);
  if (v >= 62) w.ar.WriteWord(1);
}

// The two fields that open a token record; the caller adds the fields of the derived class after
// them.
void WriteToken(FixtureWriter& w, const std::string& text, std::uint16_t kind) {
  w.ar.WriteString(text);
  w.ar.WriteWord(kind);
}

// One fixture: write builds the record for the given version, and check looks at the object read
// from it. The wrong-class test leaves check null because no object should come back.
struct Case {
  const char* what;
  int version;
  std::function<void(FixtureWriter&, int)> write;
  std::function<void(platform::ArchiveObject&)> check;
};

class ExpressionRecords : public ::testing::Test {
 protected:
  // The classes must be registered before an archive looks one up by name. The context is shared
  // by the tests, so it is reset before and after each one.
  void SetUp() override {
    RegisterLegacyResultClasses();
    Context().Reset();
  }
  void TearDown() override { Context().Reset(); }
};

// Each case is written, read back and checked, must end exactly at the sentinel, and is then read
// again cut short at every length.
TEST_F(ExpressionRecords, EachRecordReadsItsFieldsAndStopsAtTheSentinel) {
  const Case cases[] = {
      {"a constant before 23 has no imaginary part", 22,
       [](FixtureWriter& w, int v) { WriteConstantArg(w, v, 1.5, 9); },
       [](platform::ArchiveObject& o) {
         auto& c = dynamic_cast<CConstantArg&>(o);
         EXPECT_EQ(c.real, 1.5);
         // The writer is handed 9 for the imaginary part, yet at version 22 the node must hold 0.
         EXPECT_EQ(c.imaginary, 0);
       }},
      {"a constant from 23 reads its imaginary part", 23,
       [](FixtureWriter& w, int v) { WriteConstantArg(w, v, 1.5, 9); },
       [](platform::ArchiveObject& o) { EXPECT_EQ(dynamic_cast<CConstantArg&>(o).imaginary, 9); }},
      {"a function before 62 has no operator form", 61,
       [](FixtureWriter& w, int v) { WriteFunction(w, v, "CMagnitude", "mag"); },
       [](platform::ArchiveObject& o) {
         // The cast to a reference throws if the object has another class, so it checks the class
         // as well.
         auto& f = dynamic_cast<CMagnitude&>(o);
         EXPECT_EQ(f.name, "mag");
         // These two come from the flags 0, 1, 1, 0, 0 in the file.
         EXPECT_EQ(f.accepts[2], 1);
         EXPECT_EQ(f.accepts[3], 0);
         EXPECT_EQ(f.operatorForm, 0);
       }},
      {"a function from 62 reads its operator form", 62,
       [](FixtureWriter& w, int v) { WriteFunction(w, v, "CMean", "mean"); },
       [](platform::ArchiveObject& o) {
         auto& f = dynamic_cast<CMean&>(o);
         EXPECT_EQ(f.operatorForm, 1);
         // Not in the record: the value comes from the constructor of CMean.
         EXPECT_TRUE(f.successivePoints);
       }},
      {"a complex vector takes a share of both arrays and is complex", 100,
       [](FixtureWriter& w, int) {
         w.NewObject("CComplexVector");
         // The complex flag is written as 0 on purpose; the check below expects 1, because reading
         // the vector sets it.
         WriteData(w, 1, 0, 2);
         // Both presence flags stand before the first array, as the reader takes them together.
         w.ar.WriteWord(1);
         w.ar.WriteWord(1);
         WriteDoubles(w, {1, 2});
         WriteDoubles(w, {3, 4});
       },
       [](platform::ArchiveObject& o) {
         auto& c = dynamic_cast<CComplexVector&>(o);
         ASSERT_NE(c.realParts, nullptr);
         ASSERT_NE(c.imaginaryParts, nullptr);
         // One share means that the vector alone holds the array once the read is over.
         EXPECT_EQ(c.realParts->GetRefCount(), 1);
         EXPECT_EQ(c.imaginaryParts->GetRefCount(), 1);
         EXPECT_EQ(c.imaginaryParts->GetAt(1), 4);
         EXPECT_EQ(c.isComplex, 1);
         EXPECT_EQ(c.count, 2);
       }},
      {"a real vector with real parts only reads one array", 100,
       [](FixtureWriter& w, int) {
         w.NewObject("CRealVector");
         WriteData(w, 1, 0, 3);
         w.ar.WriteWord(1);
         // No imaginary array follows, so the reader must go from the real array straight to the
         // sentinel.
         w.ar.WriteWord(0);
         WriteDoubles(w, {5, 6, 7});
       },
       [](platform::ArchiveObject& o) {
         auto& r = dynamic_cast<CRealVector&>(o);
         ASSERT_NE(r.realParts, nullptr);
         EXPECT_EQ(r.realParts->GetSize(), 3);
         EXPECT_EQ(r.imaginaryParts, nullptr);
         // Written as 0 and without imaginary parts, yet 1 after the read, as for a complex
         // vector.
         EXPECT_EQ(r.isComplex, 1);
       }},
      {"a scalar reads both parts", 100,
       [](FixtureWriter& w, int) {
         w.NewObject("CRealScalar");
         // The complex flag is 0, but both reals follow all the same: a real scalar has the layout
         // of a complex one.
         WriteData(w, 0, 0, 1);
         w.ar.WriteDouble(2.5);
         w.ar.WriteDouble(-1);
       },
       [](platform::ArchiveObject& o) {
         auto& s = dynamic_cast<CRealScalar&>(o);
         EXPECT_EQ(s.real, 2.5);
         EXPECT_EQ(s.imaginary, -1);
       }},
      {"a functional node reads its function and the two arguments present", 100,
       [](FixtureWriter& w, int v) {
         w.NewObject("CFunctionalExpression");
         // The count says 2 while the arguments sit in slots 0 and 2, which shows that the
         // presence flags, not the count, place them.
         w.ar.WriteShort(2);
         w.ar.WriteWord(1);
         WriteFunction(w, v, "CMultiply", "*");
         for (int k = 0; k < 4; ++k) {
           w.ar.WriteWord(k == 0 || k == 2 ? 1 : 0);
           // The values are 10 for slot 0 and 12 for slot 2, so an argument put in the wrong slot
           // would show.
           if (k == 0 || k == 2) WriteConstantArg(w, v, 10.0 + k, 0);
         }
         w.Null();  // no result holder
       },
       [](platform::ArchiveObject& o) {
         auto& f = dynamic_cast<CFunctionalExpression&>(o);
         EXPECT_EQ(f.argumentCount, 2);
         ASSERT_NE(dynamic_cast<CMultiply*>(f.function), nullptr);
         auto* first = dynamic_cast<CConstantArg*>(f.arguments[0]);
         auto* third = dynamic_cast<CConstantArg*>(f.arguments[2]);
         ASSERT_NE(first, nullptr);
         ASSERT_NE(third, nullptr);
         EXPECT_EQ(third->real, 12);
         EXPECT_EQ(f.arguments[1], nullptr);
         EXPECT_EQ(f.arguments[3], nullptr);
         EXPECT_EQ(first->GetRefCount(), 1);
       }},
      {"a node shares a value named twice", 100,
       [](FixtureWriter& w, int v) {
         w.NewObject("CFunctionalExpression");
         w.ar.WriteShort(2);
         // The function is absent, so the first argument's flag follows at once.
         w.ar.WriteWord(0);
         // Two simulation vectors, the second naming the first one's value again.
         w.ar.WriteWord(1);
         w.NewObject("CSimulationVector");
         // The holder, written before the value in a simulation vector.
         w.Null();
         // The number is kept so that the second vector can refer back to this same object.
         const std::uint32_t value = w.NewObject("CRealScalar");
         WriteData(w, 0, 0, 1);
         w.ar.WriteDouble(1);
         w.ar.WriteDouble(0);
         w.ar.WriteString("v(out)");
         w.ar.WriteString("");
         w.ar.WriteLong(1);
         w.ar.WriteWord(1);
         w.NewObject("CSimulationVector");
         w.Null();
         // Stands where a whole value record would otherwise be; no fields follow it for the
         // value.
         w.BackReference(value);
         w.ar.WriteString("v(in)");
         w.ar.WriteString("second");
         w.ar.WriteLong(2);
         // Slots 2 and 3 are empty; the null after them is the functional node's holder.
         for (int k = 0; k < 2; ++k) w.ar.WriteWord(0);
         w.Null();
         (void)v;
       },
       [](platform::ArchiveObject& o) {
         auto& f = dynamic_cast<CFunctionalExpression&>(o);
         auto* first = dynamic_cast<CSimulationVector*>(f.arguments[0]);
         auto* second = dynamic_cast<CSimulationVector*>(f.arguments[1]);
         ASSERT_NE(first, nullptr);
         ASSERT_NE(second, nullptr);
         EXPECT_EQ(second->name, "v(in)");
         EXPECT_EQ(second->secondText, "second");
         EXPECT_EQ(second->keptValue, 2);
         ASSERT_NE(first->value, nullptr);
         // The same object, not an equal copy: a reference back must give the pointer already
         // read.
         EXPECT_EQ(first->value, second->value);
         // Each of the two vectors holds one share of the value.
         EXPECT_EQ(first->value->GetRefCount(), 2);
       }},
      {"a function token reads its name and argument-list tokens in place", 100,
       [](FixtureWriter& w, int) {
         w.NewObject("CFunctionToken");
         // Three pairs of text and kind in a row: the token's own, then the name's, then the
         // argument list's. The inner two have no object start of their own.
         WriteToken(w, "db(x)", 4);
         WriteToken(w, "db", 5);
         WriteToken(w, "(x)", 6);
       },
       [](platform::ArchiveObject& o) {
         auto& t = dynamic_cast<CFunctionToken&>(o);
         EXPECT_EQ(t.text, "db(x)");
         EXPECT_EQ(t.nameToken->text, "db");
         EXPECT_EQ(t.nameToken->kind, 5);
         EXPECT_EQ(t.argumentList->text, "(x)");
         EXPECT_EQ(t.argumentList->kind, 6);
       }},
      {"an expression token reads its three tokens", 100,
       [](FixtureWriter& w, int) {
         w.NewObject("CExpressionToken");
         WriteToken(w, "a+2", 1);
         w.ar.WriteCount(3);
         w.NewObject("CArgument");
         WriteToken(w, "a", 2);
         w.NewObject("COperator");
         WriteToken(w, "+", 3);
         // The operator's precedence. Without it the next token's start would be read as this
         // field.
         w.ar.WriteWord(0);
         w.NewObject("CNumber");
         WriteToken(w, "2", 7);
         w.ar.WriteDouble(2);
       },
       [](platform::ArchiveObject& o) {
         auto& e = dynamic_cast<CExpressionToken&>(o);
         ASSERT_EQ(e.tokens.size(), 3u);
         EXPECT_EQ(dynamic_cast<CArgument&>(*e.tokens[0]).text, "a");
         EXPECT_EQ(dynamic_cast<COperator&>(*e.tokens[1]).text, "+");
         EXPECT_EQ(dynamic_cast<CNumber&>(*e.tokens[2]).number, 2);
       }},
      {"an operator keeps its precedence", 100,
       [](FixtureWriter& w, int) {
         w.NewObject("COperator");
         WriteToken(w, "**", 3);
         w.ar.WriteWord(2);
       },
       [](platform::ArchiveObject& o) { EXPECT_EQ(dynamic_cast<COperator&>(o).precedence, 2); }},
      {"a source-type token and a constant keep their fields", 100,
       [](FixtureWriter& w, int) {
         // The list token serves here only to carry two token classes through one case.
         w.NewObject("CExpressionToken");
         WriteToken(w, "", 0);
         w.ar.WriteCount(2);
         w.NewObject("CSourceTypeToken");
         WriteToken(w, "i", 8);
         w.ar.WriteWord(1);
         w.NewObject("CConstant");
         WriteToken(w, "pi", 9);
         w.ar.WriteString("pi");
       },
       [](platform::ArchiveObject& o) {
         auto& e = dynamic_cast<CExpressionToken&>(o);
         ASSERT_EQ(e.tokens.size(), 2u);
         EXPECT_EQ(dynamic_cast<CSourceTypeToken&>(*e.tokens[0]).sourceType, 1);
         EXPECT_EQ(dynamic_cast<CConstant&>(*e.tokens[1]).constantName, "pi");
       }},
      {"a changing string reads its text", 100,
       [](FixtureWriter& w, int) {
         w.NewObject("CChangingString");
         w.ar.WriteString("v(out) and v(in)");
       },
       [](platform::ArchiveObject& o) {
         auto& s = dynamic_cast<CChangingString&>(o);
         EXPECT_EQ(s.GetText(), "v(out) and v(in)");
         // "v(out) and " is 11 characters long, so the second name starts at index 11, counted
         // from 0.
         EXPECT_EQ(s.Find("v(in)"), 11);
         EXPECT_EQ(s.Find("i(r1)"), -1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureWriter w;
    c.write(w, c.version);
    // A record that reads too few or too many bytes fails to find the sentinel next.
    w.Sentinel();
    // Set before the read, since the records take their version from the context and not from the
    // archive.
    Context().fileVersionRead = c.version;
    platform::Archive ar(w.Bytes(), &ClassRegistry::Instance());
    platform::ArchiveObject* object = ar.ReadObject();
    ASSERT_NE(object, nullptr);
    // The test holds a share of its own while it looks at the object, and gives it back after the
    // check.
    RetainShare(object);
    c.check(*object);
    ReleaseShare(object);
    EXPECT_EQ(ar.ReadDword(), kSentinel);
    EXPECT_EQ(ar.BytesLeft(), 0u);
    // Every cut of the record is the archive's error.
    const std::string whole = w.Bytes().substr(0, w.Bytes().size() - 4);
    // The last four bytes, the sentinel, are already gone. The full length is left out of the loop
    // because that read would succeed.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
      platform::Archive part(whole.substr(0, cut), &ClassRegistry::Instance());
      // The delete matters only if a cut record is read after all; then the test fails without
      // leaking the object.
      EXPECT_THROW(delete part.ReadObject(), platform::ArchiveError) << "cut at " << cut;
    }
  }
}

// Each fixture puts an object of a registered but unfitting class where a reference is read.
TEST_F(ExpressionRecords, AReferenceOfTheWrongClassIsTheArchivesError) {
  const Case cases[] = {
      {"a value where a node's value is expected", 100,
       [](FixtureWriter& w, int v) {
         w.NewObject("CConstantArg");
         w.Null();
         // Takes the place of the node's value, which must be a CVirtualData.
         WriteValue(w, v, Real(1, "1", 0));
         w.ar.WriteDouble(1);
         w.ar.WriteDouble(0);
       },
       nullptr},
      {"a simulation vector where a result holder is expected", 100,
       [](FixtureWriter& w, int) {
         w.NewObject("CSimulationVector");
         // A complete inner record in the holder's place. It and the outer fields after it are
         // well formed, so the class is the one reason for the read to fail.
         w.NewObject("CSimulationVector");
         w.Null();
         w.Null();
         w.ar.WriteString("a");
         w.ar.WriteString("");
         w.ar.WriteLong(1);
         w.Null();
         w.ar.WriteString("b");
         w.ar.WriteString("");
         w.ar.WriteLong(1);
       },
       nullptr},
      {"a token where a function is expected", 100,
       [](FixtureWriter& w, int) {
         w.NewObject("CFunctionalExpression");
         w.ar.WriteShort(1);
         // The function is marked present, so the number token that follows is read as a CFunction
         // reference.
         w.ar.WriteWord(1);
         w.NewObject("CNumber");
         WriteToken(w, "1", 0);
         w.ar.WriteDouble(1);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureWriter w;
    c.write(w, c.version);
    w.Sentinel();
    Context().fileVersionRead = c.version;
    platform::Archive ar(w.Bytes(), &ClassRegistry::Instance());
    try {
      delete ar.ReadObject();
      // Reached if the wrong class is accepted and no error is thrown.
      ADD_FAILURE() << "read";
    } catch (const platform::ArchiveError& e) {
      // The cause sets this error apart from a record that merely ends early. It must also survive
      // the guards of the simulation vector and the functional node, which pass the error on as a
      // new object.
      EXPECT_EQ(e.cause(), platform::ArchiveError::Cause::BadClass);
    }
  }
}

TEST_F(ExpressionRecords, AFailedValueRecordShowsItsMessageOnceAndEndsTheRead) {
  // A functional node whose argument's value is cut inside its data fields: the innermost
  // record that reports shows its message, the outer ones pass the error on.
  FixtureWriter w;
  w.NewObject("CFunctionalExpression");
  w.ar.WriteShort(1);
  w.ar.WriteWord(0);
  w.ar.WriteWord(1);
  w.NewObject("CSimulationVector");
  w.Null();
  w.NewObject("CRealScalar");
  // The first of the three data fields; the bytes end here, so the second field fails inside the
  // innermost guard.
  w.ar.WriteLong(0);
  // Messages shown by earlier tests would otherwise be counted below.
  platform::testing::Messages().Clear();
  Context().fileVersionRead = 100;
  platform::Archive ar(w.Bytes(), &ClassRegistry::Instance());
  EXPECT_THROW(delete ar.ReadObject(), platform::ArchiveError);
  const std::vector<std::string> shown = platform::testing::Messages().Texts();
  // The scalar, the simulation vector and the functional node each have a guard around the failing
  // one, so a guard that reported again would raise this number.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find(kVirtualDataCrash), std::string::npos);
  // Set by the guard that shows the message, so the failure can still be seen after the error has
  // been caught.
  EXPECT_TRUE(Context().loadError);
}

// Every stored class is made by its name.
TEST_F(ExpressionRecords, EveryClassIsCreatedByItsName) {
  for (const char* name : {"CVirtualData",
                           "CComplexScalar",
                           "CRealScalar",
                           "CComplexVector",
                           "CRealVector",
                           "CVirtualExpression",
                           "CConstantArg",
                           "CSimulationVector",
                           "CFunctionalExpression",
                           "CFunction",
                           "CMean",
                           "CAbsValue",
                           "CAdd",
                           "CAddInverse",
                           "CArcTan",
                           "CArcTan2",
                           "CCosine",
                           "CDecibel",
                           "CDerivative",
                           "CDivide",
                           "CExponential",
                           "CGroupDelay",
                           "CImaginary",
                           "CIntegral",
                           "CLog10",
                           "CMagnitude",
                           "CMultInverse",
                           "CMultiply",
                           "CNaturalLog",
                           "CNoOp",
                           "CPhase",
                           "CPhase_Deg",
                           "CPower",
                           "CRMS",
                           "CReal",
                           "CSin",
                           "CSqrt",
                           "CSubtract",
                           "CTangent",
                           "CChangingString",
                           "CPrimitiveToken",
                           "CVirtualToken",
                           "CArgument",
                           "CFunctionName",
                           "COperator",
                           "CSourceTypeToken",
                           "CNumber",
                           "CConstant",
                           "CExpressionToken",
                           "CFunctionToken",
                           "CSimulationResult",
                           "TSignal"}) {
    SCOPED_TRACE(name);
    const platform::ArchiveClass* cls = ClassRegistry::Instance().FindClass(name);
    ASSERT_NE(cls, nullptr);
    ASSERT_NE(cls->create, nullptr);
    platform::ArchiveObject* made = cls->create();
    // Catches a name registered with the factory of another class, which a test for a non-null
    // object would miss.
    EXPECT_EQ(made->GetRuntimeClass().name, name);
    // No share was taken, so the object is deleted directly.
    delete made;
  }
}

// The mean over the scale: the running integral over the whole span, so only the last point is
// the mean of the range.
TEST(MeanFunction, GivesTheRunningIntegralOverTheWholeSpan) {
  using Points = std::vector<std::complex<double>>;
  // In "a constant" the integral of 2 runs 0, 2, 4 and is divided by the span 2, giving 0, 1, 2.
  // In "the shorter" one step of 4 under the value 1 gives 4 / 4 = 1.
  struct Case {
    const char* what;
    Points y, x, want;
  } cases[] = {
      {"one point", {{2, 3}}, {{5, 0}}, {{2, 3}}},
      {"a constant", {{2, 0}, {2, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
      // Real parts by trapezoids, imaginary parts by the later sample: span 2.
      {"a ramp", {{0, 4}, {2, 0}, {4, 2}}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {0.5, 0}, {2, 1}}},
      // The shorter vector sets the length; a single scale value takes the other's.
      {"the shorter", {{1, 0}, {1, 0}, {1, 0}}, {{0, 0}, {4, 0}}, {{0, 0}, {1, 0}}},
      {"a scalar scale", {{1, 0}, {3, 0}}, {{7, 0}}, {{1, 0}, {1, 0}}},
      {"no span", {{5, 1}, {6, 0}}, {{3, 0}, {3, 0}}, {{5, 1}, {5, 1}}},
      {"nothing", {}, {{1, 0}}, {}},
  };
  // One object serves all the cases, so a sum or a length left over from the case before would
  // show.
  CMean mean;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Points& got = mean.EvaluateVectors(c.y, c.x);
    // An assertion, because the loop below indexes both vectors by the length of the first.
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_DOUBLE_EQ(got[i].real(), c.want[i].real()) << i;
      EXPECT_DOUBLE_EQ(got[i].imag(), c.want[i].imag()) << i;
    }
  }
  // The sums start afresh: the same input gives the same mean again.
  const Points once = mean.EvaluateVectors(cases[2].y, cases[2].x);
  // The first result was copied into once; a reference would name the same member and compare
  // equal to itself.
  EXPECT_EQ(mean.EvaluateVectors(cases[2].y, cases[2].x), once);
  mean.name = "mean";
  // The clone comes with no share, so a plain delete by the pointer is enough.
  std::unique_ptr<CMean> copy(mean.CloneMean());
  EXPECT_EQ(copy->name, "mean");
  EXPECT_EQ(copy->accepts, mean.accepts);
  EXPECT_TRUE(copy->successivePoints);
  // The original holds three points from the call above, so an empty result shows that the clone
  // leaves them behind.
  EXPECT_TRUE(copy->result.empty());
}

}  // namespace
}  // namespace skemora
