// The runner's one-line summary of the first case, from the results.
#include <gtest/gtest.h>

#include "settlement/Summary.h"

namespace kelda {
namespace {

// One case of a 21 ft shaft (QU 300.456 tons, QDN 120.4, LRFD QU 150.2)
// whose trend line moves the head 0.1 in per 100 tons (0.1 m per 100 kN in
// SI): the movement at a load P is P / 1000.
Results oneCase(int method, bool lrfd, bool si) {
  Results results;
  results.project.fUnits = si ? 2 : 1;
  results.project.METHOD = method;
  results.project.LPD = 100.0;
  results.project.NLRFD = lrfd ? 1 : 0;
  results.problem.fUnits = results.project.fUnits;
  results.problem.METHOD = method;
  results.problem.NLRFD = results.project.NLRFD;
  CaseResult c;
  CapacityRow row;
  row.length = 21.0;
  row.total = 300.456;
  row.allowable = 120.4;
  row.lrfdTotal = 150.2;
  c.rows = {CapacityRow{}, row};
  c.designLoadReached = true;
  LoadSettlementCurve trend{};
  for (int k = 0; k < kTipSteps; ++k) trend[k] = {100.0 * (k + 1), 0.1 * (k + 1), 0.0, 0.0};
  c.curves = {trend};
  results.cases = {c};
  return results;
}

TEST(FirstCaseSummary, NamesTheLoadItsHeadMovementIsAt) {
  struct Case {
    int method;
    bool lrfd;
    bool si;
    const char* summary;
  };
  const Case cases[] = {
      // The design load given: at that load, 100 / 1000 = 0.1 in.
      {1, false, false,
       "design length 21.0 ft, ultimate capacity 300.46 tons, head movement 0.1000 in at the "
       "design load 100.0 tons"},
      // A design depth: at QDN, 120.4 / 1000 = 0.1204 in; under LRFD at LRFD QU,
      // 150.2 / 1000 = 0.1502 in.
      {2, false, false,
       "design length 21.0 ft, ultimate capacity 300.46 tons, head movement 0.1204 in at QDN "
       "120.40 tons"},
      {2, true, false,
       "design length 21.0 ft, ultimate capacity 300.46 tons, head movement 0.1502 in at LRFD QU "
       "150.20 tons"},
      // SI: 21 ft = 6.4 m, 300.456 tons = 2673.1 kN (the table's one decimal),
      // QDN 120.4 tons = 1071.17 kN, moving 1.07117 m.
      {2, false, true,
       "design length 6.4 m, ultimate capacity 2673.1 kN, head movement 1.071 m at QDN "
       "1071.2 kN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(firstCaseSummary(oneCase(c.method, c.lrfd, c.si)).value(), c.summary);
  }
}

TEST(FirstCaseSummary, SaysWhatItCannotGive) {
  Results beyond = oneCase(1, false, false);
  beyond.project.LPD = 5000.0;
  EXPECT_EQ(firstCaseSummary(beyond).value(),
            "design length 21.0 ft, ultimate capacity 300.46 tons, head movement beyond the "
            "computed curve at the design load 5000.0 tons");
  Results notComputed = oneCase(2, false, false);
  notComputed.cases.front().curves.clear();
  EXPECT_EQ(firstCaseSummary(notComputed).value(),
            "design length 21.0 ft, ultimate capacity 300.46 tons, head movement not computed");
  Results notReached = oneCase(1, false, false);
  notReached.cases.front().designLoadReached = false;
  EXPECT_EQ(firstCaseSummary(notReached).value(),
            "the design load 100.0 tons is not reached: the longest shaft, 21.0 ft, carries "
            "300.46 tons");
  Results noRows = oneCase(1, false, false);
  noRows.cases.front().rows.clear();
  EXPECT_FALSE(firstCaseSummary(noRows).has_value());
  EXPECT_FALSE(firstCaseSummary(Results{}).has_value());
}

}  // namespace
}  // namespace kelda
