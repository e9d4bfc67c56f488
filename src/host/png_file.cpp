#include "host/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace host {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::optional<std::string> write_png(const std::string& path, const machine::Frame& frame,
                                     Overwrite overwrite, int scale) {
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
  const auto size = static_cast<std::size_t>(scale);
  png_set_IHDR(png, info, machine::SCREEN_WIDTH * static_cast<png_uint_32>(scale),
               machine::SCREEN_HEIGHT * static_cast<png_uint_32>(scale), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (std::size_t i = 0; i < frame.palette.size(); ++i) {
    colours[i] = {frame.palette[i].red, frame.palette[i].green, frame.palette[i].blue};
  }
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  std::vector<png_byte> row(machine::SCREEN_WIDTH * size);
  for (std::size_t y = 0; y < machine::SCREEN_HEIGHT; ++y) {
    const std::uint8_t* source = frame.colours.data() + y * machine::SCREEN_WIDTH;
    for (std::size_t x = 0; x < row.size(); ++x) row[x] = source[x / size];
    for (std::size_t copy = 0; copy < size; ++copy) png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file.get()) != 0) return "cannot write " + path + ": " + std::strerror(errno);
  return std::nullopt;
}

std::optional<IndexedImage> read_indexed_png(const std::string& path) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return std::nullopt;
  }
  IndexedImage image;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8 || image.width > 8192 || image.height > 8192) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  for (int i = 0; i < count && i < 16; ++i) {
    image.palette[static_cast<std::size_t>(i)] = {colours[i].red, colours[i].green,
                                                  colours[i].blue};
  }
  const auto width = static_cast<std::size_t>(image.width);
  image.indices.resize(width * static_cast<std::size_t>(image.height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
    png_read_row(png, image.indices.data() + y * width, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

std::optional<machine::Frame> read_png(const std::string& path) {
  auto image = read_indexed_png(path);
  if (!image || image->width != machine::SCREEN_WIDTH || image->height != machine::SCREEN_HEIGHT) {
    return std::nullopt;
  }
  machine::Frame frame;
  frame.colours = std::move(image->indices);
  frame.palette = image->palette;
  return frame;
}

}  // namespace host
