#include "host/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace host {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::optional<std::string> write_png(const std::string& path, const machine::Frame& frame,
                                     Overwrite overwrite) {
  // "x" opens only a file that does not exist yet, so a screenshot never replaces another.
  File file(std::fopen(path.c_str(), overwrite == Overwrite::Never ? "wbx" : "wb"));
  if (!file) {
    const int reason = errno;
    std::string message = "cannot write " + path + ": " + std::strerror(reason);
    errno = reason;  // callers tell an existing file from other failures
    return message;
  }

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return "cannot write " + path + ": out of memory";
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "cannot write " + path + ": the PNG library failed";
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, machine::SCREEN_WIDTH, machine::SCREEN_HEIGHT, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (std::size_t i = 0; i < frame.palette.size(); ++i) {
    colours[i] = {frame.palette[i].red, frame.palette[i].green, frame.palette[i].blue};
  }
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  for (int y = 0; y < machine::SCREEN_HEIGHT; ++y) {
    auto row = const_cast<png_bytep>(frame.colours.data() +
                                     static_cast<std::size_t>(y) * machine::SCREEN_WIDTH);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file.get()) != 0) return "cannot write " + path + ": " + std::strerror(errno);
  return std::nullopt;
}

std::optional<machine::Frame> read_png(const std::string& path) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return std::nullopt;
  }
  machine::Frame frame;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  if (png_get_image_width(png, info) != machine::SCREEN_WIDTH ||
      png_get_image_height(png, info) != machine::SCREEN_HEIGHT ||
      png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  for (int i = 0; i < count && i < 16; ++i) {
    frame.palette[static_cast<std::size_t>(i)] = {colours[i].red, colours[i].green,
                                                  colours[i].blue};
  }
  frame.colours.resize(static_cast<std::size_t>(machine::SCREEN_WIDTH) * machine::SCREEN_HEIGHT);
  for (int y = 0; y < machine::SCREEN_HEIGHT; ++y) {
    png_read_row(png, frame.colours.data() + static_cast<std::size_t>(y) * machine::SCREEN_WIDTH,
                 nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return frame;
}

}  // namespace host
