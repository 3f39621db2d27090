// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#pragma once

#include <compare>

namespace vantrel {

// A value of the sheet, exact to one half: it is held as a whole count of halves, so that any
// number of half-point steps adds up without rounding error.
class Amount {
 public:
  constexpr Amount() = default;

  static constexpr Amount Whole(int n) { return Amount(2 * n); }
  static constexpr Amount Halves(int n) { return Amount(n); }

  constexpr int halves() const { return halves_; }
  constexpr bool IsWhole() const { return halves_ % 2 == 0; }
  // The greatest whole number not above the value (towards minus infinity).
  constexpr int RoundedDown() const { return halves_ >= 0 ? halves_ / 2 : -((1 - halves_) / 2); }

  constexpr Amount operator-() const { return Amount(-halves_); }
  constexpr Amount& operator+=(Amount other) {
    halves_ += other.halves_;
    return *this;
  }
  friend constexpr Amount operator+(Amount a, Amount b) { return a += b; }
  friend constexpr Amount operator-(Amount a, Amount b) { return a += -b; }
  friend constexpr Amount operator*(int factor, Amount a) { return Amount(factor * a.halves_); }

  constexpr auto operator<=>(const Amount&) const = default;

 private:
  constexpr explicit Amount(int halves) : halves_(halves) {}

  int halves_ = 0;
};

inline constexpr Amount kHalf = Amount::Halves(1);

}  // namespace vantrel
