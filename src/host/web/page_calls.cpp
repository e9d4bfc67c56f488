#include "host/web/page_calls.h"

#include <emscripten.h>

// Each call goes to the object the page hands the program as Module.lesson (web/bridge.js).
EM_JS(void, web_language, (char* name, int size),
      { stringToUTF8(Module.lesson.language(), name, size); });
EM_JS(int, web_lesson_texts_size, (), { return lengthBytesUTF8(Module.lesson.lessonTexts()); });
EM_JS(void, web_lesson_texts, (char* texts, int size),
      { stringToUTF8(Module.lesson.lessonTexts(), texts, size); });
EM_JS(void, web_screen, (int width, int height, int rows),
      { Module.lesson.screen(width, height, rows); });
EM_JS(void, web_install_code_page, (const char32_t* unicode),
      { Module.lesson.installCodePage(HEAPU32.subarray(unicode >> 2, (unicode >> 2) + 256)); });
EM_JS(void, web_install_key, (const char* name, int length, int key),
      { Module.lesson.installKey(UTF8ToString(name, length), key); });
EM_JS(void, web_set_key_capacity, (int capacity), { Module.lesson.setKeyCapacity(capacity); });
EM_JS(void, web_results_header, (const char* header, int length),
      { Module.lesson.resultsHeader(UTF8ToString(header, length)); });
EM_JS(void, web_present, (const std::uint8_t* rgba, int size),
      { Module.lesson.present(HEAPU8.subarray(rgba, rgba + size)); });
EM_JS(void, web_show_text, (const char* rows, int length),
      { Module.lesson.showText(UTF8ToString(rows, length)); });
EM_JS(void, web_mark_cursor, (int row, int column), { Module.lesson.markCursor(row, column); });
EM_JS(void, web_blank, (), { Module.lesson.blank(); });
EM_JS(int, web_take_key, (), { return Module.lesson.takeKey(); });
EM_ASYNC_JS(void, web_wait_for_key, (), { await Module.lesson.keyArrived(); });
EM_JS(void, web_write_text, (const char* text, int length, bool own_line),
      { Module.lesson.report(UTF8ToString(text, length), own_line); });
EM_JS(void, web_answer_refused, (int question), { Module.lesson.answerRefused(question); });
EM_JS(void, web_selection_restarted, (), { Module.lesson.selectionRestarted(); });
EM_JS(void, web_angle_published,
      (const char* texts, int length, double index_ratio, double sin_incidence,
       double sin_refraction),
      {
        const[first, second, incidence, refraction, sinI, sinR, csv, critical, reflected] =
            UTF8ToString(texts, length).split('\t');
        Module.lesson.anglePublished({
          first : first,
          second : second,
          texts : {incidence : incidence, refraction : refraction, sinI : sinI, sinR : sinR},
          csv : csv,
          critical : critical,
          reflected : reflected == '1',
          indexRatio : index_ratio,
          sinIncidence : sin_incidence,
          sinRefraction : sin_refraction
        });
      });
EM_JS(void, web_finish, (int status), { Module.lesson.finish(status); });

namespace host::page {

namespace {

int length_of(std::string_view text) {
  return static_cast<int>(text.size());
}

}  // namespace

std::string language() {
  char asked[16] = {};
  web_language(asked, sizeof asked);
  return asked;
}

std::string lesson_texts() {
  std::string texts(static_cast<std::size_t>(web_lesson_texts_size()) + 1, '\0');
  web_lesson_texts(texts.data(), static_cast<int>(texts.size()));
  texts.pop_back();
  return texts;
}

void screen(int width, int height, int rows) {
  web_screen(width, height, rows);
}

void install_code_page(const char32_t* unicode) {
  web_install_code_page(unicode);
}

void install_key(std::string_view name, int number) {
  web_install_key(name.data(), length_of(name), number);
}

void set_key_capacity(int capacity) {
  web_set_key_capacity(capacity);
}

void results_header(std::string_view header) {
  web_results_header(header.data(), length_of(header));
}

void present(std::span<const std::uint8_t> rgba) {
  web_present(rgba.data(), static_cast<int>(rgba.size()));
}

void show_text(std::string_view rows) {
  web_show_text(rows.data(), length_of(rows));
}

void mark_cursor(int row, int column) {
  web_mark_cursor(row, column);
}

void blank() {
  web_blank();
}

int take_key() {
  return web_take_key();
}

void wait_for_key() {
  web_wait_for_key();
}

void write_text(std::string_view text, bool own_line) {
  web_write_text(text.data(), length_of(text), own_line);
}

void answer_refused(int question) {
  web_answer_refused(question);
}

void selection_restarted() {
  web_selection_restarted();
}

void angle_published(std::string_view texts, double index_ratio, double sin_incidence,
                     double sin_refraction) {
  web_angle_published(texts.data(), length_of(texts), index_ratio, sin_incidence, sin_refraction);
}

void finish(int status) {
  web_finish(status);
}

}  // namespace host::page
