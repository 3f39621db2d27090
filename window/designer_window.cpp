// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "window/designer_window.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QColor>
#include <QFrame>
#include <QHelpEvent>
#include <QIcon>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolTip>

#include "assets/picture_pixels.h"
#include "bench/startup_stages.h"
#include "rules/value_text.h"
#include "window/announcement.h"
#include "window/controls.h"
#include "window/device_pixels.h"
#include "window/indexed_picture.h"
#include "window/placement.h"

namespace vantrel {
namespace {

constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowCloseButtonHint;

// The window's colours, inherited by every control: text on the untagged colour, and the tagged
// colour as the highlight, which a label takes as its background while its skill is tagged.
QPalette DesignerPalette() {
  QPalette palette;
  for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) {
    palette.setColor(role, QColor::fromRgb(layout::kUntaggedColour));
  }
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::HighlightedText}) {
    palette.setColor(role, QColor::fromRgb(layout::kTextColour));
  }
  palette.setColor(QPalette::Highlight, QColor::fromRgb(layout::kTaggedColour));
  return palette;
}

QFont DesignerFont() {
  QFont font(layout::ToQString(layout::kFontFamily));
  font.setStyleHint(QFont::SansSerif);  // the system's sans serif where the face is missing
  font.setPixelSize(layout::kFontPixels);
  font.setWeight(QFont::Bold);
  return font;
}

// The designer's font becomes the application's before any control is made, so that no control
// lays out its text first in another font and then again. Tooltips and menus keep the font they
// had, the desktop's.
void MakeDesignerFontTheApplications() {
  const QFont tooltips = QApplication::font("QTipLabel");
  const QFont menus = QApplication::font("QMenu");
  QApplication::setFont(DesignerFont());
  QApplication::setFont(tooltips, "QTipLabel");
  QApplication::setFont(menus, "QMenu");
}

QPalette::ColorRole GroundRole(bool tagged) {
  return tagged ? QPalette::Highlight : QPalette::Window;
}

Qt::Alignment Horizontal(layout::Align align) {
  switch (align) {
    case layout::Align::Left:
      return Qt::AlignLeft;
    case layout::Align::Centre:
      return Qt::AlignHCenter;
    case layout::Align::Right:
      return Qt::AlignRight;
  }
  return Qt::AlignLeft;
}

// A caption that takes no click and shows no field never changes: the window paints it itself,
// with the lines and outlines, rather than keep a widget for it.
bool IsPainted(const layout::Control& control) {
  return control.kind == layout::Kind::Label && !control.click && !control.shows;
}

const layout::Control* PaintedCaptionNamed(std::string_view name) {
  for (const layout::Control& control : layout::Controls()) {
    if (control.name == name) return IsPainted(control) ? &control : nullptr;
  }
  return nullptr;
}

}  // namespace

// Fills the ground of each control given to it onto exactly the control's device pixels, before the
// control paints over it: Qt 6.8's own background fill left the device row under a label bare at a
// scale such as 1.7 (see OnDevicePixels). Each such control is opaque, so that it repaints alone.
class GroundOnDevicePixels : public QObject {
 public:
  using QObject::QObject;

  void Fill(QWidget* control) {
    control->setAttribute(Qt::WA_OpaquePaintEvent);
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      auto* control = static_cast<QWidget*>(watched);
      QPainter painter(control);
      FillOnDevicePixels(painter, static_cast<QPaintEvent*>(event)->region(),
                         control->palette().color(control->backgroundRole()));
    }
    return false;
  }
};

DesignerWindow::DesignerWindow()
    : SpokenWindow(nullptr, kWindowFlags),
      decimal_separator_(QLocale::system().decimalPoint().toStdString()),
      frame_(kFramePixels),
      ground_(new GroundOnDevicePixels(this)) {
  MakeDesignerFontTheApplications();
  setObjectName(QStringLiteral("DesignerWindow"));
  setWindowTitle(QStringLiteral("Vantrel Character Designer"));
  QIcon icon;
  for (const PicturePixels* pixels : {&kIcon16Pixels, &kIcon32Pixels})
    icon.addPixmap(QPixmap::fromImage(IndexedPicture(*pixels).image()));
  MarkStage("made the window's icon");
  setWindowIcon(icon);
  setFixedSize(layout::Pixels(layout::kClientWidth), layout::Pixels(layout::kClientHeight));
  setPalette(DesignerPalette());
  setFont(DesignerFont());
  // The window paints its own ground, onto whole device pixels (see paintEvent).
  setAttribute(Qt::WA_OpaquePaintEvent);
  // A tooltip shows wherever the pointer rests on its label, whether the window is active or not.
  setAttribute(Qt::WA_AlwaysShowToolTips);

  // Stacked bottom to top in the order created: the labels, the outlines over those that stay
  // widgets, and the boxes on top, the one that holds the focus at start first in the focus
  // order. The window paints the other labels, lines and outlines beneath them all.
  const auto create_where = [this](auto&& take) {
    for (const layout::Control& control : layout::Controls()) {
      if (take(control)) CreateControl(control);
    }
  };
  create_where([](const layout::Control& c) { return c.kind == layout::Kind::Label; });
  for (const layout::Outline& outline : layout::kOutlines) {
    if (PaintedCaptionNamed(outline.around) == nullptr) CreateOutlineOverWidget(outline);
  }
  create_where([](const layout::Control& c) { return c.name == layout::kFocusAtStart; });
  create_where([](const layout::Control& c) {
    return c.kind == layout::Kind::TextBox && c.name != layout::kFocusAtStart;
  });
  auto* focus_at_start = findChild<QWidget*>(layout::ToQString(layout::kFocusAtStart));

  ShowSheet();
  focus_at_start->setFocus();
  KeepCentredAndFixed(this);
}

QObject* DesignerWindow::CreateControl(const layout::Control& control) {
  if (IsPainted(control)) {
    auto* caption =
        new PaintedCaption(this, QString::fromStdString(control.name),
                           layout::ToPixels(control.rect), control.spoken, control.described);
    if (!control.spoken.isEmpty()) AddSpokenControl(caption);
    return caption;
  }
  QWidget* widget = nullptr;
  if (control.kind == layout::Kind::Label) {
    QLabel* label =
        control.click ? new ClickLabel(control.caption, this) : new QLabel(control.caption, this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | Horizontal(control.align));
    label->setBackgroundRole(GroundRole(control.ground == layout::Ground::Tagged));
    widget = label;
  } else {
    auto* box = new ValueBox(this);
    box->setFrame(false);
    box->setAlignment(Qt::AlignVCenter | Horizontal(control.align));
    box->SetUnit(control.unit);
    widget = box;
  }
  // Opaque, so that a new value or tag repaints the control alone and not the window and the frame
  // picture beneath it; its ground is the colour that shows there anyway.
  ground_->Fill(widget);
  widget->setObjectName(QString::fromStdString(control.name));
  widget->setGeometry(layout::ToPixels(control.rect));
  widget->setAccessibleName(control.spoken);
  widget->setAccessibleDescription(control.described);
  if (!control.tooltip.empty()) widget->setToolTip(layout::ToQString(control.tooltip));
  if (auto* box = qobject_cast<ValueBox*>(widget); box != nullptr && !control.labelled_by.empty()) {
    box->SetLabel(findChild<QObject*>(QString::fromStdString(control.labelled_by)));
  }
  if (!control.spoken.isEmpty()) AddSpokenControl(widget);

  if (auto* label = qobject_cast<ClickLabel*>(widget)) {
    connect(label, &ClickLabel::clicked, this, [this, action = *control.click] { Click(action); });
  }
  if (control.shows) {
    if (auto* box = qobject_cast<ValueBox*>(widget)) {
      values_.push_back({box, *control.shows});
    } else {
      flags_.push_back({qobject_cast<QLabel*>(widget), &control});
    }
  }
  return widget;
}

// An outline around a label that stays a widget lies over that label, so it is a widget too.
void DesignerWindow::CreateOutlineOverWidget(const layout::Outline& outline) {
  const QWidget* around = findChild<QWidget*>(layout::ToQString(outline.around));
  auto* frame = new QFrame(this);
  frame->setObjectName(layout::ToQString(outline.name));
  frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  frame->setLineWidth(1);
  frame->setGeometry(around->geometry());
  QPalette palette = frame->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgb(layout::kLineColour));
  frame->setPalette(palette);
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DesignerWindow::Click(const Action& action) {
  Apply(sheet_, action);
  ShowSheet();
  status_line().Say(Announcement(sheet_, action));
}

// Brings every control that shows a field in line with the sheet, touching only those that
// differ, so that Qt repaints no more than what changed.
void DesignerWindow::ShowSheet() {
  for (const auto& [box, field] : values_) {
    box->ShowValue(QString::fromStdString(ValueText(sheet_.Number(field), decimal_separator_)));
  }
  // The layout's flags are the availability of a "+" or "-", which shows as the label being
  // there or not, and a skill's tag, which shows as its title's ground.
  for (const auto& [label, control] : flags_) {
    const bool on = sheet_.Flag(*control->shows);
    if (control->shows->role != FieldRole::Tagged) {
      if (label->isHidden() == on) label->setVisible(on);
    } else if (label->backgroundRole() != GroundRole(on)) {
      label->setBackgroundRole(GroundRole(on));
      label->setAccessibleName(on ? control->spoken + QStringLiteral(", tagged") : control->spoken);
    }
  }
}

void DesignerWindow::paintEvent(QPaintEvent* event) {
  // The ground, then the frame picture at its own size from the corner, the ground showing
  // through its transparent middle. The ground goes onto exactly the device pixels of the region,
  // where Qt 6.8's own background fill left a device row bare at a scale such as 1.15, black
  // across the sheet.
  MarkStage("painting the window");
  QPainter painter(this);
  FillOnDevicePixels(painter, event->region(), palette().color(backgroundRole()));
  frame_.Draw(painter, event->region());
  PaintStaticLayer(painter, event->region());
  MarkStage("painted the window");
}

// The captions that never change, each as its label would draw it: its ground, then its text
// wrapped and clipped to it; the lines and outlines over them, in the window's coordinates.
void DesignerWindow::PaintStaticLayer(QPainter& painter, const QRegion& region) {
  for (const layout::Control& control : layout::Controls()) {
    const QRect rect = layout::ToPixels(control.rect);
    if (!IsPainted(control) || !region.intersects(rect)) continue;
    painter.fillRect(rect, palette().color(GroundRole(control.ground == layout::Ground::Tagged)));
    style()->drawItemText(
        &painter, rect,
        int(Qt::AlignTop | Horizontal(control.align)) | Qt::TextWordWrap | Qt::TextForceLeftToRight,
        palette(), true, control.caption, QPalette::WindowText);
  }
  const QColor line_colour = QColor::fromRgb(layout::kLineColour);
  for (const layout::Outline& outline : layout::kOutlines) {
    if (const layout::Control* around = PaintedCaptionNamed(outline.around)) {
      qDrawPlainRect(&painter, layout::ToPixels(around->rect), line_colour, 1);
    }
  }
  for (const layout::Line& line : layout::kLines)
    painter.fillRect(layout::ToPixels(line), line_colour);
}

// A painted caption's tooltip shows while the pointer rests on it, as a label's would.
bool DesignerWindow::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return SpokenWindow::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  for (const layout::Control& control : layout::Controls()) {
    const QRect rect = layout::ToPixels(control.rect);
    if (IsPainted(control) && !control.tooltip.empty() && rect.contains(help->pos())) {
      QToolTip::showText(help->globalPos(), layout::ToQString(control.tooltip), this, rect);
      return true;
    }
  }
  event->ignore();
  return true;
}

}  // namespace vantrel
