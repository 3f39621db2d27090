// SPDX-FileCopyrightText: 2026 Vellrick
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "rules/value_text.h"

namespace vantrel {
namespace {

TEST(ValueText, WritesWholesAndHalves) {
  const std::vector<std::tuple<int, std::string, std::string>> cases = {
      // halves, separator, text
      {0, ".", "0"},
      {10, ".", "5"},
      {30, ".", "15"},
      {400, ".", "200"},
      {1, ".", "0.5"},
      {5, ".", "2.5"},
      {29, ".", "14.5"},
      {85, ".", "42.5"},
      {5, ",", "2,5"},
      {30, ",", "15"},
      {1, ",", "0,5"},
      {2000, ".", "1000"},
      {5, "\u066b", "2\u066b5"},  // a separator of more than one byte
  };
  for (const auto& [halves, separator, text] : cases) {
    EXPECT_EQ(ValueText(Amount::Halves(halves), separator), text) << halves << separator;
  }
}

// Digits alone, with no leading zero unless the whole part is 0.
bool IsPlainWholeNumber(std::string_view digits) {
  if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return false;
  return std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
}

// Every value the sheet can hold lies between 0 and 300 in half steps: its text must read back as
// the same number, written without sign, leading zeros or grouping.
TEST(ValueText, ReadsBackAsItsValueForEveryValueTheSheetCanHold) {
  for (const std::string separator : {".", ","}) {
    for (int halves = 0; halves <= 600; ++halves) {
      const std::string text = ValueText(Amount::Halves(halves), separator);
      const std::size_t at = text.find(separator);
      const std::string whole = text.substr(0, at);
      ASSERT_TRUE(IsPlainWholeNumber(whole)) << text;
      if (at != std::string::npos) {
        ASSERT_EQ(text.substr(at), separator + "5") << text;
      }
      EXPECT_EQ(std::stoi(whole) * 2 + (at == std::string::npos ? 0 : 1), halves) << text;
    }
  }
}

}  // namespace
}  // namespace vantrel
