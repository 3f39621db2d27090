// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include <QAccessible>
#include <QAccessibleInterface>

#include "designer_fixture.h"

namespace vantrel::testing {
namespace {

QString Q(const char* text) {
  return QString::fromLatin1(text);
}

QAccessibleInterface* Accessible(QWidget* widget) {
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(widget);
  EXPECT_NE(interface, nullptr);
  return interface;
}

class Accessibility : public DesignerTest {};

TEST_F(Accessibility, EveryControlHasItsNameAndASpokenName) {
  QStringList expected;
  for (const char* stem : {"ST", "PR", "EN", "CH", "IN", "AG", "LK"}) {
    expected << Q(stem) + "A" << Q(stem) + "Ap" << Q(stem) + "Am";
  }
  for (const char* stem : {"AP", "CW", "CC", "DR", "HP", "ME", "SK"})
    expected << Q(stem) + "A";
  for (const char* stem :
       {"BA", "BG", "EW", "EX", "LP", "MD", "MW", "RP", "SC", "SG", "SN", "SP", "UN"}) {
    expected << Q(stem) + "T" << Q(stem) + "A";
  }
  for (int n = 1; n <= 21; ++n) {
    if (n != 9 && n != 10 && n != 12 && n != 13) expected << Q("Label") + QString::number(n);
  }
  expected << Q("Label9") << Q("Label10") << Q("Label12") << Q("Label13") << Q("Label23")
           << Q("Label30") << Q("PAA") << Q("TAGS") << Q("RST") << Q("Text1");
  for (int n = 1; n <= 4; ++n)
    expected << Q("Shape") + QString::number(n);
  for (int n = 1; n <= 11; ++n)
    expected << Q("Line") + QString::number(n);

  QStringList present;
  for (const QWidget* widget : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    present << widget->objectName();
    EXPECT_FALSE(Accessible(const_cast<QWidget*>(widget))->text(QAccessible::Name).isEmpty())
        << widget->objectName().toStdString();
  }
  expected.sort();
  present.sort();
  EXPECT_EQ(present, expected);
}

TEST_F(Accessibility, NamesSayWhatEachControlIs) {
  const std::vector<std::pair<const char*, const char*>> names = {
      {"Label1", "Strength"},     {"STA", "Strength value"}, {"STAp", "Raise Strength"},
      {"STAm", "Lower Strength"}, {"LKAp", "Raise Luck"},    {"Label12", "Hit Points"},
      {"MEA", "Melee Dmg value"}, {"BAT", "Barter"},         {"UNA", "Unarmed value"},
      {"PAA", "Points value"},    {"TAGS", "Tags left"},     {"RST", "Reset"},
  };
  for (const auto& [control, name] : names) {
    EXPECT_EQ(Accessible(Find(Q(control)))->text(QAccessible::Name), Q(name)) << control;
  }
}

TEST_F(Accessibility, ClickableLabelsAreButtonsDescribedByTheirTooltips) {
  for (const char* name : {"STAp", "STAm", "LKAm", "BAT", "UNT", "RST"}) {
    EXPECT_EQ(Accessible(Find(Q(name)))->role(), QAccessible::Button) << name;
  }
  for (const char* name : {"BAT", "RST", "SNT"}) {
    EXPECT_EQ(Accessible(Find(Q(name)))->text(QAccessible::Description), Find(Q(name))->toolTip())
        << name;
  }
  EXPECT_EQ(Accessible(Find(Q("Label1")))->role(), QAccessible::StaticText);
}

// Without a mouse, assistive technology presses a label through its press action, which does
// what a click does; a hidden label offers none and does nothing.
TEST_F(Accessibility, EveryShownClickableLabelOffersAPressThatClicksIt) {
  const auto press = [&](const char* name) {
    QAccessibleActionInterface* actions = Accessible(Find(Q(name)))->actionInterface();
    ASSERT_NE(actions, nullptr) << name;
    EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()})
        << name;
    actions->doAction(QAccessibleActionInterface::pressAction());
  };
  const std::vector<std::pair<const char*, std::pair<const char*, const char*>>> presses = {
      {"STAp", {"STA", "6"}}, {"STAm", {"STA", "5"}}, {"BAT", {"BAA", "30"}},
      {"LKAm", {"LKA", "4"}}, {"RST", {"LKA", "5"}},
  };
  for (const auto& [label, shown] : presses) {
    press(label);
    EXPECT_EQ(Box(Q(shown.first))->text(), Q(shown.second)) << "after pressing " << label;
    EXPECT_EQ(Mismatch(), "") << label;
  }

  for (int i = 0; i < 4; ++i)
    press("LKAm");
  ASSERT_TRUE(Find(Q("LKAm"))->isHidden());
  QAccessibleActionInterface* hidden = Accessible(Find(Q("LKAm")))->actionInterface();
  ASSERT_NE(hidden, nullptr);
  EXPECT_TRUE(hidden->actionNames().isEmpty());
  hidden->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Box(Q("LKA"))->text(), Q("1"));
}

// The boxes read as text that cannot be written: read-only, with no editable-text interface, and
// a value set through assistive technology is refused.
TEST_F(Accessibility, ValueBoxesAreReadOnlyText) {
  for (const char* name : {"STA", "MEA", "BAA", "PAA", "TAGS", "Text1"}) {
    QAccessibleInterface* box = Accessible(Find(Q(name)));
    EXPECT_TRUE(box->state().readOnly) << name;
    EXPECT_FALSE(box->state().editable) << name;
    EXPECT_EQ(box->editableTextInterface(), nullptr) << name;
    QAccessibleTextInterface* text = box->textInterface();
    ASSERT_NE(text, nullptr) << name;
    EXPECT_EQ(text->text(0, text->characterCount()), Box(Q(name))->text()) << name;
  }
  QAccessibleInterface* strength = Accessible(Find(Q("STA")));
  strength->setText(QAccessible::Value, Q("99"));
  EXPECT_EQ(Box(Q("STA"))->text(), Q("5"));
  QAccessibleTextInterface* text = strength->textInterface();
  text->setSelection(0, 0, 1);
  EXPECT_EQ(Box(Q("STA"))->selectedText(), Q("5"));  // selecting stays possible
}

TEST_F(Accessibility, ATaggedTitleSaysSo) {
  Click(Q("BAT"));
  EXPECT_EQ(Accessible(Find(Q("BAT")))->text(QAccessible::Name), Q("Barter, tagged"));
  Click(Q("BAT"));
  EXPECT_EQ(Accessible(Find(Q("BAT")))->text(QAccessible::Name), Q("Barter"));
}

TEST_F(Accessibility, ValueBoxesExposeTheirValueText) {
  EXPECT_EQ(Accessible(Find(Q("HPA")))->text(QAccessible::Value), Q("200"));
  Click(Q("ENAp"));
  EXPECT_EQ(Accessible(Find(Q("HPA")))->text(QAccessible::Value), Q("220"));
  EXPECT_EQ(Accessible(Find(Q("ENA")))->text(QAccessible::Value), Q("6"));
}

}  // namespace
}  // namespace vantrel::testing
