#pragma once

// Every call the program makes into the page, in one place; web/bridge.js answers each, and its
// opening comment lists the same calls with what the page does with them. Texts cross as UTF-8,
// pictures as RGBA bytes.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace host::page {

// The language the page asks for (its address's ?lang=, else the one chosen last), by code.
std::string language();
// That language's lesson texts and code page where the program does not carry them (its
// words/CODE.json's "lesson", a line for each of the texts, then the code page's lines,
// tools/make_languages.py), else empty.
std::string lesson_texts();
// The picture's size in pixels and the text grid's rows, told once at start.
void screen(int width, int height, int rows);
// The characters of the code page's codes 0-255, for the keys the page types.
void install_code_page(const char32_t* unicode);
// A key of the key table: its name in key scripts and the number it crosses as.
void install_key(std::string_view name, int number);
// How many keys the keyboard buffer holds; the key table is complete.
void set_key_capacity(int capacity);
// The header line of the results' CSV, as --csv writes it.
void results_header(std::string_view header);
// A frame: its pixels, then (when it changed) the text grid's rows, each ending in a newline,
// then the cell where a prompt waits (row 0 when none waits).
void present(std::span<const std::uint8_t> rgba);
void show_text(std::string_view rows);
void mark_cursor(int row, int column);
// The graphics mode is left: the picture is blank.
void blank();
// The next typed key's number, or -1 when none waits.
int take_key();
// Sleeps until a key is typed, yielding to the browser.
void wait_for_key();
// Text for the start mode or the error report; a diagnostic starts on a line of its own.
void write_text(std::string_view text, bool own_line);
// The lesson asks again: for a medium's number (questions 0 and 1) or for the angle (2).
void answer_refused(int question);
// The selection starts over: the second medium was less dense than the first.
void selection_restarted();
// The rays of an angle are drawn: the two media's names, the angles and the sines written as
// the language writes them and the CSV row, separated by tabs (in the critical-angle lesson
// then the critical angle and "1" where the light was totally reflected, which leaves the
// angle of refraction and its sine empty), and the index ratio and the sines as numbers.
void angle_published(std::string_view texts, double index_ratio, double sin_incidence,
                     double sin_refraction);
// The lesson has ended, with its exit status.
void finish(int status);

}  // namespace host::page
