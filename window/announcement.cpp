// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "window/announcement.h"

#include <QLatin1String>
#include <QStringList>

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <variant>

#include "rules/tables.h"
#include "window/layout.h"

namespace vantrel {
namespace {

// A count of 0 is worded with the plural, "no points left"; 1 gives "1 point left" and 4 gives "4
// points left".
QString Left(int count, const char* one, const char* many) {
  return count == 0
             ? QStringLiteral("no %1 left").arg(QLatin1String(many))
             : QStringLiteral("%1 %2 left").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

QString PointsLeft(const CharacterSheet& sheet) {
  return Left(sheet.Points(), "point", "points");
}
QString TagsLeft(const CharacterSheet& sheet) {
  return Left(sheet.TagsLeft(), "tag", "tags");
}

QString Caption(std::string_view text) {
  return layout::ToQString(text);
}

}  // namespace

// Only the sheet after the operation is known here, so a refused increase or decrease is not told
// apart: it reads out the unchanged value and points.
QString Announcement(const CharacterSheet& after, const Action& action) {
  return std::visit(
      [&](const auto& operation) -> QString {
        using Operation = std::decay_t<decltype(operation)>;
        if constexpr (std::is_same_v<Operation, action::Reset>) {
          return QStringLiteral("Reset: %1").arg(InBrief(after));
        } else if constexpr (std::is_same_v<Operation, action::ToggleTag>) {
          const Skill skill = operation.skill;
          const QString name = Caption(kSkills[Index(skill)].caption);
          // Only a tag refused for want of one leaves the skill untagged with none left.
          if (!after.Tagged(skill) && after.TagsLeft() == 0) {
            return QStringLiteral("%1 not tagged, %2").arg(name, TagsLeft(after));
          }
          // Each arg call fills the lowest-numbered markers still open, so the order of the calls
          // is the order of the sentence: name and state, shown value, tags left.
          return QStringLiteral("%1 %2, %3, %4")
              .arg(name,
                   after.Tagged(skill) ? QStringLiteral("tagged") : QStringLiteral("untagged"))
              .arg(after.Shown(skill))
              .arg(TagsLeft(after));
        } else {
          // Increase and Decrease share this branch. An alternative added to Action without an
          // attribute member would not compile here, and so cannot go unannounced.
          const Attribute attribute = operation.attribute;
          return QStringLiteral("%1 %2, %3")
              .arg(Caption(kAttributes[Index(attribute)].caption))
              .arg(after.Value(attribute))
              .arg(PointsLeft(after));
        }
      },
      action);
}

QString InBrief(const CharacterSheet& sheet) {
  const auto value = [&sheet](std::size_t i) { return sheet.Value(static_cast<Attribute>(i)); };
  QStringList attributes;
  bool alike = true;
  // The cast in value needs the Attribute enumerators to run from 0 in the order of kAttributes.
  // Every attribute is compared with the first: all at 5 gives "every attribute 5", while one
  // raised to 6 makes the whole list be read out instead.
  for (std::size_t i = 0; i < kAttributeCount; ++i) {
    attributes << QStringLiteral("%1 %2").arg(Caption(kAttributes[i].caption)).arg(value(i));
    alike = alike && value(i) == value(0);
  }
  QStringList tagged;
  for (std::size_t i = 0; i < kSkillCount; ++i) {
    if (sheet.Tagged(static_cast<Skill>(i))) tagged << Caption(kSkills[i].caption);
  }
  return QStringList{
      alike ? QStringLiteral("every attribute %1").arg(value(0)) : attributes.join(u", "),
      PointsLeft(sheet),
      tagged.isEmpty() ? QStringLiteral("no skill tagged")
                       : tagged.join(QStringLiteral(" and ")) + QStringLiteral(" tagged"),
      TagsLeft(sheet)}
      .join(u", ");
}

}  // namespace vantrel
