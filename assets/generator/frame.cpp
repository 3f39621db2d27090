// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "frame.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "letter.h"

// The frame is modelled as a relief lit from the top left: a height for every point of the plate
// (bevels, grooves, recesses, screws) and what the surface is made of there. Each pixel averages
// 3 x 3 samples, each shaded from the slope of the relief, so every edge is smooth. Everything is
// a function of position alone, so the picture comes out the same on every run.

namespace vantrel::pictures {
namespace {

struct Vec2 {
  double x;
  double y;
};
constexpr Vec2 operator+(Vec2 a, Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(Vec2 a, Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator*(Vec2 a, double s) {
  return {a.x * s, a.y * s};
}
double Length(Vec2 a) {
  return std::sqrt(a.x * a.x + a.y * a.y);
}
constexpr double Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

struct Vec3 {
  double x;
  double y;
  double z;
};
constexpr double Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Normalised(Vec3 a) {
  const double length = std::sqrt(Dot(a, a));
  return {a.x / length, a.y / length, a.z / length};
}

// Colours are sRGB channels from 0 to 1.
struct Colour {
  double r;
  double g;
  double b;
};
constexpr Colour operator+(Colour a, Colour b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
constexpr Colour operator*(Colour a, double s) {
  return {a.r * s, a.g * s, a.b * s};
}
constexpr Colour Mix(Colour a, Colour b, double t) {
  return a * (1 - t) + b * t;
}
constexpr Colour Hex(unsigned rgb) {
  return {double((rgb >> 16) & 0xFF) / 255.0, double((rgb >> 8) & 0xFF) / 255.0,
          double(rgb & 0xFF) / 255.0};
}

double Clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}

double SmoothStep(double edge0, double edge1, double v) {
  const double t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

// Signed distances, negative inside.
double RoundedBox(Vec2 p, Vec2 centre, Vec2 half, double radius) {
  const double qx = std::abs(p.x - centre.x) - (half.x - radius);
  const double qy = std::abs(p.y - centre.y) - (half.y - radius);
  return Length({std::max(qx, 0.0), std::max(qy, 0.0)}) + std::min(std::max(qx, qy), 0.0) - radius;
}

double Segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const double t = Clamp01(Dot(p - a, ab) / Dot(ab, ab));
  return Length(p - (a + ab * t));
}

double Capsule(Vec2 p, Vec2 a, Vec2 b, double radius) {
  return Segment(p, a, b) - radius;
}

template <std::size_t N>
double Polygon(Vec2 p, const std::array<Vec2, N>& corners) {
  double distance = Segment(p, corners[N - 1], corners[0]);
  bool inside = false;
  for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
    const Vec2 a = corners[i];
    const Vec2 b = corners[j];
    distance = std::min(distance, Segment(p, a, b));
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside ? -distance : distance;
}

// ---- Layout, in pixels of the picture ----

constexpr Vec2 kShownCentre{kShownWidth / 2.0, kShownHeight / 2.0};
constexpr Vec2 kShownHalf{kShownWidth / 2.0, kShownHeight / 2.0};
constexpr Vec2 kOpeningCentre{kOpeningLeft + kOpeningWidth / 2.0,
                              kOpeningTop + kOpeningHeight / 2.0};
constexpr Vec2 kOpeningHalf{kOpeningWidth / 2.0, kOpeningHeight / 2.0};

double OpeningDistance(Vec2 p) {
  return RoundedBox(p, kOpeningCentre, kOpeningHalf, kOpeningRadius);
}

// The bezel around the opening, by distance from it: a dark rim at the glass, a chamfer climbing
// away from it, a rounded crest (the raised lip), a face falling gently outwards with one incised
// line, and a rounded edge down to the plate.
constexpr double kRimEnd = 2.0;
constexpr double kChamferEnd = 10.0;
constexpr double kCrestEnd = 14.0;
constexpr double kGroove = 19.5;
constexpr double kFaceEnd = 25.0;
constexpr double kBezelEnd = 31.0;
constexpr double kChamferTop = 7.0;
constexpr double kChamferSlope = kChamferTop / (kChamferEnd - kRimEnd);
constexpr double kCrestBend = 0.147;
constexpr double kCrestTop = kChamferTop + kChamferSlope * (kCrestEnd - kChamferEnd) -
                             kCrestBend * (kCrestEnd - kChamferEnd) * (kCrestEnd - kChamferEnd);
constexpr double kFaceSlope = 0.25;
constexpr double kFaceBottom = kCrestTop - kFaceSlope * (kFaceEnd - kCrestEnd);

// The plate's features: a seam inset from the window's edges, three recessed panels (a vent grille
// either side of the opening and a strip below it with lamps, vents and the emblem), and a screw
// in each corner.
constexpr double kEdgeBevel = 6.0;
constexpr double kSeamInset = 14.0;
constexpr double kSeamRadius = 18.0;

struct Recess {
  Vec2 centre;
  Vec2 half;
  double radius;
};
constexpr double kRecessDepth = 3.0;
constexpr double kRecessWall = 2.5;
constexpr Recess kLeftGrille{{52, 282}, {16, 164}, 7};
constexpr Recess kRightGrille{{747, 282}, {13, 164}, 7};
constexpr Recess kStrip{{409, 566}, {282, 24}, 9};
constexpr std::array<Recess, 3> kRecesses{kLeftGrille, kRightGrille, kStrip};

constexpr double kSlotRadius = 2.2;
constexpr double kSlotDepth = 3.0;
constexpr double kGrillePitch = 12.0;
constexpr int kGrilleSlots = 12;  // either side of the middle one
constexpr double kStripVentLeft = 316.0;
constexpr double kStripVentPitch = 10.0;
constexpr int kStripVents = 23;

constexpr double kLampRadius = 6.5;
constexpr double kLampRing = 9.0;
constexpr std::array<Vec2, 3> kLamps{{{158, 566}, {184, 566}, {210, 566}}};
constexpr std::size_t kLitLamp = 0;

constexpr Vec2 kEmblemCentre{652, 566};
constexpr double kEmblemScale = 0.22;

struct Screw {
  Vec2 centre;
  double turn;  // angle of the cross slot, in radians
};
constexpr double kScrewRadius = 9.0;
constexpr std::array<Screw, 4> kScrews{{
    {{30, 30}, 0.35},
    {{753, 30}, 1.20},
    {{30, 593}, 0.80},
    {{753, 593}, 0.10},
}};

// Rivets along the band above the bezel.
constexpr double kRivetRadius = 3.2;
constexpr double kRivetY = 27.0;
constexpr double kRivetLeft = 103.0;
constexpr double kRivetPitch = 48.0;
constexpr int kRivets = 13;

// The light: its direction for the shading, and a lamp above the top-left corner for the metal's
// sheen.
constexpr Vec3 kLightDirection{-0.45, -0.65, 0.62};
constexpr Vec3 kHighlightSource{180, -140, 650};

// ---- Materials ----

constexpr Colour kGreen = Hex(0x1DFE7C);  // the text's green, for everything that glows
constexpr Colour kPlate = Hex(0x3A4540);
constexpr Colour kRecessFloor = Hex(0x2B3430);
constexpr Colour kSlot = Hex(0x060B08);
constexpr Colour kBezelFace = Hex(0x2D4637);
constexpr Colour kChamfer = Hex(0x1C3626);
constexpr Colour kCrest = Hex(0x62786B);
constexpr Colour kRim = Hex(0x03170A);
constexpr Colour kSteel = Hex(0x8C9891);
constexpr Colour kSlotInScrew = Hex(0x141A17);
constexpr Colour kLampOff = Hex(0x0A3016);
constexpr Colour kLampRingMetal = Hex(0x6A7870);
constexpr Colour kInlay = Hex(0x005D21);

struct Surface {
  Colour albedo{0, 0, 0};
  double shine = 0.1;  // strength of the specular highlight
  double light = 1.0;  // how much light reaches it: less in shadows and crevices
  Colour glow{0, 0, 0};
};

// ---- The relief ----

double BezelHeight(double d) {
  if (d < kRimEnd) return 0.0;
  if (d < kChamferEnd) return kChamferSlope * (d - kRimEnd);
  if (d < kCrestEnd) {
    const double t = d - kChamferEnd;
    return kChamferTop + kChamferSlope * t - kCrestBend * t * t;
  }
  if (d < kFaceEnd) {
    double h = kCrestTop - kFaceSlope * (d - kCrestEnd);
    const double u = std::abs(d - kGroove) / 1.3;
    if (u < 1) h -= 0.7 * (1 - u * u);
    return h;
  }
  if (d < kBezelEnd) {
    const double t = (d - kFaceEnd) / (kBezelEnd - kFaceEnd);
    return kFaceBottom * (1 - t * t);
  }
  return 0.0;
}

double RecessInside(const Recess& r, Vec2 p) {
  return -RoundedBox(p, r.centre, r.half, r.radius);
}

// The vent slot nearest to p: horizontal in the side grilles, upright in the strip.
double SlotDistance(Vec2 p) {
  for (const Recess* grille : {&kLeftGrille, &kRightGrille}) {
    if (RecessInside(*grille, p) <= 0) continue;
    const double k = std::clamp(std::round((p.y - grille->centre.y) / kGrillePitch),
                                double(-kGrilleSlots), double(kGrilleSlots));
    const double y = grille->centre.y + k * kGrillePitch;
    const double reach = grille->half.x - 7;
    return Capsule(p, {grille->centre.x - reach, y}, {grille->centre.x + reach, y}, kSlotRadius);
  }
  if (RecessInside(kStrip, p) > 0) {
    const double k =
        std::clamp(std::round((p.x - kStripVentLeft) / kStripVentPitch), 0.0, kStripVents - 1.0);
    const double x = kStripVentLeft + k * kStripVentPitch;
    return Capsule(p, {x, kStrip.centre.y - 11}, {x, kStrip.centre.y + 11}, kSlotRadius);
  }
  return 1e9;
}

double EmblemDistance(Vec2 p) {
  // The icon's "V", shrunk to an inlay.
  constexpr double kReach = 100 * kEmblemScale;  // beyond every corner
  const Vec2 offset = p - kEmblemCentre;
  if (std::abs(offset.x) > kReach || std::abs(offset.y) > kReach) return kReach;
  std::array<Vec2, kLetter.size()> corners{};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec2 corner{kLetter[i].x - kLetterCentre.x, kLetter[i].y - kLetterCentre.y};
    corners[i] = kEmblemCentre + corner * kEmblemScale;
  }
  return Polygon(p, corners);
}

// The cross slot of a screw's head, as a distance from its outline.
double ScrewSlot(const Screw& screw, Vec2 p) {
  const Vec2 local = p - screw.centre;
  const double c = std::cos(screw.turn);
  const double s = std::sin(screw.turn);
  const Vec2 along{c * local.x + s * local.y, -s * local.x + c * local.y};
  const double arm = kScrewRadius * 0.62;
  return std::min(Capsule(along, {-arm, 0}, {arm, 0}, 1.1),
                  Capsule(along, {0, -arm}, {0, arm}, 1.1));
}

// A domed head sitting in a countersink.
double ScrewHeight(const Screw& screw, Vec2 p) {
  const double rho = Length(p - screw.centre);
  if (rho >= kScrewRadius + 1.5) return 0.0;
  if (rho >= kScrewRadius) return -1.2 * (1 - (rho - kScrewRadius) / 1.5);
  const double dome = -1.2 + 3.0 * std::sqrt(1 - (rho / kScrewRadius) * (rho / kScrewRadius));
  return dome - 1.6 * SmoothStep(-0.4, 0.4, -ScrewSlot(screw, p));
}

// The nearest rivet's centre.
Vec2 NearestRivet(Vec2 p) {
  const double k = std::clamp(std::round((p.x - kRivetLeft) / kRivetPitch), 0.0, kRivets - 1.0);
  return {kRivetLeft + k * kRivetPitch, kRivetY};
}

double RivetHeight(Vec2 p) {
  const double rho = Length(p - NearestRivet(p)) / kRivetRadius;
  return rho < 1 ? 1.4 * std::sqrt(1 - rho * rho) : 0.0;
}

// A glass dome in a metal ring, set into the strip's floor.
double LampHeight(double rho) {
  if (rho >= kLampRing) return 0.0;
  if (rho >= kLampRadius) {
    const double t = (rho - kLampRadius) / (kLampRing - kLampRadius);
    return 1.5 * std::sqrt(std::max(0.0, 1 - (2 * t - 1) * (2 * t - 1)));
  }
  return 0.4 + 2.0 * std::sqrt(1 - (rho / kLampRadius) * (rho / kLampRadius));
}

double PlateHeight(Vec2 p) {
  const double edge = std::min({p.x, p.y, kShownWidth - p.x, kShownHeight - p.y});
  const double t = Clamp01(edge / kEdgeBevel);
  double h = -3.0 * (1 - t) * (1 - t);

  const double seam =
      std::abs(RoundedBox(p, kShownCentre, kShownHalf - Vec2{kSeamInset, kSeamInset}, kSeamRadius));
  if (seam < 1.6) h -= 1.1 * (1 - (seam / 1.6) * (seam / 1.6));

  for (const Recess& r : kRecesses) {
    const double inside = RecessInside(r, p);
    if (inside > 0) h -= kRecessDepth * SmoothStep(0, kRecessWall, inside);
  }
  h -= kSlotDepth * SmoothStep(0, 1.2, -SlotDistance(p));
  for (const Vec2 lamp : kLamps)
    h += LampHeight(Length(p - lamp));
  h -= 0.9 * SmoothStep(-0.6, 0.6, -EmblemDistance(p));
  for (const Screw& screw : kScrews)
    h += ScrewHeight(screw, p);
  h += RivetHeight(p);
  return h;
}

double Height(Vec2 p) {
  const double d = OpeningDistance(p);
  return d < kBezelEnd ? BezelHeight(d) : PlateHeight(p);
}

// ---- What the surface is made of ----

Surface BezelSurface(double d) {
  Surface s;
  // Materials blend over about a pixel where they meet.
  const double rim = SmoothStep(kRimEnd - 0.6, kRimEnd + 0.6, d);
  const double crest = SmoothStep(kChamferEnd - 0.5, kChamferEnd + 0.8, d) *
                       (1 - SmoothStep(kCrestEnd - 0.8, kCrestEnd + 0.5, d));
  const double face = SmoothStep(kCrestEnd - 0.8, kCrestEnd + 0.5, d);
  s.albedo = Mix(Mix(Mix(kRim, kChamfer, rim), kCrest, crest), kBezelFace, face);
  s.shine = 0.12 + 0.25 * crest;
  if (std::abs(d - kGroove) < 1.3) s.albedo = s.albedo * 0.8;
  // Light from the screen spills onto the rim and the chamfer.
  // A dark gasket keeps the pixels right at the opening close to the window's background.
  const double gasket = SmoothStep(0.0, 1.6, d);
  s.glow = kGreen * (0.34 * gasket * std::exp(-std::max(d, 0.0) / 3.5) + 0.04 * crest);
  return s;
}

Surface PlateSurface(Vec2 p, double d) {
  Surface s;
  s.albedo = kPlate;
  s.shine = 0.14;

  // The bezel's shadow falls to the bottom right, and it darkens the plate where it meets it.
  const double shifted = OpeningDistance(p - Vec2{3.5, 4.5});
  s.light *= 1 - 0.5 * (1 - SmoothStep(kBezelEnd - 4, kBezelEnd + 8, shifted));
  s.light *= 1 - 0.3 * std::exp(-(d - kBezelEnd) / 2.5);

  for (const Recess& r : kRecesses) {
    const double inside = RecessInside(r, p);
    if (inside <= 0) continue;
    const double floor = SmoothStep(0, kRecessWall, inside);
    s.albedo = Mix(kPlate, kRecessFloor, floor);
    s.light *= 1 - 0.35 * std::exp(-inside / 3.0) * floor;
  }
  const double vent = SmoothStep(-0.5, 1.0, -SlotDistance(p));
  s.albedo = Mix(s.albedo, kSlot, vent);
  s.shine *= 1 - vent;

  for (std::size_t i = 0; i < kLamps.size(); ++i) {
    const double rho = Length(p - kLamps[i]);
    if (i == kLitLamp)
      s.glow = s.glow + kGreen * (0.45 * std::exp(-std::max(rho - kLampRadius, 0.0) / 4.5));
    if (rho >= kLampRing) continue;
    if (rho >= kLampRadius) {
      s.albedo = kLampRingMetal;
      s.shine = 0.3;
      continue;
    }
    s.shine = 0.5;
    if (i == kLitLamp) {
      const double core = 1 - rho / kLampRadius;
      s.albedo = kGreen * 0.5;
      s.shine = 0.2;
      s.glow = s.glow + Mix(kGreen, Colour{1, 1, 1}, 0.12 * core * core) * (0.4 + 0.3 * core);
    } else {
      s.albedo = kLampOff;
    }
  }

  const double emblem = EmblemDistance(p);
  const double inlay = SmoothStep(-0.6, 0.6, -emblem);
  s.albedo = Mix(s.albedo, kInlay, inlay);
  s.glow = s.glow + kGreen * (0.4 * inlay + 0.14 * std::exp(-std::max(emblem, 0.0) / 3.0));

  const Vec2 rivet = NearestRivet(p);
  if (Length(p - rivet) < kRivetRadius) {
    s.shine = 0.3;
  } else {
    s.light *= 1 - 0.3 * (1 - SmoothStep(0, 2, Length(p - rivet - Vec2{1.0, 1.5}) - kRivetRadius));
  }

  for (const Screw& screw : kScrews) {
    const double rho = Length(p - screw.centre);
    if (rho < kScrewRadius) {
      const double slot = SmoothStep(-0.4, 0.4, -ScrewSlot(screw, p));
      s.albedo = Mix(kSteel, kSlotInScrew, slot);
      s.shine = 0.45 * (1 - slot);
    } else {
      // Each head casts a small shadow to the bottom right.
      const double cast = Length(p - screw.centre - Vec2{1.5, 2.0}) - kScrewRadius;
      s.light *= 1 - 0.35 * (1 - SmoothStep(0, 3, cast));
    }
  }
  return s;
}

Surface SurfaceAt(Vec2 p) {
  const double d = OpeningDistance(p);
  return d < kBezelEnd ? BezelSurface(d) : PlateSurface(p, d);
}

// The colour of the surface at p, where the relief has height h and slopes dx, dy.
Colour Shade(Vec2 p, double h, double dx, double dy) {
  const Vec3 normal = Normalised({-dx, -dy, 1});
  const Surface s = SurfaceAt(p);

  const double diffuse = std::max(0.0, Dot(normal, Normalised(kLightDirection)));
  const Vec3 towards =
      Normalised({kHighlightSource.x - p.x, kHighlightSource.y - p.y, kHighlightSource.z - h});
  const Vec3 halfway = Normalised({towards.x, towards.y, towards.z + 1});
  const double specular = s.shine * std::pow(std::max(0.0, Dot(normal, halfway)), 30);

  // A gentle fall-off of the light towards the bottom right of the window.
  const double falloff = 1.04 - 0.12 * (0.45 * p.x / kShownWidth + 0.55 * p.y / kShownHeight);
  const Colour lit = s.albedo * ((0.30 + 0.95 * diffuse) * s.light * falloff);
  return lit + Colour{0.85, 0.95, 0.9} * (specular * s.light) + s.glow;
}

// Samples per pixel along each axis. The relief's height is computed once per sample, on a grid
// with a one-sample margin, and the slopes come from neighbouring samples.
constexpr int kSamples = 3;

class Relief {
 public:
  Relief() : heights_(std::size_t(kColumns) * std::size_t(kRows)) {
    for (int j = 0; j < kRows; ++j) {
      for (int i = 0; i < kColumns; ++i)
        heights_[Index(i, j)] = Height(Position(i, j));
    }
  }

  // Sample (i, j) of pixel (x, y), counted from 0.
  Colour ShadeSample(int x, int y, int i, int j) const {
    const int column = x * kSamples + i + 1;
    const int row = y * kSamples + j + 1;
    const double step = 2.0 / kSamples;
    const double dx = (At(column + 1, row) - At(column - 1, row)) / step;
    const double dy = (At(column, row + 1) - At(column, row - 1)) / step;
    return Shade(Position(column, row), At(column, row), dx, dy);
  }

 private:
  static constexpr int kColumns = kShownWidth * kSamples + 2;
  static constexpr int kRows = kShownHeight * kSamples + 2;

  static Vec2 Position(int column, int row) {
    return {(column - 1 + 0.5) / kSamples, (row - 1 + 0.5) / kSamples};
  }
  static std::size_t Index(int column, int row) {
    return std::size_t(row) * std::size_t(kColumns) + std::size_t(column);
  }
  double At(int column, int row) const { return heights_[Index(column, row)]; }

  std::vector<double> heights_;
};

int Channel(double v) {
  return int(std::lround(Clamp01(v) * 255.0));
}

}  // namespace

bool InOpening(int x, int y) {
  return OpeningDistance({x + 0.5, y + 0.5}) <= 0;
}

QImage DrawFrame() {
  const Relief relief;
  QImage image(kFrameWidth, kFrameHeight, QImage::Format_ARGB32);
  for (int y = 0; y < kFrameHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kFrameWidth; ++x) {
      if (InOpening(x, y)) {
        line[x] = qRgba(0, 0, 0, 0);
        continue;
      }
      if (x >= kShownWidth || y >= kShownHeight) {
        // Hidden by the window: the nearest shown pixel, which costs almost nothing to store.
        line[x] = image.pixel(std::min(x, kShownWidth - 1), std::min(y, kShownHeight - 1));
        continue;
      }
      Colour sum{0, 0, 0};
      for (int j = 0; j < kSamples; ++j) {
        for (int i = 0; i < kSamples; ++i) {
          sum = sum + relief.ShadeSample(x, y, i, j);
        }
      }
      const Colour c = sum * (1.0 / (kSamples * kSamples));
      line[x] = qRgb(Channel(c.r), Channel(c.g), Channel(c.b));
    }
  }
  return image;
}

}  // namespace vantrel::pictures
