#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lesson/language.h"
#include "lesson/results.h"
#include "machine/frame.h"

namespace host {

// What one trial of a worksheet shows and what its answers are: the lesson's picture after the
// trial's rays, the media it chose and the angle it drew.
struct WorksheetTrial {
  machine::Frame picture;
  lesson::MediaResult media;
  lesson::AngleResult angle;
};

enum class Paper { A4, Letter };

// The picture on a trial's page: drawn for paper, with a key to its rays and the steps of the
// measurement beside it, or the lesson's screen as it stands.
enum class Picture { Paper, Screen };

// Where a trial's page puts the lesson's picture, in points from the page's top left corner:
// each lesson pixel a square of PIXEL_SIZE points (a whole number of device pixels at 96 dots
// per inch and its multiples), 640 of them 16.9 cm wide.
struct PictureArea {
  double left, top;
};
inline constexpr double PIXEL_SIZE = 0.75;
PictureArea picture_area(Paper paper);

// Where the answer key goes: after the trials' pages, from a sheet of its own, or into a
// document apart.
enum class KeyPlace { AfterTrials, Apart };

struct WorksheetDocuments {
  std::string students;  // the trials' pages, and the key where it follows them
  std::string key;       // the key apart; empty where it follows the trials
};

// The worksheet as PDF documents: a page per trial (the title, the media, the angle of
// incidence, the picture, under the paper picture its key to the rays, a prediction and how
// to measure, and blanks to fill in), and the answer key for the teacher (a table
// of each trial's answers, the marking tolerance of a measured angle in degrees, and the
// lesson's index of each medium used). Words in the language of the lesson's run, in DejaVu
// Sans. With a link (none where empty), every page prints it at its foot as text and as a QR
// code. Throws std::runtime_error with the reason when the font is missing or cairo fails.
WorksheetDocuments worksheet_pdfs(const std::vector<WorksheetTrial>& trials,
                                  const lesson::Language& language, Paper paper, double tolerance,
                                  KeyPlace key_place, const std::string& link = "",
                                  Picture picture = Picture::Paper);

// One version of a worksheet: its label ("A", "B" …) and its trials.
struct WorksheetVersion {
  std::string label;
  std::vector<WorksheetTrial> trials;
};

// The same for a worksheet of versions, each with its trials' pages and, after them, a class
// summary page for each pair of media with two trials or more. With more than one version,
// every page is labelled with its version, each version starts a sheet of its own and is
// numbered on its own; the key, numbered on its own as well, holds every version's answers in
// order and says which seed drew their angles.
WorksheetDocuments worksheet_pdfs(const std::vector<WorksheetVersion>& versions,
                                  const lesson::Language& language, Paper paper, double tolerance,
                                  KeyPlace key_place, const std::string& link,
                                  std::optional<std::uint64_t> seed,
                                  Picture picture = Picture::Paper);

}  // namespace host
