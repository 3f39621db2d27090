// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "rules/action.h"
#include "rules/character_sheet.h"
#include "rules/fields.h"
#include "window/controls.h"
#include "window/indexed_picture.h"
#include "window/layout.h"

class QLabel;

namespace vantrel {

class GroundOnDevicePixels;

// The designer's one window. It owns the character sheet, builds its controls from the layout
// tables, sends each click to one operation of the sheet and then shows the whole sheet again.
// It keeps nothing of its own: what the controls show always comes from the sheet.
class DesignerWindow : public SpokenWindow {
  Q_OBJECT

 public:
  DesignerWindow();

  const CharacterSheet& sheet() const { return sheet_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The controls that show a field of the sheet, each with its field.
  struct FieldBox {
    ValueBox* box;
    FieldRef field;
  };
  struct ShownFlag {
    QLabel* label;
    const layout::Control* control;
  };

  QObject* CreateControl(const layout::Control& control);
  void CreateOutlineOverWidget(const layout::Outline& outline);
  void PaintStaticLayer(QPainter& painter, const QRegion& region);
  void Click(const Action& action);
  void ShowSheet();

  CharacterSheet sheet_;
  std::string decimal_separator_;
  IndexedPicture frame_;
  GroundOnDevicePixels* ground_;  // a child of the window
  std::vector<FieldBox> values_;
  std::vector<ShownFlag> flags_;
};

}  // namespace vantrel
