#include "flow/program_end.h"

#include <string>

#include "screen/number_text.h"

namespace flow {

namespace {

constexpr int kReportColour = 15;

std::string report_text(const numeric::RunError& error) {
  return "Error" + screen::number_format(error.number()) +
         " at pgm-ctr:" + screen::number_format(error.position());
}

}  // namespace

int end_program(screen::Machine& machine) {
  machine.leave_graphics_mode();
  return kExitNormal;
}

int report_run_error(screen::Machine& m, screen::Host& host, const numeric::RunError& error) {
  if (m.in_graphics_mode()) {
    m.set_colors(kReportColour, screen::kNoColour);
    m.end_line();
    m.print_text("Error");
    m.print_number(error.number());
    m.print_text(" at pgm-ctr:");
    m.print_number(error.position());
    host.write_diagnostic(report_text(error) + "\n");
    end_program(m);
  } else {
    host.write_text(report_text(error));
    if (!m.graphics_refusal().empty()) host.write_diagnostic(m.graphics_refusal() + "\n");
  }
  return kExitFailure;
}

}  // namespace flow
