#include "support/png_reading.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace test_support {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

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

}  // namespace test_support
