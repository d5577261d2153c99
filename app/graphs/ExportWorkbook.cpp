#include "graphs/ExportWorkbook.h"

#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kelda::xlsx {

namespace {

// Headings of the "Legend" sheet, columns B to F of row 2.
const char* const kLegendHeadings[5] = {
    "     N    ", "                             Plot Name                             ",
    "  Sheet Name  ", "  Chart Name  ", "          Status          "};

// Data sheets: row 4 holds the curve names, row 5 "X"/"Y", points from row 6.
constexpr lxw_row_t kNameRow = 3;
constexpr lxw_row_t kXYRow = 4;
constexpr lxw_row_t kFirstPointRow = 5;

std::string PageName(int k) {
  return "Page_" + std::to_string(k);
}
std::string PlotName(int k) {
  return "Plot_" + std::to_string(k);
}

// A temporary file beside `path`, created so that no other writer takes the name.
std::string ReserveTemporaryBeside(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd < 0) {
    error = "cannot create a file in " + folder.string() + ": " +
            std::generic_category().message(errno);
    return {};
  }
  // A workbook is an ordinary document: readable by others, as the umask allows.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  close(fd);
  return std::string(buffer.data());
}

void WriteGraphData(lxw_worksheet* sheet, const ExportGraph& graph, int& longest) {
  worksheet_write_string(sheet, 0, 0, graph.caption.c_str(), nullptr);
  worksheet_write_string(sheet, 1, 0, "X", nullptr);
  worksheet_write_string(sheet, 1, 1, graph.xTitle.c_str(), nullptr);
  worksheet_write_string(sheet, 2, 0, "Y", nullptr);
  worksheet_write_string(sheet, 2, 1, graph.yTitle.c_str(), nullptr);
  worksheet_write_url_opt(sheet, 0, 6, "internal:Legend!A1", nullptr, "Legend!A1", nullptr);
  longest = 0;
  for (size_t i = 0; i < graph.curves.size(); ++i) {
    const ExportCurve& curve = graph.curves[i];
    const auto xColumn = static_cast<lxw_col_t>(2 * i);
    worksheet_write_string(sheet, kNameRow, xColumn, curve.name.c_str(), nullptr);
    worksheet_write_string(sheet, kXYRow, xColumn, "X", nullptr);
    worksheet_write_string(sheet, kXYRow, xColumn + 1, "Y", nullptr);
    lxw_row_t row = kFirstPointRow;
    for (const ExportPoint& p : curve.points) {
      // A value that is not a number has no cell form; its cell stays empty.
      if (std::isfinite(static_cast<double>(p.x)))
        worksheet_write_number(sheet, row, xColumn, ShortestDecimalValue(p.x), nullptr);
      if (std::isfinite(static_cast<double>(p.y)))
        worksheet_write_number(sheet, row, xColumn + 1, ShortestDecimalValue(p.y), nullptr);
      ++row;
    }
    longest = std::max(longest, static_cast<int>(curve.points.size()));
  }
}

lxw_chart* MakeChart(lxw_workbook* book, const std::string& page, const ExportGraph& graph,
                     int longest, bool markers) {
  lxw_chart* chart = workbook_add_chart(book, LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS);
  // The ranges reach the last row of the longest curve; an empty graph keeps one row.
  const int lastRow = 5 + std::max(longest, 1);
  const int series = std::min(static_cast<int>(graph.curves.size()), kMaxSeries);
  for (int s = 1; s <= series; ++s) {
    const std::string x = SeriesRange(page, 2 * s - 1, lastRow);
    const std::string y = SeriesRange(page, 2 * s, lastRow);
    lxw_chart_series* one = chart_add_series(chart, x.c_str(), y.c_str());
    // Named from the curve-name cell, so that a name is never read as a formula.
    chart_series_set_name_range(one, page.c_str(), kNameRow, static_cast<lxw_col_t>(2 * s - 2));
    if (!markers) chart_series_set_marker_type(one, LXW_CHART_MARKER_NONE);
    const long color = graph.curves[static_cast<size_t>(s - 1)].color;
    if (color >= 0) {
      // Black has a colour value of its own: 0 would mean "unset".
      const lxw_color_t rgb =
          color == 0 ? lxw_color_t{LXW_COLOR_BLACK} : static_cast<lxw_color_t>(color);
      lxw_chart_line line{};
      line.color = rgb;
      chart_series_set_line(one, &line);
      chart_series_set_marker_line(one, &line);
      lxw_chart_fill fill{};
      fill.color = rgb;
      chart_series_set_marker_fill(one, &fill);
    }
  }
  chart_title_off(chart);
  chart_axis_set_name(chart->x_axis, graph.xTitle.c_str());
  chart_axis_set_name(chart->y_axis, graph.yTitle.c_str());
  chart_axis_major_gridlines_set_visible(chart->x_axis, LXW_TRUE);
  chart_axis_major_gridlines_set_visible(chart->y_axis, LXW_TRUE);
  if (graph.xOnTop) chart_axis_set_reverse(chart->y_axis);
  return chart;
}

}  // namespace

std::string ColumnLetters(int c) {
  if (c < 1) return {};
  if (c <= 26) return std::string(1, static_cast<char>('A' + c - 1));
  if (c <= 702)
    return {static_cast<char>('A' + (c - 1) / 26 - 1), static_cast<char>('A' + (c - 1) % 26)};
  return {};
}

double ShortestDecimalValue(long double v) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, v);
  if (result.ec != std::errc()) return static_cast<double>(v);
  *result.ptr = '\0';
  return std::strtod(text, nullptr);
}

std::string SeriesRange(const std::string& sheet, int column, int lastRow) {
  const std::string letters = ColumnLetters(column);
  return "=" + sheet + "!$" + letters + "$6:$" + letters + "$" + std::to_string(lastRow);
}

ExportOutcome WriteExportWorkbook(const std::string& path, const std::vector<ExportGraph>& graphs,
                                  bool markers, const ExportProgress& progress) {
  ExportOutcome outcome;
  const std::string temporary = ReserveTemporaryBeside(path, outcome.error);
  if (temporary.empty()) return outcome;

  lxw_workbook* book = workbook_new(temporary.c_str());
  if (!book) {
    std::filesystem::remove(temporary);
    outcome.error = "the workbook could not be started (out of memory or no temporary space)";
    return outcome;
  }
  lxw_worksheet* legend = workbook_add_worksheet(book, "Legend");
  lxw_format* heading = workbook_add_format(book);
  format_set_bold(heading);
  format_set_align(heading, LXW_ALIGN_VERTICAL_CENTER);

  // Columns B to F are sized to fit their longest entry.
  size_t widths[5];
  for (int c = 0; c < 5; ++c) {
    worksheet_write_string(legend, 1, static_cast<lxw_col_t>(c + 1), kLegendHeadings[c], heading);
    widths[c] = std::string(kLegendHeadings[c]).size();
  }

  for (size_t index = 0; index < graphs.size() && !outcome.cancelled; ++index) {
    const int k = static_cast<int>(index) + 1;
    const ExportGraph& graph = graphs[index];
    if (progress && !progress(k, graph.caption)) {
      outcome.cancelled = true;
      break;
    }
    const std::string page = PageName(k);
    const std::string plot = PlotName(k);
    const auto row = static_cast<lxw_row_t>(k + 1);
    worksheet_write_number(legend, row, 1, k, nullptr);
    worksheet_write_string(legend, row, 2, graph.caption.c_str(), nullptr);
    const std::string link = "internal:" + page + "!A1";
    worksheet_write_url_opt(legend, row, 3, link.c_str(), nullptr, page.c_str(), nullptr);
    worksheet_write_string(legend, row, 4, plot.c_str(), nullptr);
    worksheet_write_string(legend, row, 5, "Complete", nullptr);
    widths[0] = std::max(widths[0], std::to_string(k).size());
    widths[1] = std::max(widths[1], graph.caption.size());
    widths[2] = std::max(widths[2], page.size());
    widths[3] = std::max(widths[3], plot.size());

    lxw_worksheet* data = workbook_add_worksheet(book, page.c_str());
    int longest = 0;
    WriteGraphData(data, graph, longest);
    if (static_cast<int>(graph.curves.size()) > kMaxSeries) outcome.more255 = true;
    lxw_chartsheet* sheet = workbook_add_chartsheet(book, plot.c_str());
    chartsheet_set_chart(sheet, MakeChart(book, page, graph, longest, markers));
  }
  for (int c = 0; c < 5; ++c)
    worksheet_set_column(legend, static_cast<lxw_col_t>(c + 1), static_cast<lxw_col_t>(c + 1),
                         static_cast<double>(widths[c]) + 1, nullptr);
  worksheet_activate(legend);

  const lxw_error closed = workbook_close(book);
  std::error_code ignored;
  if (outcome.cancelled) {
    std::filesystem::remove(temporary, ignored);
    return outcome;
  }
  if (closed != LXW_NO_ERROR) {
    std::filesystem::remove(temporary, ignored);
    outcome.error = lxw_strerror(closed);
    return outcome;
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, path, renamed);
  if (renamed) {
    std::filesystem::remove(temporary, ignored);
    outcome.error = renamed.message();
    return outcome;
  }
  outcome.written = true;
  return outcome;
}

}  // namespace kelda::xlsx
