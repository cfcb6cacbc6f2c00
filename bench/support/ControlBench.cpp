#include "zxbench/ControlBench.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include "common/SkemoraDispatch.h"

namespace zxbench {

namespace pa = platform::automation;

pa::DispId MethodId(std::string_view name) {
  for (const auto& row : common::skemora_dispatch::MethodTable())
    if (row.name == name) return row.id;
  std::fprintf(stderr, "no method %.*s\n", static_cast<int>(name.size()), name.data());
  std::exit(2);
}

std::unique_ptr<pa::HostedControl> HostSchematicControl(
    const std::shared_ptr<pa::ControlLibrary>& library) {
  pa::ClassFactory* factory = nullptr;
  if (pa::Failed(library->GetClassObject(common::skemora_dispatch::kControlClassId, &factory))) {
    std::fprintf(stderr, "the library serves no schematic control\n");
    std::exit(2);
  }
  pa::Control* raw = nullptr;
  factory->CreateInstance({}, &raw);
  auto control = std::make_unique<pa::HostedControl>(std::unique_ptr<pa::Control>(raw), library);
  control->widget()->resize(800, 600);
  control->widget()->show();
  QApplication::processEvents();
  return control;
}

double Seconds(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

std::size_t TextSize(const pa::CallResult& r) {
  return r.ok() && r.value.type() == pa::VarType::Text ? r.value.text().size() : 0;
}

}  // namespace zxbench
