#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "host/worksheet/paper_ink.h"
#include "host/worksheet/paper_picture.h"
#include "lesson/results.h"

namespace host {

// A trial of the critical-angle lesson drawn for paper by cairo, in vectors, from the lesson's
// own geometry and the rays it published, with the refraction lesson's pens: the semicircular
// block outlined, flat face up; the scale round the centre of its flat face, numbered in
// degrees from the normal in both halves, so that i is read below the face and r above it;
// the normal dashed; the incident ray inside the block and the refracted ray in the second
// medium, each solid and heavy with a filled arrowhead; the partly reflected ray thin in dark
// grey with an open one, or, beyond the critical angle, the totally reflected ray heavy as the
// light's own path. The second medium is named above the face, the block inside it, where the
// incident ray leaves room. The critical angle and the words for total internal reflection,
// which the lesson's screen prints, are left out: the sheet asks for them.

// Where the picture stands on the page: as wide as the refraction lesson's, its scale's centre
// in its middle.
struct CriticalFrame {
  static constexpr double SCALE = 0.68;  // points per lesson pixel: the scale 4.1 cm in radius
  static constexpr double WIDTH = PaperFrame::WIDTH;
  static constexpr double HEIGHT = 258;  // the scale and its numbers, a little to spare
  double left, top;

  PagePlace place() const;
};

// The frame centred across a region of the page this wide, its top at `top`.
CriticalFrame critical_frame(double region_left, double region_width, double top);

void draw_critical_picture(cairo_t* cairo, const CriticalFrame& frame,
                           const lesson::MediaResult& media, const lesson::AngleResult& angle,
                           const PictureText& text);

// The names of the lines the picture may draw, for its key.
struct CriticalRayNames {
  std::string incident, refracted, partly_reflected, totally_reflected, normal;
};

// The key to the lines of this trial's picture, in the order they are drawn: the incident
// ray, the refracted ray where light leaves the block, the reflected ray (partly or totally)
// where the media differ, and the normal.
std::vector<KeyEntry> critical_key_entries(const lesson::AngleResult& angle,
                                           const CriticalRayNames& names);

}  // namespace host
