// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QValidator>

namespace vantrel {

// A label that reports a single click, on the press. Qt turns a quick second press near the
// first into a double-click event, wherever it lands: that event is a click too, unless the first
// press landed on this same label and the pointer has not left it since, which makes it the second
// press of a double click here, and that counts for nothing.
// To assistive technology it is a button that offers the press action.
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  // A click from elsewhere than the mouse (assistive technology); a hidden label takes none.
  void Click();

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Press(QMouseEvent* event, bool merged_by_qt);

  bool pressed_and_stayed_ = false;  // the last press landed here and the pointer stayed on
};

// A one-line box showing a value. The user may click the caret into it and select and copy its
// text, but nothing the user does changes the text: every edit is refused and undone at once.
// (A read-only QLineEdit would refuse edits too, but it draws no caret.)
class ValueBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit ValueBox(QWidget* parent);

  // Shows a new value; the only way the text changes.
  void ShowValue(const QString& text);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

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

// Makes assistive technology see every ClickLabel as a button that can be pressed and every
// ValueBox as read-only text; safe to call more than once.
void RegisterControlAccessibility();

}  // namespace vantrel
