#include "host/worksheet/paper_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "lesson/scene_constants.h"

namespace host {

namespace {

// The inks: black, and a grey of 0.35 (89 of 255), 7:1 on white; its strokes are thinner.
constexpr double BLACK = 0;
constexpr double DARK_GREY = 0.35;

struct Point {
  double x, y;
};

Point lesson_point(machine::Point point) {
  return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

// How each kind of line is drawn: its ink, its thickness in points, its dashes (none for a
// solid line; a dash of zero with round caps is a dot) and its arrowhead.
enum class Arrow { None, Filled, Open };
struct Stroke {
  double ink, thickness;
  std::array<double, 2> dashes;  // on, off; both zero for a solid line
  Arrow arrow;
};
constexpr Stroke INCIDENT = {BLACK, 1.4, {0, 0}, Arrow::Filled};
constexpr Stroke REFRACTED = INCIDENT;
constexpr Stroke CONTINUED = {BLACK, 1.2, {0, 3.2}, Arrow::None};
constexpr Stroke EMERGENT = {DARK_GREY, 0.8, {0, 0}, Arrow::Open};
constexpr Stroke NORMAL = {BLACK, 0.7, {5, 3}, Arrow::None};
constexpr std::array<Stroke, RAY_KEY_ENTRIES> KEYED = {INCIDENT, REFRACTED, CONTINUED, EMERGENT,
                                                       NORMAL};

// How far from the incidence point the continuation of the refracted ray reaches, in lesson
// pixels: past the scale's numbers.
constexpr double CONTINUATION_REACH = 228;

constexpr double ARROW_LENGTH = 7;  // points, from the tip back along the line
constexpr double ARROW_HALF_WIDTH = 2.6;

void set_stroke(cairo_t* cairo, const Stroke& stroke) {
  cairo_set_source_rgb(cairo, stroke.ink, stroke.ink, stroke.ink);
  cairo_set_line_width(cairo, stroke.thickness);
  const bool dashed = stroke.dashes[0] > 0 || stroke.dashes[1] > 0;
  cairo_set_dash(cairo, stroke.dashes.data(), dashed ? 2 : 0, 0);
  cairo_set_line_cap(cairo,
                     dashed && stroke.dashes[0] == 0 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
}

// An arrowhead with its tip at `tip`, pointing along (dx, dy).
void draw_arrowhead(cairo_t* cairo, const Stroke& stroke, Point tip, double dx, double dy) {
  const double length = std::hypot(dx, dy);
  if (stroke.arrow == Arrow::None || length == 0) return;
  const double ux = dx / length, uy = dy / length;
  const Point back = {tip.x - ux * ARROW_LENGTH, tip.y - uy * ARROW_LENGTH};
  cairo_save(cairo);
  cairo_set_source_rgb(cairo, stroke.ink, stroke.ink, stroke.ink);
  cairo_set_dash(cairo, nullptr, 0, 0);
  cairo_move_to(cairo, back.x - uy * ARROW_HALF_WIDTH, back.y + ux * ARROW_HALF_WIDTH);
  cairo_line_to(cairo, tip.x, tip.y);
  cairo_line_to(cairo, back.x + uy * ARROW_HALF_WIDTH, back.y - ux * ARROW_HALF_WIDTH);
  if (stroke.arrow == Arrow::Filled) {
    cairo_close_path(cairo);
    cairo_fill(cairo);
  } else {
    cairo_set_line_width(cairo, stroke.thickness);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cairo);
  }
  cairo_restore(cairo);
}

// A line on the page from `from` to `to`, its arrowhead's tip `arrow_at` of the way along.
void draw_stroke(cairo_t* cairo, const Stroke& stroke, Point from, Point to, double arrow_at) {
  cairo_save(cairo);
  set_stroke(cairo, stroke);
  cairo_move_to(cairo, from.x, from.y);
  cairo_line_to(cairo, to.x, to.y);
  cairo_stroke(cairo);
  cairo_restore(cairo);
  const Point tip = {from.x + (to.x - from.x) * arrow_at, from.y + (to.y - from.y) * arrow_at};
  draw_arrowhead(cairo, stroke, tip, to.x - from.x, to.y - from.y);
}

const lesson::DrawnRay* ray_named(const lesson::AngleResult& angle, std::string_view name) {
  for (const lesson::DrawnRay& ray : angle.rays) {
    if (ray.name == name) return &ray;
  }
  return nullptr;
}

// Where along a ray of the lesson its arrowhead's tip stands: this many lesson pixels from
// where it starts, or its middle where it is shorter, so that the arrow is on the page and
// inside the scale whatever the angle.
double arrow_fraction(const lesson::DrawnRay& ray, double pixels) {
  const double length = std::hypot(ray.to_x - ray.from_x, ray.to_y - ray.from_y);
  return length > 2 * pixels ? pixels / length : 0.5;
}

// The degree marks on the scale, inside its circle: every degree, longer every 5 and 10.
void draw_scale(cairo_t* cairo, const PaperFrame& frame) {
  const Point centre = lesson_point(lesson::INCIDENCE_POINT);
  const auto radius = static_cast<double>(lesson::SCALE_RADIUS);
  cairo_save(cairo);
  cairo_set_source_rgb(cairo, BLACK, BLACK, BLACK);
  cairo_set_line_width(cairo, 0.6);
  cairo_arc(cairo, frame.x(centre.x), frame.y(centre.y), radius * PaperFrame::SCALE, 0,
            2 * std::numbers::pi);
  cairo_stroke(cairo);
  // The marks of each width in one stroke: a page of two paths is written and checked by cairo
  // far faster than one of 360.
  for (const bool tens : {false, true}) {
    for (int degree = 0; degree < 360; ++degree) {
      const bool ten = degree % 10 == 0, five = degree % 5 == 0;
      if (ten != tens) continue;
      const double inward = ten ? 11 : five ? 7 : 4;
      const double angle = degree * std::numbers::pi / 180;
      const double cx = std::cos(angle), sy = std::sin(angle);
      cairo_move_to(cairo, frame.x(centre.x + radius * cx), frame.y(centre.y + radius * sy));
      cairo_line_to(cairo, frame.x(centre.x + (radius - inward) * cx),
                    frame.y(centre.y + (radius - inward) * sy));
    }
    cairo_set_line_width(cairo, tens ? 0.6 : 0.35);
    cairo_stroke(cairo);
  }
  cairo_restore(cairo);
}

// The numbers of the scale outside its circle: the degrees from the normal, 0 where it meets
// the scale above and below the incidence point, up to 90 on either side, where the two
// halves meet at the surface.
void number_scale(const PaperFrame& frame, const PictureText& text) {
  constexpr double SIZE = 7;
  const Point centre = lesson_point(lesson::INCIDENCE_POINT);
  const double radius = static_cast<double>(lesson::SCALE_RADIUS) + 14;
  auto number_at = [&](int degrees, double side, double half) {
    const double angle = degrees * std::numbers::pi / 180;
    const std::string number = std::to_string(degrees);
    const double x = frame.x(centre.x + side * radius * std::sin(angle));
    const double y = frame.y(centre.y + half * radius * std::cos(angle));
    text.write(x - text.width(number, SIZE) / 2, y + SIZE * 0.36, number, SIZE);
  };
  for (const double half : {-1.0, 1.0}) {
    number_at(0, 1, half);
    for (int degrees = 10; degrees < 90; degrees += 10) {
      number_at(degrees, -1, half);
      number_at(degrees, 1, half);
    }
  }
  number_at(90, -1, 0);
  number_at(90, 1, 0);
}

// A name in a size up to 9 points that lets it stand between these lesson columns, at the
// one end or the other.
void name_between(const PaperFrame& frame, const PictureText& text, const std::string& name,
                  double from_x, double to_x, double baseline_y, bool to_the_right) {
  const double room = (to_x - from_x) * PaperFrame::SCALE;
  double size = 9;
  while (size > 5 && text.width(name, size) > room) size -= 0.5;
  const double across = text.width(name, size);
  const double x = to_the_right ? frame.x(to_x) - across : frame.x(from_x);
  text.write(x, frame.y(baseline_y), name, size);
}

}  // namespace

PaperFrame paper_frame(double region_left, double region_width, double top) {
  return {region_left + (region_width - PaperFrame::WIDTH) / 2, top};
}

void draw_paper_picture(cairo_t* cairo, const PaperFrame& frame, const lesson::MediaResult& media,
                        const lesson::AngleResult& angle, const PictureText& text) {
  cairo_save(cairo);
  cairo_rectangle(cairo, frame.left, frame.top, PaperFrame::WIDTH, PaperFrame::HEIGHT);
  cairo_clip(cairo);
  auto at = [&](double x, double y) { return Point{frame.x(x), frame.y(y)}; };

  // The block, outlined only: a filled one would be a page's worth of toner.
  cairo_save(cairo);
  cairo_set_source_rgb(cairo, BLACK, BLACK, BLACK);
  cairo_set_line_width(cairo, 1);
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_MITER);
  for (const machine::Point corner : {lesson::BLOCK_UPPER_LEFT, lesson::BLOCK_UPPER_RIGHT,
                                      lesson::BLOCK_LOWER_RIGHT, lesson::BLOCK_LOWER_LEFT}) {
    const Point page = at(static_cast<double>(corner.x), static_cast<double>(corner.y));
    cairo_line_to(cairo, page.x, page.y);
  }
  cairo_close_path(cairo);
  cairo_stroke(cairo);
  cairo_restore(cairo);

  draw_scale(cairo, frame);
  // The lesson's normal, from the top of its screen to below it, ends here where it passes
  // the scale, so that it leaves the scale's 0 above and below clear.
  const Point centre = lesson_point(lesson::INCIDENCE_POINT);
  const double reach = static_cast<double>(lesson::SCALE_RADIUS) + 5;
  const Point normal_top = lesson_point(lesson::NORMAL_TOP);
  const Point normal_bottom = lesson_point(lesson::NORMAL_BOTTOM);
  draw_stroke(cairo, NORMAL, at(normal_top.x, std::max(normal_top.y, centre.y - reach)),
              at(normal_bottom.x, std::min(normal_bottom.y, centre.y + reach)), 0);

  // Each ray as the lesson published it; the incident ray's arrow points into the block, the
  // way the light goes, though the lesson draws it from the incidence point outwards.
  const struct {
    const char* name;
    Stroke stroke;
    bool towards_start;
    double arrow_pixels;
  } rays[] = {{"incident", INCIDENT, true, 120},
              {"refracted", REFRACTED, false, 1000},
              {"emergent", EMERGENT, false, 45},
              {"continued", CONTINUED, false, 0}};
  for (const auto& drawn : rays) {
    const lesson::DrawnRay* ray = ray_named(angle, drawn.name);
    if (!ray) continue;
    Point from = at(ray->from_x, ray->from_y), to = at(ray->to_x, ray->to_y);
    double arrow_at = arrow_fraction(*ray, drawn.arrow_pixels);
    if (drawn.towards_start) {
      std::swap(from, to);
      arrow_at = 1 - arrow_at;
    }
    cairo_save(cairo);
    if (drawn.stroke.arrow == Arrow::None) {
      // The continuation is there to be read on the scale: it ends just past the numbers.
      cairo_arc(cairo, frame.x(centre.x), frame.y(centre.y), CONTINUATION_REACH * PaperFrame::SCALE,
                0, 2 * std::numbers::pi);
      cairo_clip(cairo);
    }
    draw_stroke(cairo, drawn.stroke, from, to, arrow_at);
    cairo_restore(cairo);
  }
  cairo_restore(cairo);

  cairo_set_source_rgb(cairo, BLACK, BLACK, BLACK);
  number_scale(frame, text);
  // The first medium above the block right of the normal, where no ray runs, and again under
  // the block left of it; the block's own name inside it, left of the normal: the refracted,
  // emergent and continued rays all run right of the normal.
  const auto surface = static_cast<double>(lesson::INCIDENCE_Y);
  const auto lower_face = static_cast<double>(lesson::LOWER_FACE_Y);
  const auto normal = static_cast<double>(lesson::INCIDENCE_X);
  name_between(frame, text, media.first.name, normal + 8, normal + 180, surface - 8, false);
  name_between(frame, text, media.second.name, normal - 190, normal - 8, (surface + lower_face) / 2,
               true);
  name_between(frame, text, media.first.name, normal - 135, normal - 8, lower_face + 22, true);
}

double draw_ray_key(cairo_t* cairo, double left, double top, double width,
                    const std::array<std::string, RAY_KEY_ENTRIES>& names,
                    const PictureText& text) {
  constexpr double SIZE = 9, LEADING = 14, SAMPLE = 26, GAP = 5, SPACE = 16;
  double x = left, row = 0;
  for (std::size_t k = 0; k < names.size(); ++k) {
    const double across = SAMPLE + GAP + text.width(names[k], SIZE);
    if (x > left && x + across > left + width) {
      x = left;
      ++row;
    }
    const double baseline = top + SIZE + row * LEADING;
    const double middle = baseline - SIZE * 0.32;
    draw_stroke(cairo, KEYED[k], {x, middle}, {x + SAMPLE, middle}, 0.75);
    cairo_set_source_rgb(cairo, BLACK, BLACK, BLACK);
    text.write(x + SAMPLE + GAP, baseline, names[k], SIZE);
    x += across + SPACE;
  }
  return (row + 1) * LEADING;
}

}  // namespace host
