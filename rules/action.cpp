// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include "rules/action.h"

namespace vantrel {
namespace {

// Carries an Action out on a sheet: std::visit picks the overload for the alternative the variant
// holds, so an alternative added to Action does not compile until Applier has an overload for it.
struct Applier {
  CharacterSheet& sheet;
  void operator()(action::Increase increase) const { sheet.Increase(increase.attribute); }
  void operator()(action::Decrease decrease) const { sheet.Decrease(decrease.attribute); }
  void operator()(action::ToggleTag toggle) const { sheet.ToggleTag(toggle.skill); }
  void operator()(action::Reset /*reset*/) const { sheet.Reset(); }
};

}  // namespace

void Apply(CharacterSheet& sheet, const Action& action) {
  std::visit(Applier{sheet}, action);
}

}  // namespace vantrel
