#include "window/controls.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

namespace vantrel {

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  // While another button is held, Qt hands every press to the control where that button went
  // down, wherever the pointer is now: only a press with the pointer on this label clicks it.
  const QWidget* under = parentWidget() == nullptr
                             ? this
                             : parentWidget()->childAt(mapToParent(event->position().toPoint()));
  if (event->button() == Qt::LeftButton && under == this) emit clicked();
  event->accept();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
}

namespace {

// A clickable label speaks as a button: its accessible name, and its tooltip as description.
QAccessibleInterface* ClickLabelAccessibility(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String(ClickLabel::staticMetaObject.className())) return nullptr;
  auto* label = qobject_cast<ClickLabel*>(object);
  return label == nullptr ? nullptr : new QAccessibleWidget(label, QAccessible::Button);
}

}  // namespace

void ClickLabel::RegisterAccessibility() {
  static const bool registered = [] {
    QAccessible::installFactory(&ClickLabelAccessibility);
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

void ValueBox::Show(const QString& text) {
  if (text == shown_) return;
  shown_ = text;
  setText(text);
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
