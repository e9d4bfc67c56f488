#include "host/worksheet/critical_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "lesson/critical_scene_constants.h"

namespace host {

namespace {

namespace critical = lesson::critical;

const auto CENTRE_X = static_cast<double>(critical::CENTRE_X);
const auto CENTRE_Y = static_cast<double>(critical::CENTRE_Y);
const auto SCALE_RADIUS = static_cast<double>(critical::SCALE_RADIUS);
const auto BLOCK_RADIUS = static_cast<double>(critical::BLOCK_RADIUS);

constexpr Stroke INCIDENT = MAIN_RAY;
constexpr Stroke REFRACTED = MAIN_RAY;
constexpr Stroke PARTLY_REFLECTED = WEAK_RAY;
constexpr Stroke TOTALLY_REFLECTED = MAIN_RAY;

// Where each ray's arrowhead has its tip, in lesson pixels from where the ray starts: the
// incident ray's inside the block (it starts on the scale, 30 pixels outside the curved face),
// the others' well clear of the centre, where the rays meet.
constexpr double INCIDENT_ARROW = 100;
constexpr double LEAVING_ARROW = 110;

// Room left between a name and a line beside it, in lesson pixels.
constexpr double CLEARANCE = 6;
// A name's height in lesson pixels above its baseline, in the largest size a name takes.
constexpr double NAME_HEIGHT = 10;

double arrow_fraction(const lesson::DrawnRay& ray, double pixels) {
  const double length = std::hypot(ray.to_x - ray.from_x, ray.to_y - ray.from_y);
  return length > pixels ? pixels / length : 0.5;
}

// The block's name inside it, left of the normal, where the incident ray, which crosses that
// quarter at the angle of incidence, leaves the more room: just under the face beyond the ray
// (room for a small angle), or deeper between the ray and the normal (for a large one).
void name_block(const PagePlace& place, const PictureText& text, const std::string& name,
                double incidence_deg) {
  const double tangent = std::tan(incidence_deg * std::numbers::pi / 180);
  // Under the face: from the curved face to the ray, at the band's lowest, where the ray is
  // farthest from the normal.
  constexpr double NEAR_BASELINE = 16;
  const double face_near = std::sqrt(BLOCK_RADIUS * BLOCK_RADIUS - NEAR_BASELINE * NEAR_BASELINE);
  const double ray_near = incidence_deg >= 90 ? 0 : NEAR_BASELINE * tangent;
  const double near_room = face_near - ray_near - 2 * CLEARANCE;
  // Deeper: from the ray (or the curved face, where the ray has crossed it above the band) to
  // the normal, at the band's top, where the ray is nearest the normal.
  constexpr double DEEP_BASELINE = 77;
  const double deep_top = DEEP_BASELINE - NAME_HEIGHT;
  const double face_deep = std::sqrt(BLOCK_RADIUS * BLOCK_RADIUS - DEEP_BASELINE * DEEP_BASELINE);
  const double ray_deep = incidence_deg >= 90 ? face_deep : std::min(face_deep, deep_top * tangent);
  const double deep_room = ray_deep - 2 * CLEARANCE;
  if (near_room >= deep_room) {
    name_between(place, text, name, CENTRE_X - face_near + CLEARANCE,
                 CENTRE_X - ray_near - CLEARANCE, CENTRE_Y + NEAR_BASELINE, false);
  } else {
    name_between(place, text, name, CENTRE_X - ray_deep + CLEARANCE, CENTRE_X - CLEARANCE,
                 CENTRE_Y + DEEP_BASELINE, true);
  }
}

}  // namespace

PagePlace CriticalFrame::place() const {
  return {left + WIDTH / 2, top + HEIGHT / 2, SCALE, CENTRE_X, CENTRE_Y};
}

CriticalFrame critical_frame(double region_left, double region_width, double top) {
  return {region_left + (region_width - CriticalFrame::WIDTH) / 2, top};
}

void draw_critical_picture(cairo_t* cairo, const CriticalFrame& frame,
                           const lesson::MediaResult& media, const lesson::AngleResult& angle,
                           const PictureText& text) {
  const PagePlace place = frame.place();
  auto at = [&](double x, double y) { return Point{place.x(x), place.y(y)}; };
  cairo_save(cairo);
  cairo_rectangle(cairo, frame.left, frame.top, CriticalFrame::WIDTH, CriticalFrame::HEIGHT);
  cairo_clip(cairo);

  // The block, outlined only: its flat face, then its curved face round below.
  cairo_save(cairo);
  cairo_set_source_rgb(cairo, BLACK, BLACK, BLACK);
  cairo_set_line_width(cairo, 1);
  const Point centre = at(CENTRE_X, CENTRE_Y);
  cairo_arc(cairo, centre.x, centre.y, BLOCK_RADIUS * CriticalFrame::SCALE, 0, std::numbers::pi);
  cairo_close_path(cairo);
  cairo_stroke(cairo);
  cairo_restore(cairo);

  draw_scale_marks(cairo, place, {CENTRE_X, CENTRE_Y}, SCALE_RADIUS);
  // The normal passes the scale a little, leaving its 0 above and below clear.
  const double reach = SCALE_RADIUS + 5;
  draw_stroke(cairo, NORMAL_LINE, at(CENTRE_X, CENTRE_Y - reach), at(CENTRE_X, CENTRE_Y + reach),
              0);

  // The rays in the lesson's order: the reflected ray first, so that at normal incidence,
  // where it runs back along the incident ray, the incident ray is on top.
  auto ray = [&](const lesson::DrawnRay& drawn, const Stroke& stroke, double arrow_pixels) {
    draw_stroke(cairo, stroke, at(drawn.from_x, drawn.from_y), at(drawn.to_x, drawn.to_y),
                arrow_fraction(drawn, arrow_pixels));
  };
  if (angle.critical) {
    const lesson::CriticalAngleResult& rays = *angle.critical;
    if (rays.reflected) {
      ray(*rays.reflected, rays.totally_reflected ? TOTALLY_REFLECTED : PARTLY_REFLECTED,
          LEAVING_ARROW);
    }
    ray(rays.incident, INCIDENT, INCIDENT_ARROW);
    if (rays.refracted) ray(*rays.refracted, REFRACTED, LEAVING_ARROW);
  }
  cairo_restore(cairo);

  cairo_set_source_rgb(cairo, BLACK, BLACK, BLACK);
  number_scale(place, text, {CENTRE_X, CENTRE_Y}, SCALE_RADIUS);
  // The second medium above the face left of the normal, where no ray runs; clear of the
  // scale's marks at the face's ends.
  name_between(place, text, media.second.name, CENTRE_X - 150, CENTRE_X - CLEARANCE, CENTRE_Y - 8,
               true);
  name_block(place, text, media.first.name, static_cast<double>(angle.incidence_deg));
}

std::vector<KeyEntry> critical_key_entries(const lesson::AngleResult& angle,
                                           const CriticalRayNames& names) {
  std::vector<KeyEntry> entries = {{INCIDENT, names.incident}};
  if (angle.critical) {
    if (angle.critical->refracted) entries.push_back({REFRACTED, names.refracted});
    if (angle.critical->reflected) {
      entries.push_back(angle.critical->totally_reflected
                            ? KeyEntry{TOTALLY_REFLECTED, names.totally_reflected}
                            : KeyEntry{PARTLY_REFLECTED, names.partly_reflected});
    }
  }
  entries.push_back({NORMAL_LINE, names.normal});
  return entries;
}

}  // namespace host
