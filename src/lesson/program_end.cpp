#include "lesson/program_end.h"

#include <string>

#include "lesson/positions.h"
#include "machine/number_text.h"

namespace lesson {

namespace {

constexpr int REPORT_COLOUR = machine::Colour::White;

std::string report_text(const machine::RunError& error) {
  return "Error" + machine::number_format(static_cast<int>(error.number())) +
         " at pgm-ctr:" + machine::number_format(error.position().number);
}

}  // namespace

int end_program(machine::Machine& machine) {
  machine.leave_graphics_mode();
  return EXIT_STATUS_NORMAL;
}

int report_run_error(machine::Machine& m, machine::Host& host, const machine::RunError& error) {
  if (m.in_graphics_mode()) {
    m.set_colors(REPORT_COLOUR, machine::NO_COLOUR, at::REPORT_COLOURS);
    m.end_line();
    m.print_text("Error");
    m.print_number(static_cast<int>(error.number()), at::REPORT_ERROR_NUMBER);
    m.print_text(" at pgm-ctr:");
    m.print_number(error.position().number, at::REPORT_POSITION);
    host.write_diagnostic(report_text(error) + "\n");
    end_program(m);
  } else {
    host.write_text(report_text(error) + "\n");
    if (!m.graphics_refusal().empty()) {
      host.write_diagnostic("refraction: " + m.graphics_refusal() + "\n");
    }
  }
  return EXIT_STATUS_FAILURE;
}

}  // namespace lesson
