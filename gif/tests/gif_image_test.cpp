// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// The program's GIF decoder against giflib, the reference decoder: pictures that giflib's encoder
// writes must decode to the pixels they were written from, as giflib's decoder reads them too;
// malformed files are refused for the right reason; and under the sanitizers every truncation and
// hundreds of seeded corruptions of the committed pictures are refused or read without a single
// access outside the bytes.

#include "gif/gif_image.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace vantrel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Where pixel (x, y) of an image `width` wide lies in its row-by-row pixels; at (0, height), their
// count.
std::size_t At(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x);
}

// ---- Pictures to write, and giflib to write and read them ----

enum class Pattern { Noise, Flat, Stripes, Gradient };

struct Picture {
  int width = 1;
  int height = 1;
  int bits = 8;  // the colour table has 1 << bits entries
  std::vector<std::uint8_t> pixels;
  std::optional<int> transparent;
  bool interlaced = false;
  bool local_table = false;  // the image's own colour table instead of the global one
  bool comment = false;      // a comment extension before the image
};

std::vector<std::uint8_t> Pixels(Pattern pattern, int width, int height, int bits, unsigned seed) {
  const int colours = 1 << bits;
  std::mt19937 random(seed);
  std::vector<std::uint8_t> pixels(At(0, height, width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int index = 0;
      switch (pattern) {
        case Pattern::Noise:
          index = static_cast<int>(random() % static_cast<unsigned>(colours));
          break;
        case Pattern::Flat:
          index = colours - 1;
          break;
        case Pattern::Stripes:
          index = (x / 3 + y) % colours;
          break;
        case Pattern::Gradient:
          index = (x * colours / width + y) % colours;
          break;
      }
      pixels[At(x, y, width)] = static_cast<std::uint8_t>(index);
    }
  }
  return pixels;
}

Picture MakePicture(Pattern pattern, int width, int height, int bits, unsigned seed) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.bits = bits;
  picture.pixels = Pixels(pattern, width, height, bits, seed);
  return picture;
}

// A colour table whose every entry differs, so that a wrong table shows.
std::vector<GifColorType> Colours(int bits) {
  std::vector<GifColorType> colours(std::size_t{1} << bits);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i),
                  static_cast<GifByteType>(i * 7)};
  }
  return colours;
}

int Append(GifFileType* gif, const GifByteType* data, int length) {
  auto* bytes = static_cast<Bytes*>(gif->UserData);
  bytes->insert(bytes->end(), data, data + length);
  return length;
}

// The picture as giflib's encoder writes it. Interlaced rows go in the four passes' order.
Bytes Encode(const Picture& picture) {
  Bytes bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, Append, &error);
  EXPECT_NE(gif, nullptr) << GifErrorString(error);
  if (gif == nullptr) return {};
  std::vector<GifColorType> colours = Colours(picture.bits);
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, picture.width, picture.height, picture.bits, 0,
                              picture.local_table ? nullptr : map) == GIF_OK;
  if (picture.comment) {
    const char text[] = "drawn for the tests";
    ok = ok && EGifPutExtension(gif, COMMENT_EXT_FUNC_CODE, sizeof text - 1, text) == GIF_OK;
  }
  if (picture.transparent) {
    GraphicsControlBlock control{};
    control.TransparentColor = *picture.transparent;
    GifByteType extension[4];
    const auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, length, extension) == GIF_OK;
  }
  ok = ok && EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, picture.interlaced,
                              picture.local_table ? map : nullptr) == GIF_OK;
  std::vector<int> rows;
  if (picture.interlaced) {
    for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
      for (int y = first; y < picture.height; y += step)
        rows.push_back(y);
    }
  } else {
    for (int y = 0; y < picture.height; ++y)
      rows.push_back(y);
  }
  std::vector<GifPixelType> row(static_cast<std::size_t>(picture.width));
  for (const int y : rows) {
    std::copy_n(&picture.pixels[At(0, y, picture.width)], picture.width, row.begin());
    ok = ok && EGifPutLine(gif, row.data(), picture.width) == GIF_OK;
  }
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  GifFreeMapObject(map);
  EXPECT_TRUE(ok) << GifErrorString(error);
  return bytes;
}

struct Reading {
  const Bytes* bytes = nullptr;
  std::size_t at = 0;
};

int Read(GifFileType* gif, GifByteType* data, int length) {
  auto* reading = static_cast<Reading*>(gif->UserData);
  const std::size_t count =
      std::min(static_cast<std::size_t>(length), reading->bytes->size() - reading->at);
  std::memcpy(data, reading->bytes->data() + reading->at, count);
  reading->at += count;
  return static_cast<int>(count);
}

// The first image as giflib's decoder reads it, in the decoder's own terms; an empty image when
// giflib refuses the bytes.
GifImage GiflibDecode(const Bytes& bytes) {
  Reading reading{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reading, Read, &error);
  if (gif == nullptr) return {};
  GifImage image;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
    const SavedImage& saved = gif->SavedImages[0];
    image.width = saved.ImageDesc.Width;
    image.height = saved.ImageDesc.Height;
    const ColorMapObject* map =
        saved.ImageDesc.ColorMap != nullptr ? saved.ImageDesc.ColorMap : gif->SColorMap;
    for (int i = 0; map != nullptr && i < map->ColorCount; ++i) {
      const GifColorType c = map->Colors[i];
      image.palette.push_back(0xFF000000U | std::uint32_t{c.Red} << 16 |
                              std::uint32_t{c.Green} << 8 | c.Blue);
    }
    GraphicsControlBlock control{};
    if (DGifSavedExtensionToGCB(gif, 0, &control) == GIF_OK && control.TransparentColor >= 0) {
      image.transparent = control.TransparentColor;
    }
    image.indices.assign(saved.RasterBits, saved.RasterBits + At(0, image.height, image.width));
  }
  DGifCloseFile(gif, &error);
  return image;
}

std::uint32_t Opaque(const GifColorType& c) {
  return 0xFF000000U | std::uint32_t{c.Red} << 16 | std::uint32_t{c.Green} << 8 | c.Blue;
}

// The decoded image is the picture written: its size, its table, its transparent index and
// every pixel; and giflib reads the same.
void ExpectDecodesAsWritten(const Picture& picture, const Bytes& bytes) {
  const GifDecoding decoded = DecodeGif(bytes);
  ASSERT_EQ(decoded.error, "");
  const GifImage& image = decoded.image;
  EXPECT_EQ(image.width, picture.width);
  EXPECT_EQ(image.height, picture.height);
  std::vector<std::uint32_t> palette;
  for (const GifColorType& c : Colours(picture.bits))
    palette.push_back(Opaque(c));
  EXPECT_EQ(image.palette, palette);
  EXPECT_EQ(image.transparent, picture.transparent);
  EXPECT_TRUE(image.indices == picture.pixels) << "the pixels differ from those written";

  const GifImage reference = GiflibDecode(bytes);
  EXPECT_EQ(reference.palette, image.palette);
  EXPECT_EQ(reference.transparent, image.transparent);
  EXPECT_TRUE(reference.indices == image.indices) << "the pixels differ from giflib's";
}

std::string Describe(const Picture& p, const char* pattern) {
  return std::string(pattern) + " " + std::to_string(p.width) + "x" + std::to_string(p.height) +
         ", " + std::to_string(p.bits) + " bits" + (p.transparent ? ", transparent" : "") +
         (p.interlaced ? ", interlaced" : "") + (p.local_table ? ", local table" : "") +
         (p.comment ? ", comment" : "");
}

// ---- Pictures that giflib writes ----

struct PatternCase {
  Pattern pattern;
  const char* name;
};
constexpr PatternCase kPatterns[] = {{Pattern::Noise, "noise"},
                                     {Pattern::Flat, "flat"},
                                     {Pattern::Stripes, "stripes"},
                                     {Pattern::Gradient, "gradient"}};

// Odd sizes, single rows and columns, and fewer rows than an interlace pass skips.
constexpr std::pair<int, int> kSizes[] = {{1, 1}, {2, 3}, {7, 5}, {1, 37}, {61, 1}, {63, 17}};

TEST(GifDecoder, ReadsEveryDepthAndPatternAsGiflibWritesIt) {
  unsigned seed = 1;
  for (int bits = 1; bits <= 8; ++bits) {
    for (const auto& [pattern, name] : kPatterns) {
      for (const auto& [width, height] : kSizes) {
        for (const bool interlaced : {false, true}) {
          Picture picture = MakePicture(pattern, width, height, bits, ++seed);
          picture.interlaced = interlaced;
          // The transparent index takes turns over the table: its first entry, its last, none.
          if (seed % 3 != 0) picture.transparent = seed % 3 == 1 ? 0 : (1 << bits) - 1;
          SCOPED_TRACE(Describe(picture, name));
          ExpectDecodesAsWritten(picture, Encode(picture));
        }
      }
    }
  }
}

// Large enough that the encoder emits more than 4096 codes (each at most 12 bits), so it fills
// the code table and clears it along the way, at every depth.
TEST(GifDecoder, ReadsPicturesThatFillTheCodeTableAndClearIt) {
  constexpr int kWidth = 301;
  constexpr int kHeight = 203;
  for (int bits = 1; bits <= 8; ++bits) {
    for (const bool interlaced : {false, true}) {
      Picture picture = MakePicture(Pattern::Noise, kWidth, kHeight, bits, 99);
      picture.interlaced = interlaced;
      picture.transparent = 1;
      SCOPED_TRACE(Describe(picture, "noise"));
      const Bytes bytes = Encode(picture);
      ASSERT_GT(bytes.size(), 4096U * 12 / 8) << "too few codes to fill the table";
      ExpectDecodesAsWritten(picture, bytes);
    }
  }
}

TEST(GifDecoder, ReadsALocalColourTableAndSkipsOtherExtensions) {
  for (const bool local_table : {false, true}) {
    for (const bool comment : {false, true}) {
      Picture picture = MakePicture(Pattern::Stripes, 40, 30, 4, 5);
      picture.local_table = local_table;
      picture.comment = comment;
      picture.transparent = 3;
      SCOPED_TRACE(Describe(picture, "stripes"));
      ExpectDecodesAsWritten(picture, Encode(picture));
    }
  }
}

// ---- Hand-made code streams ----

// Writes LZW codes least significant bit first at the width a reader expects: the width grows
// when the table's next code reaches a power of two, at most 12 bits, and a clear code starts
// again.
class CodeWriter {
 public:
  explicit CodeWriter(int min_code_size) : min_(min_code_size) { Reset(); }

  void Put(int code) {
    bits_ |= static_cast<std::uint64_t>(code) << count_;
    count_ += width_;
    while (count_ >= 8) {
      data_.push_back(static_cast<std::uint8_t>(bits_));
      bits_ >>= 8;
      count_ -= 8;
    }
    if (code == 1 << min_) {
      Reset();
    } else if (!first_ && next_ < 4096) {
      ++next_;
      if (next_ == 1 << width_ && width_ < 12) ++width_;
    }
    first_ = code == 1 << min_;
  }

  // The codes as a GIF image of `width` x `height` with a table of 1 << table_bits colours, by
  // default as many as the code size has literals.
  Bytes Gif(int width, int height, int table_bits = 0) {
    Bytes data = data_;
    if (count_ > 0) data.push_back(static_cast<std::uint8_t>(bits_));
    if (table_bits == 0) table_bits = min_;
    const int colours = 1 << table_bits;
    Bytes gif = {'G', 'I', 'F', '8', '9', 'a'};
    const auto little = [&gif](int value) {
      gif.push_back(static_cast<std::uint8_t>(value));
      gif.push_back(static_cast<std::uint8_t>(value >> 8));
    };
    little(width);
    little(height);
    gif.push_back(static_cast<std::uint8_t>(0x80 | (table_bits - 1)));
    gif.push_back(0);
    gif.push_back(0);
    for (int i = 0; i < colours; ++i)
      gif.insert(gif.end(), {static_cast<std::uint8_t>(i), 0, 0});
    gif.push_back(0x2C);
    little(0);
    little(0);
    little(width);
    little(height);
    gif.push_back(0);
    gif.push_back(static_cast<std::uint8_t>(min_));
    for (std::size_t at = 0; at < data.size(); at += 255) {
      const std::size_t length = std::min<std::size_t>(255, data.size() - at);
      gif.push_back(static_cast<std::uint8_t>(length));
      gif.insert(gif.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                 data.begin() + static_cast<std::ptrdiff_t>(at + length));
    }
    gif.push_back(0);
    gif.push_back(0x3B);
    return gif;
  }

 private:
  void Reset() {
    width_ = min_ + 1;
    next_ = (1 << min_) + 2;
  }

  int min_;
  int width_ = 0;
  int next_ = 0;
  bool first_ = true;
  std::uint64_t bits_ = 0;
  int count_ = 0;
  Bytes data_;
};

// Some encoders let the table fill up and go on with 12-bit codes without clearing it; the codes
// after that add nothing to the table. Literals only, so the pixels are the codes themselves.
TEST(GifDecoder, GoesOnWithAFullCodeTableThatIsNotCleared) {
  constexpr int kMin = 2;
  constexpr int kPixels = 6000;  // more codes than the 4090 that fill the table after a clear
  CodeWriter writer(kMin);
  writer.Put(1 << kMin);
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < kPixels; ++i) {
    pixels.push_back(static_cast<std::uint8_t>(i * 7 / 3 % 4));
    writer.Put(pixels.back());
  }
  writer.Put((1 << kMin) + 1);
  const Bytes gif = writer.Gif(kPixels / 100, 100);
  const GifDecoding decoded = DecodeGif(gif);
  ASSERT_EQ(decoded.error, "");
  EXPECT_TRUE(decoded.image.indices == pixels);
  EXPECT_TRUE(GiflibDecode(gif).indices == pixels);
}

// A code one past the table's last is the string before followed by its own first index.
TEST(GifDecoder, ReadsACodeThatIsDefinedByItsOwnUse) {
  CodeWriter writer(2);
  writer.Put(4);  // clear
  writer.Put(1);  // "1"; the table learns nothing yet
  writer.Put(6);  // the next code: "1" + "1"; the table learns 6 = "11"
  writer.Put(7);  // again the next code: "11" + "1"
  writer.Put(5);  // end
  const Bytes gif = writer.Gif(3, 2);
  const GifDecoding decoded = DecodeGif(gif);
  ASSERT_EQ(decoded.error, "");
  EXPECT_EQ(decoded.image.indices, std::vector<std::uint8_t>(6, 1));
  EXPECT_EQ(GiflibDecode(gif).indices, decoded.image.indices);
}

// Some encoders stop at the last pixel without an end code.
TEST(GifDecoder, ReadsImageDataThatEndsWithoutAnEndCode) {
  CodeWriter writer(2);
  writer.Put(4);
  for (const int index : {3, 1, 2, 0})
    writer.Put(index);
  const GifDecoding decoded = DecodeGif(writer.Gif(2, 2));
  ASSERT_EQ(decoded.error, "");
  EXPECT_EQ(decoded.image.indices, (std::vector<std::uint8_t>{3, 1, 2, 0}));
}

// ---- Malformed files ----

// A small valid picture: 5 x 4, 2 bits, transparent index 2, with these offsets.
constexpr std::size_t kScreen = 6;       // logical screen descriptor
constexpr std::size_t kControl = 25;     // graphic control extension (after a 4-entry table)
constexpr std::size_t kDescriptor = 33;  // image separator
constexpr std::size_t kCodeSize = 43;    // the LZW minimum code size

Picture Small() {
  Picture picture = MakePicture(Pattern::Stripes, 5, 4, 2, 1);
  picture.transparent = 2;
  return picture;
}

struct Malformation {
  const char* what;
  void (*change)(Bytes&);
  const char* error;
};

const Malformation kMalformations[] = {
    {"empty", [](Bytes& b) { b.clear(); }, "the file ends inside the header"},
    {"another signature", [](Bytes& b) { b[3] = '9'; }, "do not begin with GIF87a or GIF89a"},
    {"no trailer", [](Bytes& b) { b.back() = 0x00; }, "a block of unknown kind"},
    {"no image", [](Bytes& b) { b.erase(b.begin() + kDescriptor, b.end() - 1); },
     "the file holds no image"},
    {"two images", [](Bytes& b) { b.insert(b.end() - 1, b.begin() + kDescriptor, b.end() - 1); },
     "more than one image"},
    {"image narrower than the screen", [](Bytes& b) { b[kScreen] = 6; },
     "does not cover the logical screen"},
    {"image moved from the corner", [](Bytes& b) { b[kDescriptor + 1] = 1; },
     "does not cover the logical screen"},
    {"image of no pixels",
     [](Bytes& b) {
       b[kScreen] = 0;
       b[kDescriptor + 5] = 0;
     },
     "the image has no pixels"},
    {"image of 65535 x 65535",
     [](Bytes& b) {
       std::fill_n(b.begin() + kScreen, 4, 0xFF);
       std::fill_n(b.begin() + kDescriptor + 5, 4, 0xFF);
     },
     "the image is too large"},
    {"no colour table",
     [](Bytes& b) {
       b[kScreen + 4] &= 0x7F;
       b.erase(b.begin() + kScreen + 7, b.begin() + kControl);
     },
     "the image has no colour table"},
    {"code size of 9", [](Bytes& b) { b[kCodeSize] = 9; }, "code size is not 2 to 8"},
    {"code size of 1", [](Bytes& b) { b[kCodeSize] = 1; }, "code size is not 2 to 8"},
    {"graphic control of 5 bytes", [](Bytes& b) { b[kControl + 2] = 5; },
     "graphic control extension is not four bytes long"},
    {"a sub-block longer than the file", [](Bytes& b) { b[kCodeSize + 1] = 0xFF; },
     "the file ends inside the image data"},
    {"image data of fewer pixels than the image",
     [](Bytes& b) {
       b[kScreen + 2] = 40;
       b[kDescriptor + 7] = 40;
     },
     "the image data ends before the last pixel"},
};

TEST(GifDecoder, RefusesMalformedFilesSayingWhy) {
  const Bytes valid = Encode(Small());
  ASSERT_EQ(valid[kControl], 0x21);
  ASSERT_EQ(valid[kDescriptor], 0x2C);
  ASSERT_EQ(DecodeGif(valid).error, "");
  for (const Malformation& malformation : kMalformations) {
    SCOPED_TRACE(malformation.what);
    Bytes bytes = valid;
    malformation.change(bytes);
    const GifDecoding decoded = DecodeGif(bytes);
    EXPECT_NE(decoded.error.find(malformation.error), std::string::npos) << decoded.error;
    EXPECT_TRUE(decoded.image.indices.empty());
  }
}

// The graphic control extension's flags say whether its colour index is transparent: with the
// flag clear, the index it still names is just a colour, and the picture is opaque.
TEST(GifDecoder, ReadsAnIndexWithoutTheTransparentFlagAsOpaque) {
  Bytes bytes = Encode(Small());
  constexpr std::size_t kFlags = kControl + 3;
  constexpr std::size_t kIndex = kControl + 6;
  ASSERT_EQ(bytes[kFlags] & 0x01, 1);
  ASSERT_EQ(bytes[kIndex], 2);
  bytes[kFlags] &= 0xFE;
  const GifDecoding decoded = DecodeGif(bytes);
  ASSERT_EQ(decoded.error, "");
  const GifImage reference = GiflibDecode(bytes);
  EXPECT_EQ(reference.transparent, std::nullopt);
  EXPECT_EQ(decoded.image.transparent, reference.transparent);
  EXPECT_TRUE(decoded.image.indices == reference.indices);
}

TEST(GifDecoder, RefusesACodeThatIsNotInTheTableYet) {
  CodeWriter writer(2);
  writer.Put(4);
  writer.Put(1);
  writer.Put(7);  // one past the next code, 6
  writer.Put(5);
  EXPECT_NE(DecodeGif(writer.Gif(2, 2)).error.find("uses a code before it is defined"),
            std::string::npos);
}

// Two bits of code for a table of two colours: the literals 2 and 3 name no colour.
TEST(GifDecoder, RefusesAPixelOutsideTheColourTable) {
  CodeWriter writer(2);
  writer.Put(4);
  writer.Put(2);  // the first index past the table
  writer.Put(5);
  EXPECT_NE(DecodeGif(writer.Gif(1, 1, 1)).error.find("a pixel is outside the colour table"),
            std::string::npos);
}

TEST(GifDecoder, RefusesImageDataOfMorePixelsThanTheImage) {
  CodeWriter writer(2);
  writer.Put(4);
  for (int i = 0; i < 5; ++i)
    writer.Put(0);
  writer.Put(5);
  EXPECT_NE(DecodeGif(writer.Gif(2, 2)).error.find("holds too many pixels"), std::string::npos);
}

// ---- The committed pictures, cut short and corrupted ----

Bytes ReadFile(const std::string& name) {
  std::ifstream file(std::string(VANTREL_PICTURES_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

constexpr const char* kCommitted[] = {"frame.gif", "icon-16.gif", "icon-32.gif"};

TEST(GifDecoder, ReadsTheCommittedPicturesAsGiflibDoes) {
  for (const char* name : kCommitted) {
    SCOPED_TRACE(name);
    const Bytes bytes = ReadFile(name);
    ASSERT_FALSE(bytes.empty());
    const GifDecoding decoded = DecodeGif(bytes);
    ASSERT_EQ(decoded.error, "");
    const GifImage reference = GiflibDecode(bytes);
    EXPECT_EQ(decoded.image.width, reference.width);
    EXPECT_EQ(decoded.image.height, reference.height);
    EXPECT_EQ(decoded.image.palette, reference.palette);
    EXPECT_EQ(decoded.image.transparent, reference.transparent);
    EXPECT_TRUE(decoded.image.indices == reference.indices);
  }
  const GifImage frame = DecodeGif(ReadFile("frame.gif")).image;
  EXPECT_EQ(frame.width, 842);
  EXPECT_EQ(frame.height, 625);
  EXPECT_EQ(frame.palette.size(), 256U);
  EXPECT_EQ(frame.transparent, 255);
}

// Each prefix is given in a buffer of its own length, so that the sanitizers see a read past it.
TEST(GifDecoder, RefusesEveryTruncationOfTheCommittedPictures) {
  for (const char* name : kCommitted) {
    SCOPED_TRACE(name);
    const Bytes bytes = ReadFile(name);
    ASSERT_FALSE(bytes.empty());
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
      const GifDecoding decoded = DecodeGif(prefix);
      if (!decoded.error.starts_with("the file ends inside ") || !decoded.image.indices.empty()) {
        ADD_FAILURE() << "the first " << length << " bytes gave \"" << decoded.error << "\"";
        break;
      }
    }
  }
}

// Seeded, so that a failure replays: one to four bytes of the frame set to random values, some
// anywhere and some among the first thousand bytes, where the descriptors and tables lie. A
// corrupted file may still be a picture; then it must be a whole one.
TEST(GifDecoder, SurvivesSeededCorruptionsOfTheFrame) {
  constexpr unsigned kSeed = 20240611;
  constexpr int kCorruptions = 400;
  const Bytes frame = ReadFile("frame.gif");
  ASSERT_FALSE(frame.empty());
  std::mt19937 random(kSeed);
  int refused = 0;
  for (int i = 0; i < kCorruptions; ++i) {
    Bytes bytes = frame;
    const std::size_t span = i % 2 == 0 ? bytes.size() : 1000;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < changes; ++c)
      bytes[random() % span] = static_cast<std::uint8_t>(random());
    const GifDecoding decoded = DecodeGif(bytes);
    if (!decoded.error.empty()) {
      ++refused;
      EXPECT_TRUE(decoded.image.indices.empty()) << "corruption " << i << " of seed " << kSeed;
      continue;
    }
    const GifImage& image = decoded.image;
    ASSERT_EQ(image.indices.size(), At(0, image.height, image.width))
        << "corruption " << i << " of seed " << kSeed;
    ASSERT_LT(*std::ranges::max_element(image.indices), image.palette.size())
        << "corruption " << i << " of seed " << kSeed;
  }
  EXPECT_GT(refused, kCorruptions / 10) << "too few corruptions were refused to have tested much";
}

}  // namespace
}  // namespace vantrel
