#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QValidator>

namespace vantrel {

// A label that reports the press of a single click. The second press of a double click arrives
// as a double-click event, which QWidget would hand on to the press handler: here it is dropped,
// so a double click counts once.
// To assistive technology it is a button.
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  // Makes assistive technology see every ClickLabel as a button; safe to call more than once.
  static void RegisterAccessibility();

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A one-line box showing a value. The user may click the caret into it and select and copy its
// text, but nothing the user does changes the text: every edit is refused and undone at once.
// (A read-only QLineEdit would refuse edits too, but it draws no caret.)
class ValueBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit ValueBox(QWidget* parent);

  // Shows a new value; the only way the text changes.
  void Show(const QString& text);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  class Unchanged : public QValidator {
   public:
    explicit Unchanged(const ValueBox* box) : QValidator(nullptr), box_(box) {}
    State validate(QString& input, int& /*position*/) const override {
      return input == box_->shown_ ? Acceptable : Invalid;
    }

   private:
    const ValueBox* box_;
  };

  QString shown_;
  Unchanged unchanged_{this};
};

}  // namespace vantrel
