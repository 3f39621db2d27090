// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QVariant>
#include <QWidget>

#include <vector>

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

  // The label whose caption names the box to assistive technology, which then reads the box as
  // that caption and its value ("Strength 5").
  void SetLabel(const QObject* label) { label_ = label; }
  const QObject* label() const { return label_; }
  // What the number counts in ("%"), which a caption just right of the box shows: assistive
  // technology reads the box's text with it, as the eye reads the two.
  void SetUnit(const QString& unit) { unit_ = unit; }
  const QString& unit() const { return unit_; }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  bool focusNextPrevChild(bool next) override;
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
  const QObject* label_ = nullptr;
  QString unit_;
};

// A caption that its window paints itself, as it never changes and takes no click. Assistive
// technology sees it as static text at its place in the window's client area, with the spoken
// name and description it was given.
class PaintedCaption : public QObject {
  Q_OBJECT

 public:
  PaintedCaption(QWidget* window, const QString& name, QRect rect, QString spoken,
                 QString described);

  QWidget* window() const { return static_cast<QWidget*>(parent()); }
  // Where it is painted, in the window's coordinates.
  QRect rect() const { return rect_; }
  const QString& spoken() const { return spoken_; }
  const QString& described() const { return described_; }

 private:
  QRect rect_;
  QString spoken_;
  QString described_;
};

// What a screen reader hears of an operation: a line of status that the window does not show,
// named by the last sentence said and holding one message (a notification) that is announced
// each time a sentence is said.
class StatusLine : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  void Say(const QString& sentence);
  const QString& said() const { return said_; }
  QObject* message() { return &message_; }

 private:
  QString said_;
  QObject message_{this};
};

// A window as assistive technology sees it: a frame named by its caption, whose children are the
// controls it was given, in that order, then its status line. Nothing else of the window is
// exposed, so its decoration is not.
class SpokenWindow : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  const std::vector<QObject*>& spoken_controls() const { return spoken_; }
  StatusLine& status_line() { return status_line_; }

 protected:
  void AddSpokenControl(QObject* control) { spoken_.push_back(control); }

 private:
  std::vector<QObject*> spoken_;
  StatusLine status_line_{this};
};

// A top level that holds a spoken window below controls of its own (a title bar). Assistive
// technology meets it as the window alone: a frame named by its caption whose children are the
// window's, each with the frame as its parent, so that neither the frame's own controls nor the
// window lie between them.
class SpokenFrame : public QWidget {
  Q_OBJECT

 public:
  explicit SpokenFrame(SpokenWindow* held) : held_(held) {}

  SpokenWindow* held() const { return held_; }

 private:
  SpokenWindow* held_;
};

// Assistive technology sees every ClickLabel as a button that can be pressed, every ValueBox as
// read-only text, every PaintedCaption as static text, and every SpokenWindow with its status
// line and every SpokenFrame as above, from the moment the application is made: nothing needs to
// be called for it. These are all the accessible interfaces of the program's own.

}  // namespace vantrel
