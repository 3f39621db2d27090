// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// The committed pictures as readers see them. The GIFs come from resources embedded in the tests;
// their blocks are walked here byte by byte, their pixels decoded with giflib, as the build does,
// and with Qt. The installer's icons are read from the directory the install takes them from.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kTransparent = 255;

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

int Byte(const QByteArray& bytes, qsizetype at) {
  return static_cast<std::uint8_t>(bytes[at]);
}
int Little16(const QByteArray& bytes, qsizetype at) {
  return Byte(bytes, at) | Byte(bytes, at + 1) << 8;
}

// ---- A GIF's blocks, as a reader walks them ----

struct ImageBlock {
  int left, top, width, height;
  bool local_table;
  std::optional<int> transparent;  // from the graphic control extension just before it
};

struct GifLayout {
  std::string signature;
  int width = 0, height = 0;
  int global_table_size = 0;  // 0: none
  int graphic_controls = 0;
  std::vector<ImageBlock> images;
  bool ends_with_trailer = false;
  std::string problem;
};

// Skips data sub-blocks from `at`, returning where the block terminator ends, or -1.
qsizetype SkipSubBlocks(const QByteArray& bytes, qsizetype at) {
  while (at < bytes.size()) {
    const int length = Byte(bytes, at++);
    if (length == 0) return at;
    at += length;
  }
  return -1;
}

GifLayout WalkGif(const QByteArray& bytes) {
  GifLayout gif;
  if (bytes.size() < 13) {
    gif.problem = "shorter than a header";
    return gif;
  }
  gif.signature = bytes.left(6).toStdString();
  gif.width = Little16(bytes, 6);
  gif.height = Little16(bytes, 8);
  const int packed = Byte(bytes, 10);
  if (packed & 0x80) gif.global_table_size = 2 << (packed & 0x07);
  qsizetype at = 13 + 3 * gif.global_table_size;
  std::optional<int> pending_transparent;
  while (at < bytes.size()) {
    const int introducer = Byte(bytes, at);
    if (introducer == 0x3B) {
      gif.ends_with_trailer = at == bytes.size() - 1;
      return gif;
    }
    if (introducer == 0x21 && at + 1 < bytes.size()) {
      const int label = Byte(bytes, at + 1);
      if (label == 0xF9) {
        if (at + 7 >= bytes.size() || Byte(bytes, at + 2) != 4 || Byte(bytes, at + 7) != 0) {
          gif.problem = "malformed graphic control extension";
          return gif;
        }
        ++gif.graphic_controls;
        pending_transparent.reset();
        if (Byte(bytes, at + 3) & 0x01) pending_transparent = Byte(bytes, at + 6);
      }
      at = SkipSubBlocks(bytes, at + 2);
    } else if (introducer == 0x2C && at + 10 < bytes.size()) {
      const int image_packed = Byte(bytes, at + 9);
      gif.images.push_back({Little16(bytes, at + 1), Little16(bytes, at + 3),
                            Little16(bytes, at + 5), Little16(bytes, at + 7),
                            (image_packed & 0x80) != 0, pending_transparent});
      pending_transparent.reset();
      at += 10;
      if (image_packed & 0x80) at += 3 * qsizetype(2 << (image_packed & 0x07));
      at = SkipSubBlocks(bytes, at + 1);  // past the LZW minimum code size
    } else {
      gif.problem = "unknown block " + std::to_string(introducer) + " at " + std::to_string(at);
      return gif;
    }
    if (at < 0) {
      gif.problem = "runs past the end";
      return gif;
    }
  }
  gif.problem = "no trailer";
  return gif;
}

// ---- A GIF's pixels, decoded by giflib ----

struct Indexed {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  int at(int x, int y) const {
    return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
  }
  bool transparent(int x, int y) const { return at(x, y) == kTransparent; }
};

struct MemoryReader {
  const QByteArray* bytes;
  qsizetype at;
};

int ReadMemory(GifFileType* gif, GifByteType* out, int wanted) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  const qsizetype n = std::min<qsizetype>(wanted, reader->bytes->size() - reader->at);
  std::copy_n(reader->bytes->constData() + reader->at, n, reinterpret_cast<char*>(out));
  reader->at += n;
  return int(n);
}

std::optional<Indexed> Decode(const QByteArray& bytes) {
  MemoryReader reader{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadMemory, &error);
  if (gif == nullptr) return std::nullopt;
  std::optional<Indexed> decoded;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount >= 1) {
    const SavedImage& image = gif->SavedImages[0];
    decoded = Indexed{image.ImageDesc.Width, image.ImageDesc.Height, {}};
    decoded->pixels.assign(image.RasterBits,
                           image.RasterBits + std::size_t(image.ImageDesc.Width) *
                                                  std::size_t(image.ImageDesc.Height));
  }
  DGifCloseFile(gif, &error);
  return decoded;
}

// ---- Every embedded GIF ----

struct EmbeddedGif {
  const char* resource;
  int width;
  int height;
};

void PrintTo(const EmbeddedGif& gif, std::ostream* out) {
  *out << gif.resource;
}

class EmbeddedGifTest : public testing::TestWithParam<EmbeddedGif> {};

INSTANTIATE_TEST_SUITE_P(Pictures, EmbeddedGifTest,
                         testing::Values(EmbeddedGif{":/vantrel/frame.gif", 842, 625},
                                         EmbeddedGif{":/vantrel/icon-16.gif", 16, 16},
                                         EmbeddedGif{":/vantrel/icon-32.gif", 32, 32}));

TEST_P(EmbeddedGifTest, IsOneFullSizeImageWithTransparentIndex255) {
  const QByteArray bytes = ReadAll(QString::fromLatin1(GetParam().resource));
  ASSERT_FALSE(bytes.isEmpty()) << "missing from the resources";
  const GifLayout gif = WalkGif(bytes);
  ASSERT_EQ(gif.problem, "");
  EXPECT_EQ(gif.signature, "GIF89a");
  EXPECT_EQ(gif.width, GetParam().width);
  EXPECT_EQ(gif.height, GetParam().height);
  EXPECT_EQ(gif.global_table_size, 256);
  EXPECT_TRUE(gif.ends_with_trailer);
  EXPECT_EQ(gif.graphic_controls, 1);
  ASSERT_EQ(gif.images.size(), 1u);
  const ImageBlock& image = gif.images.front();
  EXPECT_EQ(image.left, 0);
  EXPECT_EQ(image.top, 0);
  EXPECT_EQ(image.width, GetParam().width);
  EXPECT_EQ(image.height, GetParam().height);
  EXPECT_FALSE(image.local_table);
  EXPECT_EQ(image.transparent, kTransparent);
}

// Qt's reader, which the window's tests hold the compiled pictures against, must see exactly the
// pixels of index 255 as transparent.
TEST_P(EmbeddedGifTest, QtSeesTheSameTransparencyAsTheIndices) {
  const QByteArray bytes = ReadAll(QString::fromLatin1(GetParam().resource));
  const std::optional<Indexed> indexed = Decode(bytes);
  ASSERT_TRUE(indexed.has_value());
  QImage image;
  ASSERT_TRUE(image.loadFromData(bytes, "GIF"));
  ASSERT_EQ(image.size(), QSize(indexed->width, indexed->height));
  image = image.convertToFormat(QImage::Format_ARGB32);
  int transparent = 0;
  int mismatches = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int alpha = qAlpha(image.pixel(x, y));
      transparent += indexed->transparent(x, y) ? 1 : 0;
      mismatches += alpha != (indexed->transparent(x, y) ? 0 : 255) ? 1 : 0;
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(transparent, 0);
  EXPECT_LT(transparent, image.width() * image.height());
}

// ---- The frame ----

constexpr int kLeft = 127, kTop = 72, kRight = 690, kBottom = 491;  // the opening, inclusive
constexpr int kCornerSquare = 12;  // the corners are rounded with a radius of at most this

class FrameTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    frame_ = new Indexed(Decode(ReadAll(QStringLiteral(":/vantrel/frame.gif"))).value());
  }
  static void TearDownTestSuite() {
    delete frame_;
    frame_ = nullptr;
  }
  static bool InRectangle(int x, int y) {
    return x >= kLeft && x <= kRight && y >= kTop && y <= kBottom;
  }
  static bool InCornerSquare(int x, int y) {
    const bool near_side = x < kLeft + kCornerSquare || x > kRight - kCornerSquare;
    const bool near_end = y < kTop + kCornerSquare || y > kBottom - kCornerSquare;
    return InRectangle(x, y) && near_side && near_end;
  }
  static const Indexed& frame() { return *frame_; }

 private:
  static Indexed* frame_;
};

Indexed* FrameTest::frame_ = nullptr;

TEST_F(FrameTest, TheOpeningIsTransparentApartFromItsRoundedCorners) {
  ASSERT_EQ(frame().width, 842);
  for (int y = kTop; y <= kBottom; ++y) {
    for (int x = kLeft; x <= kRight; ++x) {
      if (InCornerSquare(x, y)) continue;
      ASSERT_TRUE(frame().transparent(x, y)) << "opaque at " << x << "," << y;
    }
  }
}

TEST_F(FrameTest, EveryPixelOutsideTheOpeningIsOpaque) {
  for (int y = 0; y < frame().height; ++y) {
    for (int x = 0; x < frame().width; ++x) {
      if (InRectangle(x, y)) continue;
      ASSERT_FALSE(frame().transparent(x, y)) << "transparent at " << x << "," << y;
    }
  }
}

// Each corner of the opening, as the steps from its corner pixel towards the middle.
struct Corner {
  const char* name;
  int x;
  int y;
  int step_x;
  int step_y;
};

constexpr std::array<Corner, 4> kCorners{{
    {"top left", kLeft, kTop, 1, 1},
    {"top right", kRight, kTop, -1, 1},
    {"bottom left", kLeft, kBottom, 1, -1},
    {"bottom right", kRight, kBottom, -1, -1},
}};

TEST_F(FrameTest, TheCornersAreAlikeAndSlightlyRounded) {
  auto transparent = [&](const Corner& c, int i, int j) {
    return frame().transparent(c.x + i * c.step_x, c.y + j * c.step_y);
  };
  for (const Corner& corner : kCorners) {
    SCOPED_TRACE(corner.name);
    int opaque_on_diagonal = 0;
    int opaque_along_edge = 0;
    for (int j = 0; j < kCornerSquare; ++j) {
      for (int i = 0; i < kCornerSquare; ++i) {
        // Mirror images of the top-left corner, and no holes: once transparent towards the
        // middle, transparent from there on.
        ASSERT_EQ(transparent(corner, i, j), transparent(kCorners[0], i, j)) << i << "," << j;
        if (transparent(corner, i, j) && i + 1 < kCornerSquare) {
          ASSERT_TRUE(transparent(corner, i + 1, j)) << i << "," << j;
        }
        if (transparent(corner, i, j) && j + 1 < kCornerSquare) {
          ASSERT_TRUE(transparent(corner, i, j + 1)) << i << "," << j;
        }
      }
      opaque_on_diagonal += transparent(corner, j, j) ? 0 : 1;
      opaque_along_edge += transparent(corner, j, 0) ? 0 : 1;
    }
    // A radius from 8 to 12 pixels leaves 2 to 4 opaque pixels along the diagonal, and 5 to 9
    // along the opening's edge; with no holes, the corner pixel itself is opaque.
    EXPECT_GE(opaque_on_diagonal, 2);
    EXPECT_LE(opaque_on_diagonal, 4);
    EXPECT_GE(opaque_along_edge, 5);
    EXPECT_LE(opaque_along_edge, 9);
  }
}

TEST_F(FrameTest, IsDrawnInManyShades) {
  // Bevels and gradients need many palette entries; a broken colour mapping collapses them.
  std::set<int> used(frame().pixels.begin(), frame().pixels.end());
  used.erase(kTransparent);
  EXPECT_GE(used.size(), 100u);
}

// ---- The installer's icons ----

class IconPngTest : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Pictures, IconPngTest, testing::Values(16, 32, 48, 64, 128, 256));

TEST_P(IconPngTest, HasTheSizeInItsName) {
  const int size = GetParam();
  const QString path = QStringLiteral(VANTREL_ICON_PNG_DIR "/vantrel-%1.png").arg(size);
  QImage icon;
  ASSERT_TRUE(icon.load(path, "PNG")) << path.toStdString();
  EXPECT_EQ(icon.size(), QSize(size, size));
  ASSERT_TRUE(icon.hasAlphaChannel());
  // A rounded badge: clear in the corners, solid in the middle.
  EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0);
  EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
}

}  // namespace
