#include "window/designer_window.h"

#include <QFrame>
#include <QIcon>
#include <QLocale>
#include <QPainter>
#include <QPixmap>

#include <stdexcept>

#include "rules/value_text.h"
#include "window/controls.h"
#include "window/indexed_picture.h"
#include "window/placement.h"

namespace vantrel {
namespace {

using layout::Role;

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

QPalette::ColorRole Ground(bool tagged) {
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

bool IsClickable(Role role) {
  return role == Role::Increase || role == Role::Decrease || role == Role::Tag ||
         role == Role::Reset;
}

// The field a bound control shows, found by the control's own name.
FieldRef FieldNamed(const std::string& name) {
  const std::optional<FieldRef> field = FindField(name);
  if (!field) throw std::logic_error("the window's control " + name + " names no field");
  return *field;
}

}  // namespace

DesignerWindow::DesignerWindow()
    : DesignerWindow(ResourceBytes(QStringLiteral(":/vantrel/frame.gif"))) {}

DesignerWindow::DesignerWindow(QByteArrayView frame_gif)
    : QWidget(nullptr, kWindowFlags),
      decimal_separator_(QLocale::system().decimalPoint().toStdString()),
      frame_(IndexedPicture(frame_gif, QStringLiteral("the frame picture"))) {
  setObjectName(QStringLiteral("DesignerWindow"));
  setWindowTitle(QStringLiteral("Vantrel Character Designer"));
  QIcon icon;
  for (const QString& size : {QStringLiteral("16"), QStringLiteral("32")}) {
    icon.addPixmap(QPixmap::fromImage(IndexedPictureResource(":/vantrel/icon-" + size + ".gif")));
  }
  setWindowIcon(icon);
  setFixedSize(layout::Pixels(layout::kClientWidth), layout::Pixels(layout::kClientHeight));
  setPalette(DesignerPalette());
  setFont(DesignerFont());
  setAutoFillBackground(true);
  // A tooltip shows wherever the pointer rests on its label, whether the window is active or not.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  ClickLabel::RegisterAccessibility();

  // Stacked bottom to top in the order created: the labels, the outlines and lines over them,
  // and the boxes on top, the one that holds the focus at start first in the focus order.
  const auto create_where = [this](auto&& take) {
    for (const layout::Control& control : layout::Controls()) {
      if (take(control)) CreateControl(control);
    }
  };
  create_where([](const layout::Control& c) { return c.kind == layout::Kind::Label; });
  for (const layout::Outline& outline : layout::Outlines())
    CreateOutline(outline);
  for (const layout::Line& line : layout::Lines())
    CreateLine(line);
  create_where([](const layout::Control& c) { return c.name == layout::kFocusAtStart; });
  create_where([](const layout::Control& c) {
    return c.kind == layout::Kind::TextBox && c.name != layout::kFocusAtStart;
  });
  auto* focus_at_start = findChild<QWidget*>(layout::ToQString(layout::kFocusAtStart));

  ShowSheet();
  focus_at_start->setFocus();
  KeepCentredAndFixed(this);
}

QWidget* DesignerWindow::CreateControl(const layout::Control& control) {
  QWidget* widget = nullptr;
  if (control.kind == layout::Kind::Label) {
    QLabel* label = IsClickable(control.role) ? new ClickLabel(control.caption, this)
                                              : new QLabel(control.caption, this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | Horizontal(control.align));
    label->setAutoFillBackground(true);
    label->setBackgroundRole(Ground(control.ground == layout::Ground::Tagged));
    widget = label;
  } else {
    auto* box = new ValueBox(this);
    box->setFrame(false);
    // Opaque like the labels, so that a new value repaints the box alone and not the window and
    // the frame picture beneath it; the colour is the one that shows there anyway.
    box->setAutoFillBackground(true);
    box->setAlignment(Qt::AlignVCenter | Horizontal(control.align));
    widget = box;
  }
  widget->setObjectName(QString::fromStdString(control.name));
  widget->setGeometry(layout::ToPixels(control.rect));
  widget->setAccessibleName(control.spoken);
  if (!control.tooltip.empty()) {
    widget->setToolTip(layout::ToQString(control.tooltip));
    widget->setAccessibleDescription(widget->toolTip());
  }

  if (control.role == Role::Decoration) return widget;
  const Binding binding{widget, &control,
                        control.role == Role::Reset ? FieldRef{} : FieldNamed(control.name)};
  bindings_.push_back(binding);
  if (auto* label = qobject_cast<ClickLabel*>(widget)) {
    connect(label, &ClickLabel::clicked, this, [this, binding] { Click(binding); });
  }
  return widget;
}

void DesignerWindow::CreateLine(const layout::Line& line) {
  auto* widget = new QWidget(this);
  widget->setObjectName(layout::ToQString(line.name));
  widget->setAccessibleName(QStringLiteral("Bracket line"));
  widget->setGeometry(layout::ToPixels(line));
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, QColor::fromRgb(layout::kLineColour));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DesignerWindow::CreateOutline(const layout::Outline& outline) {
  const QWidget* around = findChild<QWidget*>(layout::ToQString(outline.around));
  auto* frame = new QFrame(this);
  frame->setObjectName(layout::ToQString(outline.name));
  frame->setAccessibleName(QStringLiteral("Outline of ") + around->accessibleName());
  frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  frame->setLineWidth(1);
  frame->setGeometry(around->geometry());
  QPalette palette = frame->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgb(layout::kLineColour));
  frame->setPalette(palette);
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DesignerWindow::Click(const Binding& binding) {
  switch (binding.control->role) {
    case Role::Increase:
      sheet_.Increase(static_cast<Attribute>(binding.field.index));
      break;
    case Role::Decrease:
      sheet_.Decrease(static_cast<Attribute>(binding.field.index));
      break;
    case Role::Tag:
      sheet_.ToggleTag(static_cast<Skill>(binding.field.index));
      break;
    case Role::Reset:
      sheet_.Reset();
      break;
    case Role::Value:
    case Role::Decoration:
      return;
  }
  ShowSheet();
}

// Brings every bound control in line with the sheet, touching only those that differ, so that Qt
// repaints no more than what changed.
void DesignerWindow::ShowSheet() {
  for (const Binding& binding : bindings_) {
    QWidget* widget = binding.widget;
    switch (binding.control->role) {
      case Role::Value:
        static_cast<ValueBox*>(widget)->Show(
            QString::fromStdString(ValueText(sheet_.Number(binding.field), decimal_separator_)));
        break;
      case Role::Increase:
      case Role::Decrease:
        if (const bool shown = sheet_.Flag(binding.field); widget->isHidden() == shown) {
          widget->setVisible(shown);
        }
        break;
      case Role::Tag:
        if (const bool tagged = sheet_.Flag(binding.field);
            widget->backgroundRole() != Ground(tagged)) {
          widget->setBackgroundRole(Ground(tagged));
          widget->setAccessibleName(tagged ? binding.control->spoken + QStringLiteral(", tagged")
                                           : binding.control->spoken);
        }
        break;
      case Role::Reset:
      case Role::Decoration:
        break;
    }
  }
}

void DesignerWindow::paintEvent(QPaintEvent* /*event*/) {
  // The frame picture at its own size from the corner; the background colour shows through
  // its transparent middle.
  QPainter(this).drawImage(0, 0, frame_);
}

}  // namespace vantrel
