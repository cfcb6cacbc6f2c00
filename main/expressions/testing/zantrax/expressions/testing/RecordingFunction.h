/*
 * Provides a function object whose overridden evaluators append their own name to a log and return
 * simple, predictable values. The log is either its own or one supplied by the test, and clones of
 * an object with a supplied log write to that same log.
 */
#pragma once
// A function object for tests (any test that needs one): records which evaluator the node called
// and answers values it can check. The evaluators it does not take over fall through to the base
// class.
#include <string>
#include <vector>

#include "zantrax/expressions/Function.h"

namespace zantrax::testing {

class RecordingFunction : public CFunction {
 public:
  // A supplied log is not owned and must outlive this object and its clones.
  explicit RecordingFunction(const char* name = "rec", std::vector<std::string>* log = nullptr)
      : log_(log ? log : &ownLog_) {
    SetName(name);
  }
  // A source that writes to its own log must not pass that pointer on, or the copy would write
  // into another object's member; the copy is pointed at its own log instead, which starts with
  // the source's entries.
  RecordingFunction(const RecordingFunction& other)
      : CFunction(other),
        phase(other.phase),
        ownLog_(other.ownLog_),
        log_(other.log_ == &other.ownLog_ ? &ownLog_ : other.log_) {}

  CFunction* Clone() const override { return new RecordingFunction(*this); }
  bool IsPhaseFunction() const override { return phase; }

  CVirtualData* Evaluate0() override { return Answer("Evaluate0", 0.0); }
  CVirtualData* EvaluateVector(CVirtualData* v) override {
    // Twice every sample, sized like the argument.
    auto* out = new CComplexVector;
    // Only real parts are read: 1 and 3 give 2 and 6.
    for (int i = 0; i < v->GetLength(); ++i) out->AppendReal(2.0 * v->GetReal(i));
    log_->push_back("EvaluateVector");
    return KeepResult(out);
  }
  CVirtualData* EvaluateScalar(CVirtualData* s) override {
    return Answer("EvaluateScalar", s->GetRealValue());
  }
  CVirtualData* EvaluateVectorVector(CVirtualData*, CVirtualData*) override {
    return Answer("EvaluateVectorVector", 0.0);
  }
  // Answers the common length as the value, so a test can check which operands arrived.
  CVirtualData* EvaluateVectorScalar(CVirtualData* a, CVirtualData* b) override {
    return Answer("EvaluateVectorScalar", CommonLength(*a, *b));
  }
  CVirtualData* EvaluateScalarVector(CVirtualData* a, CVirtualData* b) override {
    return Answer("EvaluateScalarVector", CommonLength(*a, *b));
  }
  ComplexValue PointValue1(ComplexValue z) override {
    log_->push_back("PointValue1");
    return 2.0 * z;
  }
  ComplexValue PointValue2(ComplexValue a, ComplexValue b) override {
    log_->push_back("PointValue2");
    return a + b;
  }
  ComplexValue PointValue3(ComplexValue a, ComplexValue b, ComplexValue c) override {
    log_->push_back("PointValue3");
    return a + b + c;
  }
  // Keeps the two differences apart: a 5 after 3 and b 7 after 4 give 2 + 3j.
  ComplexValue PointValueStep(ComplexValue a, ComplexValue b, ComplexValue ap,
                              ComplexValue bp) override {
    log_->push_back("PointValueStep");
    return (a - ap) + (b - bp) * ComplexValue(0.0, 1.0);
  }

  const std::vector<std::string>& Log() const { return *log_; }
  bool phase = false;

 private:
  // Answers a real scalar even for the vector forms, and logs before building it.
  CVirtualData* Answer(const char* call, double value) {
    log_->push_back(call);
    return KeepResult(new CRealScalar(value));
  }

  std::vector<std::string> ownLog_;
  std::vector<std::string>* log_;
};

}  // namespace zantrax::testing
