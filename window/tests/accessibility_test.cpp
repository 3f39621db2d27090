// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <cstring>
#include <utility>
#include <vector>

#include "designer_fixture.h"
#include "window/controls.h"
#include "window/layout.h"

namespace vantrel::testing {
namespace {

QString Q(const char* text) {
  return QString::fromLatin1(text);
}

QAccessibleInterface* Accessible(QObject* control) {
  QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(control);
  EXPECT_NE(interface, nullptr);
  return interface;
}

// Qt keeps the first accessibility it finds for a widget, and from Qt 6.8 on it looks as soon as
// a window is given its title. Run alone, as ctest runs it, this test makes its widgets before any
// designer window exists: they speak as they do in that window all the same.
TEST(AccessibilityBeforeAnyWindow, ControlsSpeakAsInTheWindowFromTheirFirstTitle) {
  SpokenWindow window;
  window.setWindowTitle(Q("Titled first"));
  ClickLabel label(Q("+"));
  label.setAccessibleName(Q("Raise"));
  QAccessibleInterface* frame = Accessible(&window);
  EXPECT_EQ(frame->role(), QAccessible::Window);
  ASSERT_EQ(frame->childCount(), 1);
  EXPECT_EQ(frame->child(0)->role(), QAccessible::StatusBar);
  EXPECT_EQ(Accessible(&label)->role(), QAccessible::Button);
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
  expected << Q("Shape4");  // the outline over "Reset"; the window paints the others and the lines

  QStringList present;
  for (const QObject* child : window_->children()) {
    if (child->isWidgetType() || qobject_cast<const PaintedCaption*>(child))
      present << child->objectName();
  }
  expected.sort();
  present.sort();
  EXPECT_EQ(present, expected);
}

// Assistive technology sees the window as a frame named by its caption, and in it every label
// and box, each with a spoken name, in the order they are stacked, then the status line. The
// lines and outlines only decorate and are not there at all.
TEST_F(Accessibility, TheWindowIsAFrameOfItsControlsWithoutTheDecoration) {
  QAccessibleInterface* frame = Accessible(window_.get());
  EXPECT_EQ(frame->role(), QAccessible::Window);
  EXPECT_EQ(frame->text(QAccessible::Name), window_->windowTitle());

  // The labels and boxes in the order the window made them, but for the prompt and the two "%",
  // which only repeat what the start box and the percentages say.
  QStringList stacked;
  for (const QObject* child : window_->children()) {
    if (qobject_cast<const QLabel*>(child) || qobject_cast<const QLineEdit*>(child) ||
        qobject_cast<const PaintedCaption*>(child))
      stacked << child->objectName();
  }
  ASSERT_EQ(std::size_t(stacked.size()), layout::Controls().size());
  for (const char* unspoken : {"Label15", "Label16", "Label23"})
    EXPECT_EQ(stacked.removeAll(Q(unspoken)), 1) << unspoken;
  ASSERT_EQ(frame->childCount(), stacked.size() + 1);
  for (int i = 0; i < stacked.size(); ++i) {
    QAccessibleInterface* child = frame->child(i);
    ASSERT_NE(child, nullptr) << i;
    EXPECT_EQ(child->object()->objectName(), stacked[i]);
    EXPECT_FALSE(child->text(QAccessible::Name).isEmpty()) << stacked[i].toStdString();
    EXPECT_EQ(child->parent(), frame) << stacked[i].toStdString();
    EXPECT_EQ(frame->indexOfChild(child), i) << stacked[i].toStdString();
  }
  QAccessibleInterface* status = frame->child(int(stacked.size()));
  EXPECT_EQ(status->role(), QAccessible::StatusBar);
  EXPECT_EQ(frame->indexOfChild(status), stacked.size());
  EXPECT_EQ(frame->indexOfChild(Accessible(Control(Q("Shape4")))), -1);
  for (int i = 0; i < frame->childCount(); ++i) {
    const QString name = frame->child(i)->object()->objectName();
    EXPECT_FALSE(name.startsWith(Q("Line")) || name.startsWith(Q("Shape"))) << i;
  }
  // A screen reader looking under a point finds the control there, not the outline over it.
  const QPoint reset = window_->mapToGlobal(CentreOf(Q("RST")));
  EXPECT_EQ(frame->childAt(reset.x(), reset.y()), Accessible(Control(Q("RST"))));
}

// The whole tree as assistive technology sees it, one line per object in order: its name, role,
// states, description, value, actions, place in the window and the labels it is read by.
QString Dump(QAccessibleInterface* node, QPoint window_origin, int depth = 0) {
  QAccessible::State state = node->state();
  quint64 state_bits = 0;
  static_assert(sizeof(state) <= sizeof(state_bits));
  std::memcpy(&state_bits, &state, sizeof(state));
  QStringList labels;
  for (const auto& [label, relation] : node->relations(QAccessible::Label))
    labels << label->object()->objectName();
  const QAccessibleActionInterface* actions = node->actionInterface();
  // A place in the window relative to it; one outside it (the status line's) as it is.
  const QRect rect = node->rect();
  const QPoint origin = rect.isNull() || rect.x() < 0 || rect.y() < 0 ? QPoint() : window_origin;
  QString line = QStringLiteral("%1%2 \"%3\" role %4 states %5 description \"%6\" value \"%7\"")
                     .arg(QString(qsizetype{2} * depth, QLatin1Char(' ')),
                          node->object()->objectName(), node->text(QAccessible::Name))
                     .arg(int(node->role()))
                     .arg(state_bits, 0, 16)
                     .arg(node->text(QAccessible::Description), node->text(QAccessible::Value));
  line += QStringLiteral(" actions %1 at %2,%3 %4x%5 labels %6 text %7\n")
              .arg(actions == nullptr ? QStringLiteral("none") : actions->actionNames().join(u','))
              .arg(rect.x() - origin.x())
              .arg(rect.y() - origin.y())
              .arg(rect.width())
              .arg(rect.height())
              .arg(labels.join(u','))
              .arg(node->textInterface() != nullptr);
  for (int i = 0; i < node->childCount(); ++i)
    line += Dump(node->child(i), window_origin, depth + 1);
  return line;
}

// The tree is the one recorded in accessibility_tree.txt; VANTREL_RECORD_TREE=FILE writes it.
TEST_F(Accessibility, TheTreeIsAsRecorded) {
  const QString dump = Dump(Accessible(window_.get()), window_->mapToGlobal(QPoint(0, 0)));
  if (const QString record = qEnvironmentVariable("VANTREL_RECORD_TREE"); !record.isEmpty()) {
    QFile out(record);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(dump.toUtf8());
  }
  QFile recorded(QStringLiteral(VANTREL_ACCESSIBILITY_TREE));
  ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
  EXPECT_EQ(dump.toStdString(), recorded.readAll().toStdString());
}

TEST_F(Accessibility, NamesSayWhatEachControlIs) {
  const std::vector<std::pair<const char*, const char*>> names = {
      {"Label1", "Strength"},
      {"STA", "Strength value"},
      {"STAp", "Raise Strength"},
      {"STAm", "Lower Strength"},
      {"LKAp", "Raise Luck"},
      {"Label12", "Hit Points"},
      {"MEA", "Melee Damage value"},
      {"BAT", "Barter"},
      {"UNA", "Unarmed value"},
      {"PAA", "Points value"},
      {"TAGS", "Tags left"},
      {"RST", "Reset"},
      // Read as "Tags left 3": a box is read as the caption that labels it.
      {"Label17", "Tags left"},
      // The captions abbreviate, which a screen reader would spell out letter by letter.
      {"Label11", "Damage Resistance"},
      {"Label13", "Melee Damage"},
      {"DRA", "Damage Resistance value"},
  };
  for (const auto& [control, name] : names) {
    EXPECT_EQ(Accessible(Control(Q(control)))->text(QAccessible::Name), Q(name)) << control;
  }
}

TEST_F(Accessibility, ClickableLabelsAreButtons) {
  for (const char* name : {"STAp", "STAm", "LKAm", "BAT", "UNT", "RST"}) {
    EXPECT_EQ(Accessible(Control(Q(name)))->role(), QAccessible::Button) << name;
  }
  EXPECT_EQ(Accessible(Control(Q("Label1")))->role(), QAccessible::StaticText);
}

// A control's description says what it is or does. Most say what their tooltip says; the headers
// and "Reset" share Strength's tooltip, which describes none of them, so they say otherwise or
// nothing, and their tooltips stay. A box tells what its caption tells, since a screen reader
// speaks the description of a box and not that of a caption: so each tooltip can be heard.
TEST_F(Accessibility, DescriptionsDescribeTheirControls) {
  const QString strength_tip = TooltipAt(Q("Label1"));
  const std::vector<std::pair<const char*, QString>> descriptions = {
      {"Label1", strength_tip},
      {"BAT", TooltipAt(Q("BAT"))},
      {"SNT", TooltipAt(Q("SNT"))},
      {"Label11", TooltipAt(Q("Label11"))},
      {"RST", Q("Brings back the starting character.")},
      {"Label19", {}},
      {"Label20", {}},
      {"Label21", {}},
      {"STAp", {}},
      {"STA", strength_tip},
      {"LKA", TooltipAt(Q("Label7"))},
      {"DRA", TooltipAt(Q("Label11"))},
      {"BAA", TooltipAt(Q("BAT"))},
      {"APA", {}},
      {"TAGS", {}},
  };
  for (const auto& [name, description] : descriptions) {
    EXPECT_EQ(Accessible(Control(Q(name)))->text(QAccessible::Description), description) << name;
  }
  for (const char* name : {"Label19", "Label20", "Label21", "RST"})
    EXPECT_EQ(TooltipAt(Q(name)), strength_tip) << name;
}

// The focus at start says where a screen-reader user has arrived and how to go on, and stays
// in the empty box beside the prompt. That box shows nothing, so that a review of the screen,
// which reads what shows, passes it by, even while it holds the focus; every other control shows.
TEST_F(Accessibility, TheFocusAtStartSaysWhereTheUserIs) {
  QAccessibleInterface* frame = Accessible(window_.get());
  QAccessibleInterface* focus = frame->focusChild();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->object(), Find(Q("Text1")));
  EXPECT_EQ(focus->text(QAccessible::Name), Q("Character designer"));
  EXPECT_TRUE(focus->text(QAccessible::Description).contains(Q("review commands")))
      << focus->text(QAccessible::Description).toStdString();
  EXPECT_EQ(Box(Q("Text1"))->text(), Q(""));
  EXPECT_TRUE(focus->state().focused);
  for (int i = 0; i < frame->childCount(); ++i) {
    QAccessibleInterface* child = frame->child(i);
    EXPECT_EQ(child->state().invisible, child == focus)
        << child->object()->objectName().toStdString();
  }
}

// Without a mouse, assistive technology presses a label through its press action, which does
// what a click does; a hidden label offers none and does nothing.
TEST_F(Accessibility, EveryShownClickableLabelOffersAPressThatClicksIt) {
  const auto press = [&](const char* name) {
    QAccessibleActionInterface* actions = Accessible(Control(Q(name)))->actionInterface();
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
  QAccessibleActionInterface* hidden = Accessible(Control(Q("LKAm")))->actionInterface();
  ASSERT_NE(hidden, nullptr);
  EXPECT_TRUE(hidden->actionNames().isEmpty());
  hidden->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Box(Q("LKA"))->text(), Q("1"));
}

// A percentage reads with its unit, which the caption beside its box shows, as the eye reads the
// two; the unit is no part of the box, which selects and copies its number alone.
TEST_F(Accessibility, PercentagesReadWithTheirUnit) {
  for (const auto& [name, text] : {std::pair("CCA", "5%"), std::pair("DRA", "0%")}) {
    QAccessibleInterface* box = Accessible(Control(Q(name)));
    EXPECT_EQ(box->text(QAccessible::Value), Q(text)) << name;
    QAccessibleTextInterface* read = box->textInterface();
    EXPECT_EQ(read->text(0, read->characterCount()), Q(text)) << name;
    EXPECT_FALSE(read->characterRect(1).isEmpty()) << name;
    read->setSelection(0, 0, read->characterCount());
    EXPECT_EQ(Box(Q(name))->selectedText(), Box(Q(name))->text()) << name;
  }
  Click(Q("LKAp"));
  EXPECT_EQ(Accessible(Control(Q("CCA")))->text(QAccessible::Value), Q("6%"));
  EXPECT_EQ(Accessible(Control(Q("STA")))->text(QAccessible::Value), Q("5"));  // no unit
}

// The boxes read as text that cannot be written: read-only, with no editable-text interface, and
// a value set through assistive technology is refused.
TEST_F(Accessibility, ValueBoxesAreReadOnlyText) {
  for (const char* name : {"STA", "MEA", "BAA", "PAA", "TAGS", "Text1"}) {
    QAccessibleInterface* box = Accessible(Control(Q(name)));
    EXPECT_TRUE(box->state().readOnly) << name;
    EXPECT_FALSE(box->state().editable) << name;
    EXPECT_EQ(box->editableTextInterface(), nullptr) << name;
    QAccessibleTextInterface* text = box->textInterface();
    ASSERT_NE(text, nullptr) << name;
    EXPECT_EQ(text->text(0, text->characterCount()), Box(Q(name))->text()) << name;
  }
  QAccessibleInterface* strength = Accessible(Control(Q("STA")));
  strength->setText(QAccessible::Value, Q("99"));
  EXPECT_EQ(Box(Q("STA"))->text(), Q("5"));
  QAccessibleTextInterface* text = strength->textInterface();
  text->setSelection(0, 0, 1);
  EXPECT_EQ(Box(Q("STA"))->selectedText(), Q("5"));  // selecting stays possible
}

TEST_F(Accessibility, ATaggedTitleSaysSo) {
  Click(Q("BAT"));
  EXPECT_EQ(Accessible(Control(Q("BAT")))->text(QAccessible::Name), Q("Barter, tagged"));
  Click(Q("BAT"));
  EXPECT_EQ(Accessible(Control(Q("BAT")))->text(QAccessible::Name), Q("Barter"));
}

TEST_F(Accessibility, ValueBoxesExposeTheirValueText) {
  EXPECT_EQ(Accessible(Control(Q("HPA")))->text(QAccessible::Value), Q("200"));
  Click(Q("ENAp"));
  EXPECT_EQ(Accessible(Control(Q("HPA")))->text(QAccessible::Value), Q("220"));
  EXPECT_EQ(Accessible(Control(Q("ENA")))->text(QAccessible::Value), Q("6"));
}

// A box is labelled by the caption of its row, so that a screen reader reads it as that caption
// and its number ("Strength 5"); and its text is one run, of which a screen reader reads all.
TEST_F(Accessibility, ValueBoxesAreLabelledByTheirCaptions) {
  const std::vector<std::pair<const char*, const char*>> labels = {
      {"STA", "Label1"}, {"LKA", "Label7"}, {"APA", "Label8"},  {"SKA", "Label14"},
      {"BAA", "BAT"},    {"UNA", "UNT"},    {"PAA", "Label30"}, {"TAGS", "Label17"},
  };
  for (const auto& [box, label] : labels) {
    const auto relations = Accessible(Control(Q(box)))->relations(QAccessible::Label);
    ASSERT_EQ(relations.size(), 1) << box;
    EXPECT_EQ(relations.front().first->object(), Control(Q(label))) << box;
    EXPECT_EQ(relations.front().second, QAccessible::Label) << box;
  }
  EXPECT_TRUE(Accessible(Control(Q("Text1")))->relations(QAccessible::Label).isEmpty());

  QAccessibleTextInterface* text = Accessible(Control(Q("HPA")))->textInterface();
  int start = -1;
  int end = -1;
  text->attributes(1, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(0, 3));
}

// After each operation the status line says what it did, in one sentence, whether the label was
// clicked or pressed through assistive technology; the window shows none of it.
TEST_F(Accessibility, EachOperationIsAnnouncedInOneSentence) {
  QAccessibleInterface* frame = Accessible(window_.get());
  QAccessibleInterface* status = frame->child(frame->childCount() - 1);
  ASSERT_EQ(status->role(), QAccessible::StatusBar);
  ASSERT_EQ(status->childCount(), 1);
  QAccessibleInterface* message = status->child(0);
  EXPECT_EQ(message->role(), QAccessible::Notification);
  EXPECT_EQ(message->parent(), status);
  EXPECT_TRUE(message->state().invisible);
  // The status line shows, for a screen reader's command that reads the status bar, but on no
  // screen, so that no review of the screen meets it.
  EXPECT_FALSE(status->state().invisible);
  const QRect place = status->rect();
  for (const QScreen* screen : QGuiApplication::screens())
    EXPECT_FALSE(screen->geometry().intersects(place)) << place.x() << "," << place.y();
  EXPECT_FALSE(place.isEmpty());
  const QImage before = Grab();

  const auto press = [&](const char* name) {
    Accessible(Control(Q(name)))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
  };
  const std::vector<std::pair<std::vector<const char*>, const char*>> cases = {
      {{"STAp"}, "Strength 6, 4 points left"},
      {{"STAm"}, "Strength 5, 5 points left"},
      {{"BAT"}, "Barter tagged, 30, 2 tags left"},
      {{"BAT"}, "Barter untagged, 15, 3 tags left"},
      {{"BGT", "EWT", "EXT"}, "Explosives tagged, 30, no tags left"},
      {{"LPT"}, "Lockpick not tagged, no tags left"},
      {{"LKAp", "LKAp", "LKAp", "LKAp"}, "Luck 9, 1 point left"},
      {{"LKAp"}, "Luck 10, no points left"},
      {{"BAT", "RST"}, "Reset: every attribute 5, 5 points left, no skill tagged, 3 tags left"},
  };
  for (const auto& [labels, sentence] : cases) {
    for (const char* label : labels)
      press(label);
    EXPECT_EQ(message->text(QAccessible::Name), Q(sentence)) << labels.back();
    EXPECT_EQ(status->text(QAccessible::Name), Q(sentence)) << labels.back();
  }
  EXPECT_EQ(Grab(), before);  // the window as it opened: nothing of the status line shows

  Click(Q("AGAp"));
  EXPECT_EQ(message->text(QAccessible::Name), Q("Agility 6, 4 points left"));
}

}  // namespace
}  // namespace vantrel::testing
