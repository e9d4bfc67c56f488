#include "host/shared/results_xlsx.h"

#include <xlsxwriter.h>

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "host/shared/decimal_text.h"
#include "host/shared/output_file.h"
#include "host/shared/results_csv.h"

namespace host {

namespace {

using lesson::Text;

// The columns: the pair, then the values of a row of results in their order.
enum Column : lxw_col_t {
  PAIR,
  FIRST_VALUE,
  INDEX_RATIO = FIRST_VALUE + 6,
  SIN_INCIDENCE = FIRST_VALUE + 9,
  SIN_REFRACTION,
  COLUMN_COUNT
};
static_assert(COLUMN_COUNT == FIRST_VALUE + RESULT_COLUMNS);

// The header of each column, in the language of the run.
constexpr Text HEADERS[COLUMN_COUNT] = {Text::ResultsMedia,
                                        Text::SpreadsheetFirstNumber,
                                        Text::WorksheetFirstMedium,
                                        Text::WorksheetIndexFirst,
                                        Text::SpreadsheetSecondNumber,
                                        Text::WorksheetSecondMedium,
                                        Text::WorksheetIndexSecond,
                                        Text::SpreadsheetIndexRatio,
                                        Text::ResultsIncidence,
                                        Text::ResultsRefraction,
                                        Text::ResultsSinI,
                                        Text::ResultsSinR};

// The critical-angle lesson's two columns after them, headed with its screen's words.
constexpr lxw_col_t CRITICAL_DEG = COLUMN_COUNT, TOTALLY_REFLECTED = COLUMN_COUNT + 1;
constexpr lxw_col_t CRITICAL_COLUMN_COUNT = COLUMN_COUNT + 2;

constexpr double NAME_WIDTH = 22, NUMBER_WIDTH = 14;  // in characters of the default font
constexpr lxw_row_t CHART_ROW = 1;                    // beside the table, under its headers

// The number a spreadsheet keeps for one of the lesson's single-precision values: the shortest
// decimal that reads back as it (1.33, never 1.33000004), the number the CSV writes.
double as_written(float value) {
  const std::string text = shortest_decimal(value);
  double number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

std::string pair_name(const lesson::MediaResult& media) {
  return media.first.name + " \u2013 " + media.second.name;
}

class Sheet {
 public:
  Sheet(lxw_workbook* workbook, const lesson::Language& language, lesson::LessonName lesson)
      : workbook_(workbook),
        language_(language),
        columns_(lesson == lesson::LessonName::Critical ? CRITICAL_COLUMN_COUNT
                                                        : lxw_col_t{COLUMN_COUNT}) {
    std::string name(language.text(Text::SpreadsheetSheet));
    // A name the spreadsheet would refuse leaves the sheet its default one.
    if (workbook_validate_sheet_name(workbook, name.c_str()) == LXW_NO_ERROR) name_ = name;
    sheet_ = workbook_add_worksheet(workbook, name_.empty() ? nullptr : name_.c_str());
    if (name_.empty()) name_ = sheet_->name;
    header_ = workbook_add_format(workbook);
    format_set_bold(header_);
    format_set_text_wrap(header_);
    format_set_align(header_, LXW_ALIGN_VERTICAL_TOP);
  }

  void write_headers() {
    for (lxw_col_t column = 0; column < COLUMN_COUNT; ++column) {
      worksheet_write_string(sheet_, 0, column, word(header_of(column)).c_str(), header_);
      worksheet_set_column(sheet_, column, column, NUMBER_WIDTH, nullptr);
    }
    if (columns_ == CRITICAL_COLUMN_COUNT) {
      for (const auto& [column, key] :
           {std::pair{CRITICAL_DEG, Text::CriticalAngle},
            std::pair{TOTALLY_REFLECTED, Text::CriticalTotalReflection}}) {
        worksheet_write_string(sheet_, 0, column, word(key).c_str(), header_);
        worksheet_set_column(sheet_, column, column, NUMBER_WIDTH, nullptr);
      }
    }
    worksheet_freeze_panes(sheet_, 1, 0);
  }

  void write_row(lxw_row_t row, const lesson::MediaResult& media,
                 const lesson::AngleResult& angle) {
    worksheet_write_string(sheet_, row, PAIR, pair_name(media).c_str(), nullptr);
    widen(PAIR);
    lxw_col_t column = FIRST_VALUE;
    for (const ResultValue& value : result_values(media, angle)) {
      if (value.number) {
        worksheet_write_number(sheet_, row, column, as_written(*value.number), nullptr);
      } else if (!value.name.empty()) {
        worksheet_write_string(sheet_, row, column, value.name.c_str(), nullptr);
        widen(column);
      }
      ++column;
    }
    if (!angle.critical) return;
    if (angle.critical->critical_deg) {
      worksheet_write_number(sheet_, row, CRITICAL_DEG, as_written(*angle.critical->critical_deg),
                             nullptr);
    }
    worksheet_write_boolean(sheet_, row, TOTALLY_REFLECTED, angle.critical->totally_reflected,
                            nullptr);
  }

  // sin i up, sin r across, both from 0 to 1; a series for each pair, from its rows.
  lxw_chart* add_chart() {
    lxw_chart* chart = workbook_add_chart(workbook_, LXW_CHART_SCATTER);
    chart_title_set_name(chart, word(Text::SpreadsheetChart).c_str());
    chart_axis_set_name(chart->x_axis, word(Text::ResultsSinR).c_str());
    chart_axis_set_name(chart->y_axis, word(Text::ResultsSinI).c_str());
    for (lxw_chart_axis* axis : {chart->x_axis, chart->y_axis}) {
      chart_axis_set_min(axis, 0);
      chart_axis_set_max(axis, 1);
    }
    chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
    return chart;
  }

  // The light goes straight on at normal incidence, so the line passes through the origin and
  // its gradient is the index ratio.
  void add_series(lxw_chart* chart, lxw_row_t first_row, lxw_row_t last_row) {
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    chart_series_set_categories(series, name_.c_str(), first_row, SIN_REFRACTION, last_row,
                                SIN_REFRACTION);
    chart_series_set_values(series, name_.c_str(), first_row, SIN_INCIDENCE, last_row,
                            SIN_INCIDENCE);
    chart_series_set_name_range(series, name_.c_str(), first_row, PAIR);
    chart_series_set_trendline(series, LXW_CHART_TRENDLINE_TYPE_LINEAR, 0);
    chart_series_set_trendline_intercept(series, 0);
    chart_series_set_trendline_equation(series);
  }

  // Beside the table.
  void insert(lxw_chart* chart) {
    worksheet_insert_chart(sheet_, CHART_ROW, static_cast<lxw_col_t>(columns_ + 1), chart);
  }

 private:
  std::string word(Text key) const { return std::string(language_.text(key)); }
  // In the critical-angle lesson the first medium is the block, the second the medium around.
  Text header_of(lxw_col_t column) const {
    if (columns_ == CRITICAL_COLUMN_COUNT) {
      if (HEADERS[column] == Text::WorksheetFirstMedium) return Text::CriticalSheetFirstMedium;
      if (HEADERS[column] == Text::WorksheetSecondMedium) return Text::CriticalSheetSecondMedium;
    }
    return HEADERS[column];
  }
  // A column of names is wider than one of numbers.
  void widen(lxw_col_t column) {
    worksheet_set_column(sheet_, column, column, NAME_WIDTH, nullptr);
  }

  lxw_workbook* workbook_;
  const lesson::Language& language_;
  lxw_col_t columns_;
  std::string name_;
  lxw_worksheet* sheet_ = nullptr;
  lxw_format* header_ = nullptr;
};

bool totally_reflected(const lesson::AngleResult& angle) {
  return angle.critical && angle.critical->totally_reflected;
}

void fill(lxw_workbook* workbook, const lesson::Language& language, lesson::LessonName lesson,
          const std::vector<ResultsXlsx::Pair>& pairs) {
  Sheet sheet(workbook, language, lesson);
  sheet.write_headers();
  lxw_chart* chart = pairs.empty() ? nullptr : sheet.add_chart();
  lxw_row_t row = 1;
  for (const ResultsXlsx::Pair& pair : pairs) {
    // The angles that refract, in the order drawn, are the series; the totally reflected ones
    // follow them, outside it.
    const lxw_row_t first_row = row;
    for (const lesson::AngleResult& angle : pair.angles) {
      if (!totally_reflected(angle)) sheet.write_row(row++, pair.media, angle);
    }
    if (row > first_row) sheet.add_series(chart, first_row, row - 1);
    for (const lesson::AngleResult& angle : pair.angles) {
      if (totally_reflected(angle)) sheet.write_row(row++, pair.media, angle);
    }
  }
  if (chart) sheet.insert(chart);
}

// A folder of the process's own for the workbook, removed with what it holds when done.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/refraction-xlsx.XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    if (path_.empty()) return;
    unlink(file().c_str());
    rmdir(path_.c_str());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool made() const { return !path_.empty(); }
  std::string& path() { return path_; }
  std::string file() const { return path_ + "/results.xlsx"; }

 private:
  std::string path_;
};

}  // namespace

void ResultsXlsx::rays_drawn(const lesson::AngleResult& angle) {
  for (Pair& pair : pairs_) {
    if (pair.media.first.number == media_.first.number &&
        pair.media.second.number == media_.second.number) {
      pair.angles.push_back(angle);
      return;
    }
  }
  pairs_.push_back({media_, {angle}});
}

// libxlsxwriter writes only to a file it names: the workbook is made in a folder of our own,
// then its bytes go to the target as every output is written, whole or not at all. Signals
// wait meanwhile (a few milliseconds), so that none ends the process with the folder left.
std::optional<std::string> ResultsXlsx::write(const std::string& path) const {
  const std::string target = path == "-" ? "the standard output" : path;
  std::string bytes;
  if (const auto fault = made_workbook(bytes)) return "cannot write " + target + ": " + *fault;
  return write_text_file(path, bytes);
}

std::optional<std::string> ResultsXlsx::made_workbook(std::string& bytes) const {
  const SignalsHeld held;
  ScratchFolder folder;
  if (!folder.made()) return std::string("no temporary folder: ") + std::strerror(errno);
  lxw_workbook_options options{};
  options.tmpdir = folder.path().data();
  lxw_workbook* workbook = workbook_new_opt(folder.file().c_str(), &options);
  if (!workbook) return "the workbook was not made";
  fill(workbook, language_, lesson_, pairs_);
  if (const lxw_error error = workbook_close(workbook); error != LXW_NO_ERROR) {
    return std::string(lxw_strerror(error));
  }
  std::ifstream made(folder.file(), std::ios::binary);
  std::ostringstream read;
  read << made.rdbuf();
  if (!made) return "the workbook made could not be read back";
  bytes = read.str();
  return std::nullopt;
}

}  // namespace host
