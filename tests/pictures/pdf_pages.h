#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/program_run.h"

namespace pictures {

// Whether the text holds Chinese, Japanese or Korean characters (U+3000 and above, below the
// supplementary planes: their UTF-8 leads with 0xE3 to 0xEF), whose lines break between any
// two of them, with no blank.
inline bool has_ideographs(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xE3 && byte <= 0xEF;
  });
}

// A word of a PDF's page with its box in points from the top left corner.
struct PdfWord {
  double left, top, right, bottom;
  std::string text;
  // Whether the two boxes share more than half a point both across and down: one word set
  // over another.
  bool overlaps(const PdfWord& other) const {
    const double across = std::min(right, other.right) - std::max(left, other.left);
    const double down = std::min(bottom, other.bottom) - std::max(top, other.top);
    return across > 0.5 && down > 0.5;
  }
};

// The words of one page of the PDF at this path, as pdftotext finds them: each box from its
// font's ascent to its descent, but for a word of Chinese, Japanese or Korean characters,
// whose font (Noto Sans CJK) reaches 0.28 em above and 0.17 em below the em box its
// characters stand in: the box is then that em box, as tall as a line of them is.
std::vector<PdfWord> words_on_page(const std::string& pdf, int page);

// A PDF the program wrote, read back with poppler's tools; removed when done with.
struct PdfFile {
  std::string path;
  PdfFile() = default;
  explicit PdfFile(std::string at) : path(std::move(at)) {}
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;
  ~PdfFile();

  bool exists() const;
  int pages() const;
  std::string text(int page) const;         // pdftotext's reading order
  std::string layout_text(int page) const;  // pdftotext -layout: a table's rows on lines
  std::string all_text() const;

  // The words of a page with their boxes in points from the top left corner.
  using Word = PdfWord;
  std::vector<Word> words(int page) const;

  // The page rendered in grey at this many dots per inch: a value from 0 (black) to 255 for each
  // pixel, rows from the top.
  struct Grey {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  };
  Grey grey(int page, int dots_per_inch) const;
};

// The standard output of a shell command.
std::string output_of(const std::string& command);

}  // namespace pictures
