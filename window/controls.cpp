// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "window/controls.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>

namespace vantrel {

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  Press(event, false);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  Press(event, true);
}

void ClickLabel::Press(QMouseEvent* event, bool merged_by_qt) {
  event->accept();
  // While another button is held, Qt hands every press to the control where that button went
  // down, wherever the pointer is now: only a press with the pointer on this label clicks it.
  const QWidget* under = parentWidget() == nullptr
                             ? this
                             : parentWidget()->childAt(mapToParent(event->position().toPoint()));
  const bool second_press_here = merged_by_qt && pressed_and_stayed_;
  pressed_and_stayed_ = under == this;
  if (event->button() == Qt::LeftButton && under == this && !second_press_here) emit clicked();
}

void ClickLabel::leaveEvent(QEvent* event) {
  pressed_and_stayed_ = false;
  QLabel::leaveEvent(event);
}

void ClickLabel::hideEvent(QHideEvent* event) {
  pressed_and_stayed_ = false;  // hidden under the pointer, it gets no Leave
  QLabel::hideEvent(event);
}

void ClickLabel::Click() {
  if (isVisible()) emit clicked();
}

namespace {

// A clickable label speaks as a button: its accessible name, its tooltip as description, and the
// press action, which clicks it, while it is shown.
class ClickLabelAccessibility : public QAccessibleWidget {
 public:
  explicit ClickLabelAccessibility(ClickLabel* label)
      : QAccessibleWidget(label, QAccessible::Button) {}

  QStringList actionNames() const override {
    return widget()->isVisible() ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& action) override {
    if (action == pressAction()) static_cast<ClickLabel*>(widget())->Click();
  }
  QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }
};

// A value box speaks as read-only text, which can be read, selected and copied. It offers no
// editable-text interface, so assistive technology cannot write into it.
class ValueBoxAccessibility : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ValueBoxAccessibility(QLineEdit* box)
      : QAccessibleWidget(box, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.selectableText = true;
    return state;
  }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? box()->text() : QAccessibleWidget::text(kind);
  }
  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind != QAccessible::Value) QAccessibleWidget::setText(kind, text);
  }

  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || !box()->hasSelectedText()) return;
    *start = box()->selectionStart();
    *end = *start + box()->selectionLength();
  }
  int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) box()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) box()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return box()->cursorPosition(); }
  void setCursorPosition(int position) override { box()->setCursorPosition(position); }
  QString text(int start, int end) const override { return box()->text().mid(start, end - start); }
  int characterCount() const override { return int(box()->text().size()); }
  int offsetAtPoint(const QPoint& point) const override {
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
  }
  // Where a character is drawn on the screen: the text is short and never scrolls, so it sits in
  // the box by the box's alignment.
  QRect characterRect(int offset) const override {
    const QString text = box()->text();
    if (offset < 0 || offset >= text.size()) return {};
    const QFontMetrics metrics(box()->font());
    const QRect line = QStyle::alignedRect(box()->layoutDirection(), box()->alignment(),
                                           {metrics.horizontalAdvance(text), metrics.height()},
                                           box()->contentsRect());
    const QRect character(line.left() + metrics.horizontalAdvance(text.left(offset)), line.top(),
                          metrics.horizontalAdvance(text.at(offset)), line.height());
    return {box()->mapToGlobal(character.topLeft()), character.size()};
  }
  void scrollToSubstring(int /*start*/, int /*end*/) override {}  // all of it is always in view
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

 private:
  QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
};

QAccessibleInterface* DesignerAccessibility(const QString& class_name, QObject* object) {
  if (auto* label = qobject_cast<ClickLabel*>(object);
      label != nullptr && class_name == QLatin1String(ClickLabel::staticMetaObject.className())) {
    return new ClickLabelAccessibility(label);
  }
  if (auto* box = qobject_cast<ValueBox*>(object);
      box != nullptr && class_name == QLatin1String(ValueBox::staticMetaObject.className())) {
    return new ValueBoxAccessibility(box);
  }
  return nullptr;
}

}  // namespace

void RegisterControlAccessibility() {
  static const bool registered = [] {
    QAccessible::installFactory(&DesignerAccessibility);
    return true;
  }();
  (void)registered;
}

ValueBox::ValueBox(QWidget* parent) : QLineEdit(parent) {
  setValidator(&unchanged_);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setDragEnabled(false);
  setAcceptDrops(false);
  setCursor(Qt::ArrowCursor);
}

void ValueBox::ShowValue(const QString& text) {
  shown_ = text;
  // Against what the box holds, not what it was last told, so that nothing written into it
  // another way outlives the next showing of the sheet.
  if (this->text() != text) setText(text);
}

void ValueBox::keyPressEvent(QKeyEvent* event) {
  // A cut would copy, then fail to delete: it takes nothing, and leaves the clipboard alone.
  if (event->matches(QKeySequence::Cut)) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void ValueBox::contextMenuEvent(QContextMenuEvent* event) {
  // Built as for a read-only box, the menu offers only Copy and Select All.
  setReadOnly(true);
  QMenu* menu = createStandardContextMenu();
  setReadOnly(false);
  setCursor(Qt::ArrowCursor);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

}  // namespace vantrel
