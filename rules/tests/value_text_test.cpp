#include <gtest/gtest.h>

#include <regex>
#include <string>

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

// Every value the sheet can hold lies between 0 and 300 in half steps: its text must read back as
// the same number, written without sign, leading zeros or grouping.
TEST(ValueText, ReadsBackAsItsValueForEveryValueTheSheetCanHold) {
  for (const std::string separator : {".", ","}) {
    const std::regex form("(0|[1-9][0-9]*)(" + std::string(separator == "." ? "\\." : ",") + "5)?");
    for (int halves = 0; halves <= 600; ++halves) {
      const std::string text = ValueText(Amount::Halves(halves), separator);
      ASSERT_TRUE(std::regex_match(text, form)) << text;
      const std::size_t at = text.find(separator);
      const std::string with_point =
          at == std::string::npos ? text : text.substr(0, at) + "." + text.substr(at + 1);
      EXPECT_EQ(std::stod(with_point) * 2, halves) << text;
    }
  }
}

}  // namespace
}  // namespace vantrel
