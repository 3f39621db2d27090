// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "gif/gif_image.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

namespace vantrel {
namespace {

constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControl = 0xF9;
constexpr std::uint8_t kHasColourTable = 0x80;  // in the screen's and the image's packed fields
constexpr std::uint8_t kInterlaced = 0x40;      // in the image's
constexpr int kMaxCodeBits = 12;

// Thrown inside the decoder with the reason the bytes are refused; DecodeGif returns it.
struct Malformed {
  std::string reason;
};

[[noreturn]] void Refuse(std::string reason) {
  throw Malformed{std::move(reason)};
}

// The file read front to back; every read checks first that its bytes are there.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // The next `count` bytes, which belong to the part of the file named `what`.
  std::span<const std::uint8_t> Take(std::size_t count, std::string_view what) {
    if (count > bytes_.size() - at_) Refuse("the file ends inside " + std::string(what));
    const std::span<const std::uint8_t> taken = bytes_.subspan(at_, count);
    at_ += count;
    return taken;
  }
  std::uint8_t Byte(std::string_view what) { return Take(1, what)[0]; }

  // Data sub-blocks, each a length byte and that many bytes, up to the empty one that ends them;
  // their contents are appended to `data` unless it is null.
  void SubBlocks(std::string_view what, std::vector<std::uint8_t>* data) {
    while (const std::uint8_t length = Byte(what)) {
      const std::span<const std::uint8_t> block = Take(length, what);
      if (data != nullptr) data->insert(data->end(), block.begin(), block.end());
    }
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

int Little16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8;
}

// A colour table of 2 << size_bits entries, each three bytes: red, green, blue.
std::vector<std::uint32_t> ColourTable(Cursor& in, int size_bits) {
  const std::size_t size = std::size_t{2} << size_bits;
  const std::span<const std::uint8_t> rgb = in.Take(3 * size, "a colour table");
  std::vector<std::uint32_t> table(size);
  for (std::size_t i = 0; i < size; ++i) {
    table[i] = 0xFF000000U | std::uint32_t{rgb[3 * i]} << 16 | std::uint32_t{rgb[3 * i + 1]} << 8 |
               rgb[3 * i + 2];
  }
  return table;
}

// A graphic control extension, after its label: one block of four bytes (flags, delay, transparent
// index), then the end of its sub-blocks.
std::optional<int> TransparentIndex(Cursor& in) {
  constexpr std::string_view kWhat = "a graphic control extension";
  constexpr std::uint8_t kBlockSize = 4;
  constexpr std::uint8_t kHasTransparent = 0x01;
  if (in.Byte(kWhat) != kBlockSize) Refuse("a graphic control extension is not four bytes long");
  const std::span<const std::uint8_t> block = in.Take(kBlockSize, kWhat);
  in.SubBlocks(kWhat, nullptr);
  if ((block[0] & kHasTransparent) == 0) return std::nullopt;
  return block[3];
}

// GIF's LZW: codes of 3 to 12 bits packed least significant bit first, where each code but the
// clear and end codes stands for a string of indices. Every such string is already in the output
// (a literal's is the literal itself), so the code table keeps where each was written and how
// long it is, and emitting a code is one copy from the pixels before it.
void DecodeLzw(std::span<const std::uint8_t> data, int min_code_size, std::size_t colours,
               std::span<std::uint8_t> pixels) {
  struct String {
    std::size_t start = 0;
    std::size_t length = 0;
  };
  const int clear = 1 << min_code_size;
  const int end = clear + 1;
  std::vector<String> table(std::size_t{1} << kMaxCodeBits);
  int width = min_code_size + 1;
  int next = end + 1;  // the code the table gives the next string it learns
  String previous;     // the string of the code before, empty at the start and after a clear
  std::size_t written = 0;
  std::uint32_t bits = 0;  // bits read and not yet used, the next one lowest
  int bit_count = 0;
  std::size_t at = 0;
  while (true) {
    while (bit_count < width && at < data.size()) {
      bits |= std::uint32_t{data[at++]} << bit_count;
      bit_count += 8;
    }
    if (bit_count < width) break;  // the data ended without an end code
    const int code = static_cast<int>(bits & ((1U << width) - 1));
    bits >>= width;
    bit_count -= width;

    if (code == clear) {
      width = min_code_size + 1;
      next = end + 1;
      previous = {};
      continue;
    }
    if (code == end) break;
    String string;
    if (code < clear) {
      if (static_cast<std::size_t>(code) >= colours) Refuse("a pixel is outside the colour table");
      string = {written, 1};
    } else if (code < next) {
      string = table[static_cast<std::size_t>(code)];
    } else if (code == next && previous.length > 0) {
      string = {previous.start, previous.length + 1};  // the string before and its first index
    } else {
      Refuse("the image data uses a code before it is defined");
    }
    if (string.length > pixels.size() - written) Refuse("the image data holds too many pixels");

    if (code < clear) {
      pixels[written] = static_cast<std::uint8_t>(code);
    } else if (code < next) {
      std::memcpy(&pixels[written], &pixels[string.start], string.length);
    } else {
      std::memcpy(&pixels[written], &pixels[previous.start], previous.length);
      pixels[written + previous.length] = pixels[previous.start];
    }
    // The table learns the string before followed by this one's first index: as the two lie side
    // by side in the output, that is the string before one index longer.
    if (previous.length > 0 && next < (1 << kMaxCodeBits)) {
      table[static_cast<std::size_t>(next++)] = {previous.start, previous.length + 1};
      if (next == 1 << width && width < kMaxCodeBits) ++width;
    }
    previous = {written, string.length};
    written += string.length;
  }
  if (written < pixels.size()) Refuse("the image data ends before the last pixel");
}

// An interlaced image's rows arrive in four passes: every eighth row from row 0, every eighth
// from row 4, every fourth from row 2 and every second from row 1.
std::vector<std::uint8_t> Deinterlace(std::span<const std::uint8_t> passes, int width, int height) {
  constexpr std::array<std::pair<int, int>, 4> kPasses{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
  std::vector<std::uint8_t> rows(passes.size());
  const auto row_bytes = static_cast<std::size_t>(width);
  std::size_t from = 0;
  for (const auto& [first, step] : kPasses) {
    for (int y = first; y < height; y += step, from += row_bytes) {
      std::copy_n(&passes[from], row_bytes, &rows[static_cast<std::size_t>(y) * row_bytes]);
    }
  }
  return rows;
}

// An image, after its separator: the descriptor, its colour table if it has one, and its data.
GifImage ReadImage(Cursor& in, int screen_width, int screen_height,
                   const std::vector<std::uint32_t>& global_table, std::optional<int> transparent) {
  const std::span<const std::uint8_t> descriptor = in.Take(9, "an image descriptor");
  const int width = Little16(descriptor, 4);
  const int height = Little16(descriptor, 6);
  const std::uint8_t packed = descriptor[8];
  if (width == 0 || height == 0) Refuse("the image has no pixels");
  if (Little16(descriptor, 0) != 0 || Little16(descriptor, 2) != 0 || width != screen_width ||
      height != screen_height) {
    Refuse("the image does not cover the logical screen");
  }
  if (std::int64_t{width} * height > kMaxGifPixels) Refuse("the image is too large");

  GifImage image{width, height, {}, transparent, {}};
  image.palette = (packed & kHasColourTable) != 0 ? ColourTable(in, packed & 0x07) : global_table;
  if (image.palette.empty()) Refuse("the image has no colour table");
  const int min_code_size = in.Byte("the image data");
  if (min_code_size < 2 || min_code_size > 8) Refuse("the image data's code size is not 2 to 8");
  std::vector<std::uint8_t> data;
  in.SubBlocks("the image data", &data);
  image.indices.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  DecodeLzw(data, min_code_size, image.palette.size(), image.indices);
  if ((packed & kInterlaced) != 0) image.indices = Deinterlace(image.indices, width, height);
  return image;
}

bool IsSignature(std::span<const std::uint8_t> bytes, std::string_view signature) {
  return std::ranges::equal(
      bytes, signature, [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
}

GifImage ReadGif(std::span<const std::uint8_t> bytes) {
  Cursor in(bytes);
  const std::span<const std::uint8_t> signature = in.Take(6, "the header");
  if (!IsSignature(signature, "GIF87a") && !IsSignature(signature, "GIF89a")) {
    Refuse("the bytes do not begin with GIF87a or GIF89a");
  }
  const std::span<const std::uint8_t> screen = in.Take(7, "the logical screen descriptor");
  const std::uint8_t packed = screen[4];
  const std::vector<std::uint32_t> global_table = (packed & kHasColourTable) != 0
                                                      ? ColourTable(in, packed & 0x07)
                                                      : std::vector<std::uint32_t>{};

  std::optional<int> transparent;
  std::optional<GifImage> image;
  while (true) {
    switch (in.Byte("the blocks after the header")) {
      case kExtension:
        if (in.Byte("an extension") == kGraphicControl) {
          transparent = TransparentIndex(in);
        } else {
          in.SubBlocks("an extension", nullptr);
        }
        break;
      case kImage:
        if (image) Refuse("the file holds more than one image");
        image = ReadImage(in, Little16(screen, 0), Little16(screen, 2), global_table, transparent);
        break;
      case kTrailer:
        if (!image) Refuse("the file holds no image");
        return *std::move(image);
      default:
        Refuse("a block of unknown kind");
    }
  }
}

}  // namespace

GifDecoding DecodeGif(std::span<const std::uint8_t> bytes) {
  try {
    return {ReadGif(bytes), {}};
  } catch (const Malformed& malformed) {
    return {{}, malformed.reason};
  }
}

}  // namespace vantrel
