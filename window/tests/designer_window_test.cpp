// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QPainter>
#include <QStyleHints>
#include <QTest>
#include <QToolTip>

#include "designer_fixture.h"
#include "window/layout.h"

namespace vantrel::testing {
namespace {

QString Q(const char* text) {
  return QString::fromLatin1(text);
}

constexpr const char* kAttributeStems[] = {"ST", "PR", "EN", "CH", "IN", "AG", "LK"};

TEST_F(DesignerTest, OpensOnTheStartingSheet) {
  EXPECT_EQ(Mismatch(), "");
  EXPECT_EQ(Box(Q("TAGS"))->text(), Q("3"));
  for (const char* stem : kAttributeStems) {
    EXPECT_EQ(Box(Q(stem) + "A")->text(), Q("5")) << stem;
    EXPECT_TRUE(Find(Q(stem) + "Ap")->isVisible()) << stem;
    EXPECT_TRUE(Find(Q(stem) + "Am")->isVisible()) << stem;
  }
  for (const char* box : {"BAA", "SGA", "UNA", "SKA"})
    EXPECT_EQ(Box(Q(box))->text(), Q("15"));
  EXPECT_TRUE(Box(Q("Text1"))->text().isEmpty());
}

TEST_F(DesignerTest, IsAFixedWindowOfTheDrawnSize) {
  EXPECT_EQ(window_->size(), QSize(783, 623));
  EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
  EXPECT_EQ(window_->windowTitle(), Q("Vantrel Character Designer"));
  const Qt::WindowFlags flags = window_->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(window_->windowIcon().isNull());
  EXPECT_EQ(window_->windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
}

// Pixel rectangles, from the layout's twips at 15 to a pixel, rounded to the nearest pixel.
TEST_F(DesignerTest, PlacesEveryKindOfControlWhereTheLayoutPutsIt) {
  const std::vector<std::pair<const char*, QRect>> expected = {
      {"Label1", {136, 110, 89, 25}},   {"STAm", {224, 110, 17, 17}},
      {"STA", {240, 110, 33, 18}},      {"STAp", {272, 110, 17, 17}},
      {"Label7", {136, 254, 89, 25}},   {"LKAp", {272, 254, 17, 17}},
      {"Label8", {312, 110, 120, 25}},  {"APA", {440, 110, 33, 18}},
      {"SKA", {440, 254, 33, 18}},      {"Label16", {472, 158, 25, 17}},
      {"Label23", {472, 182, 25, 17}},  {"BAT", {512, 110, 147, 21}},
      {"BAA", {660, 110, 25, 18}},      {"UNT", {512, 398, 147, 21}},
      {"UNA", {660, 398, 25, 18}},      {"Label30", {136, 286, 89, 25}},
      {"PAA", {240, 286, 33, 18}},      {"Label17", {512, 430, 105, 25}},
      {"TAGS", {660, 430, 25, 18}},     {"Label19", {160, 78, 105, 17}},
      {"Label20", {352, 78, 105, 17}},  {"Label21", {544, 78, 105, 17}},
      {"Label15", {160, 470, 17, 17}},  {"Text1", {171, 470, 7, 18}},
      {"Label18", {177, 470, 176, 17}}, {"RST", {544, 470, 105, 17}},
      {"Shape4", {544, 470, 105, 17}},
  };
  for (const auto& [name, rect] : expected) {
    EXPECT_EQ(RectOf(Q(name)), rect) << name;
  }
  // The lines and the other outlines are painted by the window: DrawsEveryColourWhereItBelongs
  // finds them in its pixels.
}

// Every caption of the three columns, top to bottom, one row apart; then one label of every other
// kind, and the "-" labels all: each caption with its alignment, written from the top of its label.
TEST_F(DesignerTest, CaptionsReadAsDrawnAndAligned) {
  const std::vector<std::vector<std::pair<const char*, const char*>>> columns = {
      {{"Label1", "Strength"},
       {"Label2", "Perception"},
       {"Label3", "Endurance"},
       {"Label4", "Charisma"},
       {"Label5", "Intelligence"},
       {"Label6", "Agility"},
       {"Label7", "Luck"}},
      {{"Label8", "Action Points"},
       {"Label9", "Carry Weight"},
       {"Label10", "Critical Chance"},
       {"Label11", "Dmg Resist"},
       {"Label12", "Hit Points"},
       {"Label13", "Melee Dmg"},
       {"Label14", "Skill Points"}},
      {{"BAT", "Barter"},
       {"BGT", "Big Guns"},
       {"EWT", "Energy Weapons"},
       {"EXT", "Explosives"},
       {"LPT", "Lockpick"},
       {"MDT", "Medicine"},
       {"MWT", "Melee Weapons"},
       {"RPT", "Repair"},
       {"SCT", "Science"},
       {"SGT", "Small Guns"},
       {"SNT", "Sneak"},
       {"SPT", "Speech"},
       {"UNT", "Unarmed"}},
  };
  constexpr int kFirstRowTop = 110;
  constexpr int kRowPitch = 24;
  for (const auto& column : columns) {
    for (std::size_t row = 0; row < column.size(); ++row) {
      const auto& [name, text] = column[row];
      EXPECT_EQ(CaptionOf(Q(name)).toStdString(), text) << name;
      EXPECT_EQ(AlignmentOf(Q(name)), Qt::AlignLeft | Qt::AlignTop) << name;
      EXPECT_EQ(RectOf(Q(name)).y(), kFirstRowTop + kRowPitch * static_cast<int>(row)) << name;
    }
  }

  constexpr Qt::Alignment left = Qt::AlignLeft;
  constexpr Qt::Alignment centred = Qt::AlignHCenter;
  struct Caption {
    const char* label;
    const char* text;
    Qt::Alignment alignment;
  };
  std::vector<Caption> captions = {
      {"STAp", "+", left},
      {"LKAp", "+", left},
      {"Label16", "%", left},
      {"Label23", "%", left},
      {"Label30", "Points", left},
      {"Label17", "Tags", left},
      {"Label19", "T.O.R.V.A.L.E.", centred},
      {"Label20", "Statistics", centred},
      {"Label21", "Skills", centred},
      {"Label15", ">", left},
      {"Label18", "Created By: Vellrick", left},
      {"RST", "Reset", centred},
  };
  for (const char* minus : {"STAm", "PRAm", "ENAm", "CHAm", "INAm", "AGAm", "LKAm"})
    captions.push_back({minus, "-", centred});
  for (const auto& [name, text, alignment] : captions) {
    EXPECT_EQ(CaptionOf(Q(name)), Q(text)) << name;
    EXPECT_EQ(AlignmentOf(Q(name)), alignment | Qt::AlignTop) << name;
  }
}

// Every clickable label with the one operation it must call, written out here on purpose rather
// than read from the layout.
std::vector<std::pair<QString, Action>> Routes() {
  std::vector<std::pair<QString, Action>> routes;
  for (std::size_t a = 0; a < std::size(kAttributeStems); ++a) {
    const auto attribute = static_cast<Attribute>(a);
    routes.emplace_back(Q(kAttributeStems[a]) + "Ap", action::Increase{attribute});
    routes.emplace_back(Q(kAttributeStems[a]) + "Am", action::Decrease{attribute});
  }
  const char* titles[] = {"BAT", "BGT", "EWT", "EXT", "LPT", "MDT", "MWT",
                          "RPT", "SCT", "SGT", "SNT", "SPT", "UNT"};
  for (std::size_t s = 0; s < std::size(titles); ++s)
    routes.emplace_back(Q(titles[s]), action::ToggleTag{static_cast<Skill>(s)});
  routes.emplace_back(Q("RST"), action::Reset{});
  return routes;
}

TEST_F(DesignerTest, EveryClickableLabelCallsItsOneOperation) {
  const auto routes = Routes();
  ASSERT_EQ(routes.size(), 28U);
  for (const auto& [label, action] : routes) {
    // From a sheet where every operation has a visible effect: Luck at 4, Barter tagged.
    Click(Q("LKAm"));
    Click(Q("BAT"));
    CharacterSheet expected = window_->sheet();
    Apply(expected, action);
    Click(label);
    EXPECT_EQ(window_->sheet(), expected) << label.toStdString();
    EXPECT_EQ(Mismatch(), "") << label.toStdString();
    Click(Q("RST"));
  }
}

TEST_F(DesignerTest, ControlsThatAreNotRoutedDoNothingWhenClicked) {
  const CharacterSheet before = window_->sheet();
  for (const char* name : {"Label1", "Label8", "Label19", "Label18", "STA", "MEA", "BAA", "Label17",
                           "TAGS", "Shape4"}) {
    Click(Q(name));
  }
  ClickAt({400, 478});  // Line11
  ClickAt({300, 400});  // empty background inside the frame
  ClickAt({20, 20});    // the frame
  EXPECT_EQ(window_->sheet(), before);
}

TEST_F(DesignerTest, ClickingBarterTagsItAndAgainLaterUntagsIt) {
  const QPoint ground = Find(Q("BAT"))->geometry().bottomRight() - QPoint(4, 3);
  EXPECT_EQ(PixelAt(ground), kUntaggedColour);
  Click(Q("BAT"));
  EXPECT_EQ(Box(Q("BAA"))->text(), Q("30"));
  EXPECT_EQ(Box(Q("TAGS"))->text(), Q("2"));
  EXPECT_EQ(PixelAt(ground), kTaggedColour);
  Click(Q("BAT"));
  EXPECT_EQ(Box(Q("BAA"))->text(), Q("15"));
  EXPECT_EQ(Box(Q("TAGS"))->text(), Q("3"));
  EXPECT_EQ(PixelAt(ground), kUntaggedColour);
}

TEST_F(DesignerTest, SpendingTheLastPointHidesEveryPlusAndAPointBackShowsThem) {
  for (int i = 0; i < 5; ++i)
    Click(Q("PRAp"));  // Perception 10, Points 0
  for (const char* stem : kAttributeStems) {
    EXPECT_FALSE(Find(Q(stem) + "Ap")->isVisible()) << stem;
    EXPECT_TRUE(Find(Q(stem) + "Am")->isVisible()) << stem;
  }
  Click(Q("AGAm"));
  for (const char* stem : kAttributeStems) {
    EXPECT_EQ(Find(Q(stem) + "Ap")->isVisible(), Q(stem) != "PR") << stem;
  }
  EXPECT_EQ(Mismatch(), "");
}

TEST_F(DesignerTest, AHiddenPlusOrMinusDrawsNothingAndTakesNoClick) {
  for (int i = 0; i < 4; ++i)
    Click(Q("LKAm"));  // Luck 1: its "-" hidden
  for (int i = 0; i < 5; ++i)
    Click(Q("STAp"));  // Strength 10
  for (int i = 0; i < 4; ++i)
    Click(Q("PRAp"));  // Points 0: every "+" hidden
  const CharacterSheet before = window_->sheet();
  const QImage image = Grab();
  for (const char* hidden : {"STAp", "LKAm", "PRAp"}) {
    EXPECT_TRUE(AllOf(image, Find(Q(hidden))->geometry(), kUntaggedColour)) << hidden;
    Click(Q(hidden));
    DoubleClickAt(CentreOf(Q(hidden)));
  }
  EXPECT_EQ(window_->sheet(), before);
}

// With a button held, Qt hands a left press to the control where that button went down: it must not
// click that control while the pointer is elsewhere.
TEST_F(DesignerTest, APressWithAnotherButtonHeldClicksOnlyTheLabelUnderThePointer) {
  QWindow* window = window_->windowHandle();
  QTest::mousePress(window, Qt::RightButton, {}, CentreOf(Q("PRAp")));
  QTest::mouseClick(window, Qt::LeftButton, {}, CentreOf(Q("BAT")));
  QTest::mouseRelease(window, Qt::RightButton, {}, CentreOf(Q("BAT")));
  EXPECT_EQ(window_->sheet().Value(Attribute::Perception), 5);

  QTest::mousePress(window, Qt::MiddleButton, {}, CentreOf(Q("STAp")));
  QTest::mouseClick(window, Qt::LeftButton, {}, CentreOf(Q("STAp")));
  QTest::mouseRelease(window, Qt::MiddleButton, {}, CentreOf(Q("STAp")));
  EXPECT_EQ(window_->sheet().Value(Attribute::Strength), 6);
  EXPECT_EQ(Mismatch(), "");
}

TEST_F(DesignerTest, ADoubleClickCountsOnce) {
  DoubleClickAt(CentreOf(Q("STAp")));
  EXPECT_EQ(Box(Q("STA"))->text(), Q("6"));
  DoubleClickAt(CentreOf(Q("BAT")));
  EXPECT_EQ(Box(Q("BAA"))->text(), Q("30"));
  EXPECT_EQ(Box(Q("TAGS"))->text(), Q("2"));
  // Two single clicks, further apart than a double click, count twice.
  Click(Q("AGAp"));
  Click(Q("AGAp"));
  EXPECT_EQ(Box(Q("AGA"))->text(), Q("7"));
  EXPECT_EQ(Mismatch(), "");
}

// The skill titles are 3 px apart, within Qt's double-click distance: Qt hands a quick press on
// the next title to it as a double click. Only a second press on the label of the first, with the
// pointer still on it, is the second half of a double click.
TEST_F(DesignerTest, AQuickPressIsLostOnlyAsTheSecondPressOnTheSameLabel) {
  const QRect barter = Find(Q("BAT"))->geometry();
  const QRect big_guns = Find(Q("BGT"))->geometry();
  const QPoint barter_bottom(barter.center().x(), barter.bottom());
  const QPoint big_guns_top(big_guns.center().x(), big_guns.top());
  ASSERT_LE((big_guns_top - barter_bottom).manhattanLength(),
            QGuiApplication::styleHints()->mouseDoubleClickDistance());

  ClickAt(barter_bottom);
  QuickClickAt(big_guns_top);
  EXPECT_EQ(Box(Q("BAA"))->text(), Q("30"));
  EXPECT_EQ(Box(Q("BGA"))->text(), Q("30")) << "the quick click on Big Guns was lost";

  // Off Barter onto Big Guns and straight back: the next quick press on Barter is a new click.
  ClickAt(barter_bottom);
  QTest::mouseMove(window_->windowHandle(), big_guns_top);
  QTest::mouseMove(window_->windowHandle(), barter_bottom);
  QuickClickAt(barter_bottom);
  EXPECT_EQ(Box(Q("BAA"))->text(), Q("30")) << "Barter should have been untagged, then tagged";
  EXPECT_EQ(Box(Q("TAGS"))->text(), Q("1"));

  // A "-" hidden under the pointer by its own press, shown again later: a quick press on it after
  // a press on the box beside it is a click.
  const QRect minus = Find(Q("ENAm"))->geometry();
  for (int i = 0; i < 4; ++i)
    Click(Q("ENAm"));
  ASSERT_TRUE(Find(Q("ENAm"))->isHidden());
  Click(Q("ENAp"));
  ClickAt({minus.right() + 2, minus.center().y()});  // the Endurance box
  QuickClickAt({minus.right() - 1, minus.center().y()});
  EXPECT_EQ(Box(Q("ENA"))->text(), Q("1"));
  EXPECT_EQ(Mismatch(), "");
}

TEST_F(DesignerTest, ResetBringsBackTheWindowAsItOpened) {
  const QRect caret = Find(Q("Text1"))->geometry();  // blinks, so left out of the comparison
  auto without_caret = [&](QImage image) {
    for (int y = caret.top(); y <= caret.bottom(); ++y) {
      for (int x = caret.left(); x <= caret.right(); ++x)
        image.setPixel(x, y, 0);
    }
    return image;
  };
  const QImage opened = without_caret(Grab());
  for (const char* name : {"BAT", "SNT", "UNT", "LKAp", "STAp", "STAp", "STAp", "STAp", "ENAm",
                           "ENAm", "ENAm", "ENAm"}) {
    Click(Q(name));
  }
  ASSERT_NE(without_caret(Grab()), opened);
  Click(Q("RST"));
  EXPECT_EQ(window_->sheet(), CharacterSheet{});
  EXPECT_EQ(without_caret(Grab()), opened);
}

TEST_F(DesignerTest, ValueBoxesAlignStatisticsRightAndTheRestCentred) {
  for (const layout::Control& control : layout::Controls()) {
    if (control.kind != layout::Kind::TextBox) continue;
    const bool statistic = std::string_view("APA CWA CCA DRA HPA MEA SKA").find(control.name) !=
                           std::string_view::npos;
    const Qt::Alignment horizontal =
        Box(QString::fromStdString(control.name))->alignment() & Qt::AlignHorizontal_Mask;
    EXPECT_EQ(horizontal, statistic ? Qt::AlignRight : Qt::AlignHCenter) << control.name;
  }
}

TEST_F(DesignerTest, FocusStartsInTheEmptyBoxBesideThePromptAndShowsItsCaret) {
  EXPECT_EQ(QApplication::focusWidget(), Find(Q("Text1")));
  // Qt would give the focus to Text1 anyway on activation, as the first in the focus order; the
  // window sets it itself, before it is even shown.
  const DesignerWindow unshown;
  EXPECT_EQ(unshown.focusWidget(), unshown.findChild<QWidget*>(Q("Text1")));
  const QRect box = Find(Q("Text1"))->geometry();
  // The box itself is empty, so anything drawn in it is the caret.
  const auto caret_drawn = [&] { return !AllOf(Grab(), box, kUntaggedColour); };
  EXPECT_TRUE(QTest::qWaitFor(caret_drawn, 3000)) << "no caret in Text1";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !caret_drawn(); }, 3000)) << "the caret does not blink";
}

TEST_F(DesignerTest, ClickingALabelLeavesTheFocusAndClickingABoxTakesIt) {
  QWidget* start = QApplication::focusWidget();
  for (const char* label : {"STAp", "BAT", "Label1", "RST"}) {
    Click(Q(label));
    EXPECT_EQ(QApplication::focusWidget(), start) << label;
  }
  Click(Q("HPA"));
  EXPECT_EQ(QApplication::focusWidget(), Find(Q("HPA")));
}

TEST_F(DesignerTest, TypingIntoABoxChangesNothing) {
  Click(Q("STA"));
  QLineEdit* box = Box(Q("STA"));
  ASSERT_EQ(QApplication::focusWidget(), box);
  QTest::keyClicks(box, Q("123"));
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);  // select all, then type over it
  QTest::keyClicks(box, Q("9"));
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box->text(), Q("5"));
  box->selectAll();
  EXPECT_EQ(box->selectedText(), Q("5"));  // selecting is allowed
  Click(Q("STAp"));
  EXPECT_EQ(box->text(), Q("6"));
  EXPECT_EQ(window_->sheet().Value(Attribute::Strength), 6);
}

// Assistive technology can set a box's text past the box's own refusal of edits; the next
// showing of the sheet puts the value back, whichever value the operation changed.
TEST_F(DesignerTest, ABoxWrittenFromOutsideShowsTheSheetAgainAfterTheNextClick) {
  Box(Q("STA"))->setText(Q("99"));
  Click(Q("RST"));
  EXPECT_EQ(Box(Q("STA"))->text(), Q("5"));
  EXPECT_EQ(Mismatch(), "");
}

TEST_F(DesignerTest, CuttingFromABoxTakesNothingAndCopyingStillWorks) {
  Click(Q("HPA"));
  QLineEdit* box = Box(Q("HPA"));
  ASSERT_EQ(QApplication::focusWidget(), box);
  const QString untouched = Q("on the clipboard before");
  for (const QKeyCombination cut : {Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete}) {
    QApplication::clipboard()->setText(untouched);
    box->selectAll();
    QTest::keyClick(box, cut.key(), cut.keyboardModifiers());
    EXPECT_EQ(box->text(), Q("200"));
    EXPECT_EQ(QApplication::clipboard()->text(), untouched) << cut.toCombined();
  }
  box->selectAll();
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), Q("200"));
}

TEST_F(DesignerTest, ThePointerIsTheOrdinaryArrowEverywhere) {
  for (const QWidget* widget : window_->findChildren<QWidget*>()) {
    if (widget->parentWidget() != window_.get()) continue;
    EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor) << widget->objectName().toStdString();
  }
}

TEST_F(DesignerTest, TooltipsExplainTheirLabelsAndNoOtherControlHasOne) {
  const QString strength = TooltipAt(Q("Label1"));
  EXPECT_FALSE(strength.isEmpty());
  std::vector<QString> with_tooltip = {Q("Label1"),  Q("Label2"),  Q("Label3"),  Q("Label4"),
                                       Q("Label5"),  Q("Label6"),  Q("Label7"),  Q("Label11"),
                                       Q("Label19"), Q("Label20"), Q("Label21"), Q("RST")};
  for (const char* title : {"BAT", "BGT", "EWT", "EXT", "LPT", "MDT", "MWT", "RPT", "SCT", "SGT",
                            "SNT", "SPT", "UNT"}) {
    with_tooltip.push_back(Q(title));
  }
  ASSERT_EQ(with_tooltip.size(), 25U);
  for (const layout::Control& control : layout::Controls()) {
    const QString name = QString::fromStdString(control.name);
    const bool has_one = std::ranges::find(with_tooltip, name) != with_tooltip.end();
    EXPECT_EQ(TooltipAt(name).isEmpty(), !has_one) << control.name;
  }
  for (const char* same : {"Label19", "Label20", "Label21", "RST"}) {
    EXPECT_EQ(TooltipAt(Q(same)), strength) << same;
  }
  // Each tooltip is about its own label: key words of what it must explain.
  const std::vector<std::pair<const char*, std::vector<const char*>>> key_words = {
      {"Label1", {"Strength", "carry", "melee"}},
      {"Label2", {"Perception", "Explosives", "Lockpick", "Energy Weapons"}},
      {"Label3", {"Endurance", "health", "Big Guns", "Unarmed"}},
      {"Label4", {"Charisma", "Barter", "Speech"}},
      {"Label5", {"Intelligence", "Science", "Repair", "Medicine", "skill points"}},
      {"Label6", {"Agility", "Small Guns", "Sneak", "Action Points"}},
      {"Label7", {"Luck", "every skill", "critical"}},
      {"Label11", {"85 percent"}},
      {"BAT", {"Barter", "prices"}},
      {"BGT", {"Big Guns", "oversized"}},
      {"EWT", {"Energy Weapons", "laser", "plasma"}},
      {"EXT", {"Explosives", "mines", "grenades"}},
      {"LPT", {"Lockpick", "locked"}},
      {"MDT", {"Medicine", "healing", "anti-radiation"}},
      {"MWT", {"Melee Weapons", "weapon"}},
      {"RPT", {"Repair", "weapons and apparel", "custom-made"}},
      {"SCT", {"Science", "computer terminals"}},
      {"SGT", {"Small Guns", "firearms"}},
      {"SNT", {"Sneak", "unseen", "critical hit"}},
      {"SPT", {"Speech", "conversation"}},
      {"UNT", {"Unarmed", "hand-to-hand"}},
  };
  for (const auto& [name, words] : key_words) {
    for (const char* word : words) {
      EXPECT_TRUE(TooltipAt(Q(name)).contains(Q(word), Qt::CaseInsensitive))
          << name << " says nothing of " << word;
    }
  }
  for (const QWidget* widget : window_->findChildren<QWidget*>()) {
    if (std::ranges::find(with_tooltip, widget->objectName()) == with_tooltip.end()) {
      EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->objectName().toStdString();
    }
  }
}

TEST_F(DesignerTest, HoveringOverAHeaderShowsStrengthsTooltip) {
  const QString strength = TooltipAt(Q("Label1"));
  for (const char* header : {"RST", "Label21"}) {
    QTest::mouseMove(window_->windowHandle(), CentreOf(Q(header)));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000)) << header;
    EXPECT_EQ(QToolTip::text(), strength) << header;
    QToolTip::hideText();
    QTest::mouseMove(window_->windowHandle(), {300, 400});
  }
}

TEST_F(DesignerTest, DrawsEveryColourWhereItBelongs) {
  Click(Q("SGT"));
  const QImage image = Grab();
  const auto inside = [&](const char* name) {  // a pixel of the control's ground, clear of text
    return RectOf(Q(name)).bottomRight() - QPoint(3, 2);
  };
  EXPECT_EQ(Pixel(image, inside("SGT")), kTaggedColour);
  EXPECT_EQ(Pixel(image, inside("BAT")), kUntaggedColour);
  EXPECT_EQ(Pixel(image, inside("Label1")), kUntaggedColour);
  EXPECT_EQ(Pixel(image, inside("STA")), kUntaggedColour);
  for (const char* header : {"Label19", "Label20", "Label21", "RST"}) {
    EXPECT_EQ(Pixel(image, inside(header)), kTaggedColour) << header;
  }
  // The outlines and the lines in twips, copied here on purpose rather than read from the layout,
  // and rounded to the nearest pixel: every pixel of each is the line colour, and so are the
  // pixels of nothing else around it.
  const auto pixels = [](int twips) { return (2 * twips + 15) / 30; };
  const std::vector<std::pair<const char*, QRect>> outlines = {
      {"Shape1", {2400, 1170, 1575, 255}},
      {"Shape2", {5280, 1170, 1575, 255}},
      {"Shape3", {8160, 1170, 1575, 255}},
      {"Shape4", {8160, 7050, 1575, 255}},
  };
  for (const auto& [outline, twips] : outlines) {
    const QRect rect(pixels(twips.x()), pixels(twips.y()), pixels(twips.width()),
                     pixels(twips.height()));
    for (const QPoint edge :
         {QPoint(rect.center().x(), rect.top()), QPoint(rect.center().x(), rect.bottom()),
          QPoint(rect.left(), rect.center().y()), QPoint(rect.right(), rect.center().y())}) {
      EXPECT_EQ(Pixel(image, edge), kLineColour) << outline;
    }
  }
  const std::vector<std::pair<const char*, QLine>> lines = {
      {"Line1", {5280, 1290, 3960, 1290}},  {"Line2", {10200, 1290, 10200, 1530}},
      {"Line3", {8160, 1290, 6840, 1290}},  {"Line4", {10200, 1290, 9720, 1290}},
      {"Line5", {2400, 1290, 2040, 1290}},  {"Line6", {2040, 1290, 2040, 1530}},
      {"Line7", {2040, 6930, 2040, 7170}},  {"Line8", {2280, 7170, 2040, 7170}},
      {"Line9", {10200, 7170, 9720, 7170}}, {"Line10", {10200, 6930, 10200, 7170}},
      {"Line11", {8160, 7170, 5400, 7170}},
  };
  for (const auto& [line, twips] : lines) {
    // From end to end, both end pixels included, whichever way the line is given.
    const QPoint from(pixels(twips.x1()), pixels(twips.y1()));
    const QPoint to(pixels(twips.x2()), pixels(twips.y2()));
    const QRect rect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                     QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    EXPECT_TRUE(AllOf(image, rect, kLineColour)) << line;
    const bool across = rect.height() == 1;
    const QRect beside = across ? rect.translated(0, 1) : rect.translated(1, 0);
    const QRect other_side = across ? rect.translated(0, -1) : rect.translated(-1, 0);
    EXPECT_FALSE(AllOf(image, beside, kLineColour) || AllOf(image, other_side, kLineColour))
        << line << " is wider than one pixel or drawn off its place";
  }
  // The text colour, in a caption and in a value, and wherever text sits on the tagged colour:
  // the headers, "Reset" and a tagged title.
  for (const char* name : {"Label1", "HPA", "Label19", "Label20", "Label21", "RST", "SGT"}) {
    EXPECT_TRUE(AnyOf(image, RectOf(Q(name)), kTextColour)) << name;
  }
}

TEST_F(DesignerTest, TheFramePictureSurroundsTheSheetAtItsOwnSize) {
  const QImage frame(Q(":/vantrel/frame.gif"));
  ASSERT_EQ(frame.size(), QSize(842, 625));
  const QImage image = Grab();
  // Inside the picture's transparent middle, away from every control: the background colour.
  for (const QPoint point : {QPoint(300, 400), QPoint(140, 440), QPoint(680, 300)}) {
    EXPECT_EQ(qAlpha(frame.pixel(point)), 0);
    EXPECT_EQ(Pixel(image, point), kUntaggedColour) << point.x() << "," << point.y();
  }
  // Outside it, the picture's own opaque pixels, unscaled from the corner.
  for (const QPoint point : {QPoint(0, 0), QPoint(60, 300), QPoint(400, 30), QPoint(782, 622),
                             QPoint(700, 500), QPoint(126, 71)}) {
    EXPECT_EQ(qAlpha(frame.pixel(point)), 255);
    EXPECT_EQ(Pixel(image, point), frame.pixel(point) | 0xFF000000U)
        << point.x() << "," << point.y();
  }
}

// A tooltip shows wherever the pointer rests on its label, also while another window is active.
TEST_F(DesignerTest, TooltipsShowWhileTheWindowIsInactive) {
  QWidget other;
  other.resize(100, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ASSERT_FALSE(window_->isActiveWindow());
  QTest::mouseMove(window_->windowHandle(), CentreOf(Q("Label2")));
  EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
  EXPECT_TRUE(QToolTip::text().startsWith(Q("Perception"))) << QToolTip::text().toStdString();
  QToolTip::hideText();
}

// The application writes in the designer's font, but a tooltip and a value box's menu keep the
// desktop's own.
TEST_F(DesignerTest, TooltipsAndTheBoxesMenuKeepTheDesktopsFont) {
  const QString desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont).toString();
  ASSERT_NE(window_->font().toString(), desktop);
  QTest::mouseMove(window_->windowHandle(), {300, 400});
  QTest::mouseMove(window_->windowHandle(), CentreOf(Q("Label3")));
  ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
  const QWidgetList windows = QApplication::topLevelWidgets();
  const auto tooltip = std::ranges::find_if(windows, [](const QWidget* widget) {
    return widget->inherits("QTipLabel") && widget->isVisible();
  });
  ASSERT_NE(tooltip, windows.end());
  EXPECT_EQ((*tooltip)->font().toString(), desktop);
  QToolTip::hideText();

  QTest::mouseClick(window_->windowHandle(), Qt::RightButton, {}, CentreOf(Q("STA")));
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000));
  QWidget* menu = QApplication::activePopupWidget();
  EXPECT_TRUE(menu->inherits("QMenu"));
  EXPECT_EQ(menu->font().toString(), desktop);
  menu->close();
}

// Run again at other font DPIs: the text keeps its size against the layout, 13 px of it at any
// DPI (9.75 points at the layout's 96 dpi), so "Strength" spans the same pixels everywhere.
TEST_F(DesignerTest, TextKeepsItsSizeAgainstTheLayoutAtAnyFontDpi) {
  EXPECT_EQ(QFontInfo(window_->font()).pixelSize(), 13);
  QFont expected(QFontInfo(window_->font()).family());
  expected.setPixelSize(13);
  expected.setWeight(QFont::Bold);
  const int ink_width = QFontMetrics(expected).tightBoundingRect(Q("Strength")).width();

  const QImage image = Grab();
  const qreal scale = image.devicePixelRatio();
  const QRect label = RectOf(Q("Label1"));
  int first = -1;
  int last = -1;
  for (int x = int(label.left() * scale); x <= int(label.right() * scale); ++x) {
    for (int y = int(label.top() * scale); y <= int(label.bottom() * scale); ++y) {
      if (image.pixel(x, y) == kUntaggedColour) continue;
      if (first < 0) first = x;
      last = x;
      break;
    }
  }
  ASSERT_GE(first, 0) << "nothing drawn in the Strength caption";
  EXPECT_NEAR((last - first + 1) / scale, ink_width, 2.0);
}

// Run again with a German locale, where the decimal separator is a comma.
TEST_F(DesignerTest, MeleeDmgUsesTheRegionalDecimalSeparator) {
  const QByteArray expected = qEnvironmentVariableIsSet("VANTREL_TEST_MELEE_DMG")
                                  ? qgetenv("VANTREL_TEST_MELEE_DMG")
                                  : QByteArray("2.5");
  EXPECT_EQ(Box(Q("MEA"))->text(), QString::fromUtf8(expected));
  Click(Q("STAm"));
  Click(Q("STAm"));
  EXPECT_EQ(Box(Q("MEA"))->text(), QString::fromUtf8(expected).replace(Q("2"), Q("1")));
}

}  // namespace
}  // namespace vantrel::testing

namespace vantrel::testing {
namespace {

// Run again on a screen scaled by two: the layout stays in logical pixels and text is drawn at the
// screen's own resolution, not blown up from a small picture.
TEST_F(DesignerTest, KeepsItsLayoutAndSharpTextAtTheScreensScale) {
  const int scale = qEnvironmentVariableIsSet("VANTREL_TEST_SCALE")
                        ? qEnvironmentVariableIntValue("VANTREL_TEST_SCALE")
                        : 1;
  EXPECT_EQ(window_->size(), QSize(783, 623));
  const QImage image = Grab();
  EXPECT_EQ(image.size(), QSize(783, 623) * scale);
  if (scale == 1) return;
  const QRect caption = RectOf(QStringLiteral("Label1"));
  int blocks_with_detail = 0;
  for (int y = caption.top() * scale; y < caption.bottom() * scale; y += scale) {
    for (int x = caption.left() * scale; x < caption.right() * scale; x += scale) {
      const QRgb corner = image.pixel(x, y);
      if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner) ++blocks_with_detail;
    }
  }
  EXPECT_GT(blocks_with_detail, 20) << "text looks scaled up from one pixel per logical pixel";
}

}  // namespace
}  // namespace vantrel::testing
