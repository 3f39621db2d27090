// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "window/controls.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <utility>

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

// What assistive technology meets above a control: the control's parent, or the application for
// a top level; but above a control of a spoken window held in a frame, the frame, which speaks as
// that window.
QAccessibleInterface* SpokenParent(QObject* parent) {
  if (auto* window = qobject_cast<SpokenWindow*>(parent)) {
    auto* frame = qobject_cast<SpokenFrame*>(window->parentWidget());
    if (frame != nullptr && frame->held() == window) parent = frame;
  }
  return QAccessible::queryAccessibleInterface(parent != nullptr ? parent : qApp);
}

// A label of the designer window says the description it was given and no other: Qt would fall
// back on the tooltip, which for some labels describes another one.
class LabelAccessibility : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;

  QAccessibleInterface* parent() const override { return SpokenParent(widget()->parentWidget()); }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Description ? widget()->accessibleDescription()
                                            : QAccessibleWidget::text(kind);
  }
};

// A clickable label speaks as a button: its accessible name, its description, and the press
// action, which clicks it, while it is shown.
class ClickLabelAccessibility : public LabelAccessibility {
 public:
  explicit ClickLabelAccessibility(ClickLabel* label)
      : LabelAccessibility(label, QAccessible::Button) {}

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
  explicit ValueBoxAccessibility(ValueBox* box)
      : QAccessibleWidget(box, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QAccessibleInterface* parent() const override { return SpokenParent(widget()->parentWidget()); }
  // A box with nothing in it, as the one that holds the focus at start, shows nothing to read:
  // it is invisible, so that a review of the screen passes it by. Its focus is told all the same,
  // with its name and description, as a screen reader tells a focus whatever the object shows.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.selectableText = true;
    state.invisible = state.invisible || box()->text().isEmpty();
    return state;
  }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? Spoken() : QAccessibleWidget::text(kind);
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto relations = QAccessibleWidget::relations(match);
    const QObject* label = box()->label();
    if (label != nullptr && (match & QAccessible::Label)) {
      relations.append(
          {QAccessible::queryAccessibleInterface(const_cast<QObject*>(label)), QAccessible::Label});
    }
    return relations;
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
  QString text(int start, int end) const override { return Spoken().mid(start, end - start); }
  int characterCount() const override { return int(Spoken().size()); }
  int offsetAtPoint(const QPoint& point) const override {
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
  }
  // Where a character is drawn on the screen: the text is short and never scrolls, so it sits in
  // the box by the box's alignment, and the unit's caption follows it.
  QRect characterRect(int offset) const override {
    const QString spoken = Spoken();
    if (offset < 0 || offset >= spoken.size()) return {};
    const QFontMetrics metrics(box()->font());
    const QRect line = QStyle::alignedRect(
        box()->layoutDirection(), box()->alignment(),
        {metrics.horizontalAdvance(box()->text()), metrics.height()}, box()->contentsRect());
    const QRect character(line.left() + metrics.horizontalAdvance(spoken.left(offset)), line.top(),
                          metrics.horizontalAdvance(spoken.at(offset)), line.height());
    return {box()->mapToGlobal(character.topLeft()), character.size()};
  }
  void scrollToSubstring(int /*start*/, int /*end*/) override {}  // all of it is always in view
  // The whole text is one run without attributes; a screen reader reads no more than a run.
  QString attributes(int /*offset*/, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 private:
  ValueBox* box() const { return static_cast<ValueBox*>(widget()); }
  // The number with its unit, which a screen reader reads as one ("5%"); selection and caret
  // stay within the number, the unit being no part of the box.
  QString Spoken() const { return box()->text() + box()->unit(); }
};

// A painted caption speaks as a label of the window would: static text with its name and
// description, shown while the window is, offering no action.
class PaintedCaptionAccessibility : public QAccessibleObject, public QAccessibleActionInterface {
 public:
  explicit PaintedCaptionAccessibility(PaintedCaption* caption) : QAccessibleObject(caption) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  // The top level's: the window may sit in a frame.
  QWindow* window() const override { return caption()->window()->window()->windowHandle(); }
  QAccessibleInterface* parent() const override { return SpokenParent(caption()->window()); }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return caption()->spoken();
    return kind == QAccessible::Description ? caption()->described() : QString();
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !caption()->window()->isVisible();
    return state;
  }
  QRect rect() const override {
    const QRect rect = caption()->rect();
    return {caption()->window()->mapToGlobal(rect.topLeft()), rect.size()};
  }

  QStringList actionNames() const override { return {}; }
  void doAction(const QString& /*action*/) override {}
  QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }

 private:
  PaintedCaption* caption() const { return static_cast<PaintedCaption*>(object()); }
};

// The status line shows, so that a screen reader's command to read the status bar finds it and
// reads the last sentence as its name; it lies just above and left of every screen, so that a
// review of the screen, which reads only what is on one, passes it by. Its message is invisible
// and has no place.
class StatusLineAccessibility : public QAccessibleObject {
 public:
  explicit StatusLineAccessibility(StatusLine* line) : QAccessibleObject(line) {}

  QAccessibleInterface* parent() const override { return SpokenParent(line()->parent()); }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(line()->message()) : nullptr;
  }
  int childCount() const override { return 1; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == line()->message() ? 0 : -1;
  }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? line()->said() : QString();
  }
  QAccessible::Role role() const override { return QAccessible::StatusBar; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !static_cast<QWidget*>(line()->parent())->isVisible();
    return state;
  }
  QRect rect() const override {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint corner = screen == nullptr ? QPoint() : screen->virtualGeometry().topLeft();
    return {corner - QPoint(2, 2), QSize(1, 1)};
  }

  static QAccessible::State Invisible() {
    QAccessible::State state;
    state.invisible = true;
    return state;
  }

 private:
  StatusLine* line() const { return static_cast<StatusLine*>(object()); }
};

class StatusMessageAccessibility : public QAccessibleObject {
 public:
  StatusMessageAccessibility(QObject* message, StatusLine* line)
      : QAccessibleObject(message), line_(line) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(line_);
  }
  QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? line_->said() : QString();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return StatusLineAccessibility::Invisible(); }
  QRect rect() const override { return {}; }

 private:
  StatusLine* line_;
};

// The window is a frame (the role of a top-level window) named by its caption.
class SpokenWindowAccessibility : public QAccessibleWidget {
 public:
  explicit SpokenWindowAccessibility(SpokenWindow* window)
      : QAccessibleWidget(window, QAccessible::Window) {}

  int childCount() const override { return int(controls().size()) + 1; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index > int(controls().size())) return nullptr;
    QObject* child = &designer()->status_line();
    if (index < int(controls().size())) child = controls()[std::size_t(index)];
    return QAccessible::queryAccessibleInterface(child);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    if (child->object() == &designer()->status_line()) return int(controls().size());
    const auto found = std::find(controls().begin(), controls().end(), child->object());
    return found == controls().end() ? -1 : int(found - controls().begin());
  }

 private:
  SpokenWindow* designer() const { return static_cast<SpokenWindow*>(widget()); }
  const std::vector<QObject*>& controls() const { return designer()->spoken_controls(); }
};

class SpokenFrameAccessibility : public QAccessibleWidget {
 public:
  explicit SpokenFrameAccessibility(SpokenFrame* frame)
      : QAccessibleWidget(frame, QAccessible::Window) {}

  int childCount() const override { return held()->childCount(); }
  QAccessibleInterface* child(int index) const override { return held()->child(index); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return held()->indexOfChild(child);
  }

 private:
  QAccessibleInterface* held() const {
    return QAccessible::queryAccessibleInterface(static_cast<SpokenFrame*>(widget())->held());
  }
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
  if (auto* caption = qobject_cast<PaintedCaption*>(object)) {
    return new PaintedCaptionAccessibility(caption);
  }
  if (auto* window = qobject_cast<SpokenWindow*>(object);
      window != nullptr &&
      class_name == QLatin1String(SpokenWindow::staticMetaObject.className())) {
    return new SpokenWindowAccessibility(window);
  }
  if (auto* frame = qobject_cast<SpokenFrame*>(object);
      frame != nullptr && class_name == QLatin1String(SpokenFrame::staticMetaObject.className())) {
    return new SpokenFrameAccessibility(frame);
  }
  if (auto* line = qobject_cast<StatusLine*>(object)) return new StatusLineAccessibility(line);
  if (auto* line = qobject_cast<StatusLine*>(object->parent());
      line != nullptr && object == line->message()) {
    return new StatusMessageAccessibility(object, line);
  }
  return nullptr;
}

// The one place that installs the program's accessible interfaces. Qt asks the factories for an
// object once and keeps what it got, and from Qt 6.8 on it asks as soon as a window is given its
// title. Installed as the application is made, the factory is there before any widget, in the
// program and in every test of the window alike; installed again for an application made anew, as
// Qt drops its factories with the old one.
void InstallAccessibility() {
  QAccessible::installFactory(&DesignerAccessibility);
}
Q_COREAPP_STARTUP_FUNCTION(InstallAccessibility)

}  // namespace

PaintedCaption::PaintedCaption(QWidget* window, const QString& name, QRect rect, QString spoken,
                               QString described)
    : QObject(window), rect_(rect), spoken_(std::move(spoken)), described_(std::move(described)) {
  setObjectName(name);
}

void StatusLine::Say(const QString& sentence) {
  said_ = sentence;
  // The names change first, so that no reader keeps the ones it had.
  for (QObject* renamed : {static_cast<QObject*>(this), &message_}) {
    QAccessibleEvent event(renamed, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  // Qt 6.8 and later announce the sentence itself, which Orca 48 speaks as it stands.
  QAccessibleAnnouncementEvent announced(&message_, sentence);
  QAccessible::updateAccessibility(&announced);
#else
  // Qt 6.4 (Debian 12) has no announcement: a screen reader presents a notification when it is
  // shown and reads its name then, which Orca 43 speaks alone (Orca 48 says "notification"
  // first). This branch can go once the oldest Qt the program is built with is 6.8.
  QAccessibleEvent shown(&message_, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
#endif
}

ValueBox::ValueBox(QWidget* parent) : QLineEdit(parent) {
  setValidator(&unchanged_);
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

// A box reached by Tab has its whole text selected, as Qt does it. Qt does that as the focus
// arrives and tells assistive technology of the selection before the focus, so that a screen
// reader reads the selected number and then the box with its number again. Here the box is
// selected once the focus has been told, and a screen reader reads it once, selected.
// The box takes no typing, so no input method and no on-screen keyboard may come up for it. Qt
// asks this, not the widget's attribute: QLineEdit sets that attribute again itself.
QVariant ValueBox::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImEnabled) return false;
  return QLineEdit::inputMethodQuery(query);
}

void ValueBox::focusInEvent(QFocusEvent* event) {
  const bool by_tab =
      event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  QFocusEvent unselecting(event->type(), by_tab ? Qt::OtherFocusReason : event->reason());
  QLineEdit::focusInEvent(&unselecting);
}

bool ValueBox::focusNextPrevChild(bool next) {
  if (!QLineEdit::focusNextPrevChild(next)) return false;
  if (auto* reached = qobject_cast<ValueBox*>(QApplication::focusWidget())) reached->selectAll();
  return true;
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
