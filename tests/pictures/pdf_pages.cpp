#include "pictures/pdf_pages.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace pictures {

std::string output_of(const std::string& command) {
  std::string out;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

namespace {

std::string page_range(int page) {
  return " -f " + std::to_string(page) + " -l " + std::to_string(page) + " ";
}

}  // namespace

PdfFile::~PdfFile() {
  if (!path.empty()) std::remove(path.c_str());
}

bool PdfFile::exists() const {
  return std::ifstream(path).good();
}

int PdfFile::pages() const {
  const std::string info = output_of(std::string(PDFINFO) + " '" + path + "'");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

std::string PdfFile::text(int page) const {
  return output_of(std::string(PDFTOTEXT) + page_range(page) + "'" + path + "' -");
}

std::string PdfFile::layout_text(int page) const {
  return output_of(std::string(PDFTOTEXT) + " -layout" + page_range(page) + "'" + path + "' -");
}

std::string PdfFile::all_text() const {
  return output_of(std::string(PDFTOTEXT) + " '" + path + "' -");
}

std::vector<PdfWord> words_on_page(const std::string& pdf, int page) {
  const std::string html =
      output_of(std::string(PDFTOTEXT) + " -bbox" + page_range(page) + "'" + pdf + "' -");
  std::vector<PdfWord> words;
  for (auto at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
    PdfWord word{};
    std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                &word.left, &word.top, &word.right, &word.bottom);
    const auto start = html.find('>', at) + 1;
    word.text = html.substr(start, html.find("</word>", start) - start);
    for (const auto& [escaped, character] :
         {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""},
          std::pair{"&apos;", "'"}, std::pair{"&amp;", "&"}}) {
      for (auto found = word.text.find(escaped); found != std::string::npos;
           found = word.text.find(escaped, found + 1)) {
        word.text.replace(found, std::strlen(escaped), character);
      }
    }
    if (has_ideographs(word.text)) {
      const double height = word.bottom - word.top;  // 1.448 em: 1.160 above, 0.288 below
      word.top += height * 0.280 / 1.448;
      word.bottom -= height * 0.168 / 1.448;
    }
    words.push_back(word);
  }
  return words;
}

std::vector<PdfFile::Word> PdfFile::words(int page) const {
  return words_on_page(path, page);
}

PdfFile::Grey PdfFile::grey(int page, int dots_per_inch) const {
  const std::string stem = scratch_path("grey");
  output_of(std::string(PDFTOPPM) + " -gray -r " + std::to_string(dots_per_inch) + " -singlefile" +
            page_range(page) + "'" + path + "' '" + stem + "'");
  std::ifstream in(stem + ".pgm", std::ios::binary);
  Grey grey;
  std::string magic;
  int most = 0;
  in >> magic >> grey.width >> grey.height >> most;
  in.get();
  grey.pixels.resize(static_cast<std::size_t>(grey.width) * grey.height);
  in.read(reinterpret_cast<char*>(grey.pixels.data()),
          static_cast<std::streamsize>(grey.pixels.size()));
  std::remove((stem + ".pgm").c_str());
  if (magic != "P5" || !in) grey = {};
  return grey;
}

}  // namespace pictures
