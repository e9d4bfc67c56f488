#include "host/worksheet/sheet_text.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <unordered_map>

namespace host {

namespace {

// The worksheet's family and the files it takes them from, with the Debian package that
// installs them.
constexpr const char* FAMILY = "DejaVu Sans";
constexpr const char* FONT_FILES[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
constexpr const char* FONT_PACKAGE = "fonts-dejavu-core";
// The font's kerning and ligatures ("fi" in bold as one glyph) are left off, so that a word
// stands where it stood when the sheets were set by cairo alone, which has neither: the key's
// columns keep their widths and its cells their lines. The rest of the font's shaping applies;
// a script that needs its ligatures (Arabic's lam-alef) turns "liga" on here.
constexpr const char* FONT_FEATURES = "kern 0, liga 0";

std::filesystem::path font_folder() {
  const char* chosen = std::getenv("REFRACTION_FONT_DIR");
  return chosen && *chosen ? chosen : REFRACTION_FONT_DIR;
}

}  // namespace

struct SheetFonts::Fonts {
  FcConfig* config = FcConfigCreate();
  PangoFontMap* map = nullptr;
  // Each line's width as first measured, by its style and text: a line is as wide on every
  // page of every document, which all lay text out alike, and the answer key measures its
  // cells many times over in finding its columns.
  mutable std::unordered_map<std::string, double> widths;

  ~Fonts() {
    if (map) g_object_unref(map);
    FcConfigDestroy(config);
  }
};

SheetFonts::SheetFonts() : fonts_(std::make_unique<Fonts>()) {
  if (!fonts_->config) throw std::runtime_error("fontconfig has no memory for the fonts");
  const std::filesystem::path folder = font_folder();
  for (const char* file : FONT_FILES) {
    const std::filesystem::path path = folder / file;
    auto missing = [&](const std::string& why) {
      return std::runtime_error(std::string("the font ") + FAMILY + " is missing: " + why +
                                " (install Debian's package " + FONT_PACKAGE +
                                ", or name a folder holding " + FONT_FILES[0] + " and " +
                                FONT_FILES[1] + " in REFRACTION_FONT_DIR)");
    };
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) throw missing("no file " + path.string());
    if (!FcConfigAppFontAddFile(fonts_->config, reinterpret_cast<const FcChar8*>(path.c_str()))) {
      throw missing(path.string() + " is no font file");
    }
  }
  // The process's own configuration too: Pango starts fontconfig in a thread of its own, and
  // cairo resolves a font's pattern, each with the current configuration, which would
  // otherwise be the system's, read and scanned for every font it names.
  FcConfigSetCurrent(fonts_->config);
  fonts_->map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (!fonts_->map) throw std::runtime_error("Pango has no FreeType fonts for cairo");
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fonts_->map), fonts_->config);
}

SheetFonts::~SheetFonts() = default;

struct SheetText::Layout {
  const SheetFonts::Fonts& fonts;
  cairo_t* cairo;
  PangoContext* context;
  PangoLayout* layout;
  PangoFontDescription* font = pango_font_description_new();
  TextStyle style{0};

  Layout(const SheetFonts& of, cairo_t* on)
      : fonts(of.fonts()), cairo(on), context(pango_font_map_create_context(fonts.map)) {
    pango_cairo_update_context(cairo, context);
    // Glyphs where the font's advances put them, not on whole points, which at 7 points
    // would space the letters unevenly.
    pango_context_set_round_glyph_positions(context, FALSE);
    layout = pango_layout_new(context);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    PangoAttrList* features = pango_attr_list_new();
    pango_attr_list_insert(features, pango_attr_font_features_new(FONT_FEATURES));
    pango_layout_set_attributes(layout, features);
    pango_attr_list_unref(features);
    pango_font_description_set_family_static(font, FAMILY);
  }
  ~Layout() {
    g_object_unref(layout);
    g_object_unref(context);
    pango_font_description_free(font);
  }

  // The line laid out in the style. Text that is not UTF-8 is refused, as cairo refuses it,
  // before Pango would mend it with a warning.
  PangoLayoutLine* line(std::string_view text, TextStyle in) {
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
      throw std::runtime_error("input string not valid UTF-8");
    }
    if (in.size != style.size || in.weight != style.weight) {
      style = in;
      pango_font_description_set_absolute_size(font, in.size * PANGO_SCALE);
      pango_font_description_set_weight(
          font, in.weight == Weight::Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
      pango_layout_set_font_description(layout, font);
    }
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    return pango_layout_get_line_readonly(layout, 0);
  }

  double width(std::string_view text, TextStyle in) {
    std::string key(sizeof in.size + 1, '\0');
    std::memcpy(key.data(), &in.size, sizeof in.size);
    key.back() = in.weight == Weight::Bold ? 'b' : 'r';
    key += text;
    const auto [known, added] = fonts.widths.try_emplace(std::move(key), 0);
    if (added) known->second = width_of(line(text, in));
    return known->second;
  }

  static double width_of(PangoLayoutLine* line) {
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
  }
};

SheetText::SheetText(const SheetFonts& fonts, cairo_t* cairo)
    : layout_(std::make_unique<Layout>(fonts, cairo)) {}

SheetText::~SheetText() = default;

double SheetText::width(std::string_view line, TextStyle style) const {
  return layout_->width(line, style);
}

double SheetText::draw(double x, double y, std::string_view line, TextStyle style) {
  PangoLayoutLine* laid_out = layout_->line(line, style);
  cairo_move_to(layout_->cairo, x, y);
  pango_cairo_show_layout_line(layout_->cairo, laid_out);
  return x + Layout::width_of(laid_out);
}

std::vector<std::string> SheetText::wrapped(std::string_view text, double most,
                                            TextStyle style) const {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto blank = text.find(' ', at);
    const std::string_view word =
        text.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at);
    const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    // A hundredth of a point to spare, so that a column sized to a word takes that word
    // whatever the rounding of its width.
    if (width(longer, style) <= most + 0.01) {
      line = longer;
    } else {
      if (!line.empty()) lines.push_back(line);
      line.clear();
      for (const std::string& piece : broken(word, most, style)) {
        if (!line.empty()) lines.push_back(line);
        line = piece;
      }
    }
    if (blank == std::string_view::npos) break;
    at = blank + 1;
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> SheetText::broken(std::string_view word, double most,
                                           TextStyle style) const {
  std::vector<std::string> pieces(1);
  for (std::size_t at = 0; at < word.size();) {
    std::size_t next = at + 1;
    while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) ++next;
    const std::string_view character = word.substr(at, next - at);
    if (!pieces.back().empty() && width(pieces.back() + std::string(character), style) > most) {
      pieces.emplace_back();
    }
    pieces.back() += character;
    at = next;
  }
  return pieces;
}

double SheetText::widest_word(std::string_view text, TextStyle style) const {
  double widest = 0;
  for (std::size_t at = 0; at <= text.size();) {
    auto blank = text.find(' ', at);
    if (blank == std::string_view::npos) blank = text.size();
    widest = std::max(widest, width(text.substr(at, blank - at), style));
    at = blank + 1;
  }
  return widest;
}

}  // namespace host
