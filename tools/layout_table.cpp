// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

// Prints what the scripts that drive the real program on an X server need to know of its window,
// from the window and its layout tables themselves, one fact a line:
//
//   title Vantrel Character Designer
//   window 783 623                      the client area's width and height in pixels
//   colour untagged 022006              each of the four colours as RRGGBB
//   control STAp 272 110 17 17 increase every control: x y width height in the window's pixels,
//                                       then what a click on it does, "-" for nothing
//
// The window is built on the offscreen platform and never shown, so no display is needed.

#include <QApplication>

#include <array>
#include <cstdio>
#include <string_view>
#include <variant>

#include "app/environment.h"
#include "window/designer_window.h"
#include "window/layout.h"

namespace {

using namespace vantrel;

// A click's action by its place among the alternatives of Action.
constexpr auto kClickNames = std::to_array<std::string_view>({
    "increase",  // action::Increase
    "decrease",  // action::Decrease
    "tag",       // action::ToggleTag
    "reset",     // action::Reset
});
static_assert(kClickNames.size() == std::variant_size_v<Action>);

struct NamedColour {
  std::string_view name;
  QRgb rgb;
};
constexpr auto kColours = std::to_array<NamedColour>({
    {"untagged", layout::kUntaggedColour},
    {"tagged", layout::kTaggedColour},
    {"text", layout::kTextColour},
    {"line", layout::kLineColour},
});

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // As the program does, so that Qt finds a runtime directory rather than creating one.
  PrepareEnvironment();
  const QApplication app(argc, argv);
  const DesignerWindow window;

  std::printf("title %s\n", window.windowTitle().toUtf8().constData());
  std::printf("window %d %d\n", window.width(), window.height());
  for (const NamedColour& colour : kColours) {
    std::printf("colour %.*s %06X\n", int(colour.name.size()), colour.name.data(),
                colour.rgb & 0xFFFFFFU);
  }
  for (const layout::Control& control : layout::Controls()) {
    const QRect r = layout::ToPixels(control.rect);
    const std::string_view click = control.click ? kClickNames[control.click->index()] : "-";
    std::printf("control %s %d %d %d %d %.*s\n", control.name.c_str(), r.x(), r.y(), r.width(),
                r.height(), int(click.size()), click.data());
  }
  return 0;
}
