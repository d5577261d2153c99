// Shafts with their base in rock or an intermediate geomaterial, run through
// the engine: a published rock-socket example, English projects against their
// exact SI twins, a side step that straddles the bottom of the layer above the
// socket, and a socket too short for its settlement method. (Drawn projects
// with every soil code at the tip: tests/engine/outputs.)
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Problem.h"
#include "engine/run/RunFixture.h"
#include "settlement/RockSocket.h"

namespace kelda {
namespace {

namespace fs = std::filesystem;
using testing_support::ProjectFolder;

const fs::path kProjects = fs::path(KELDA_SOURCE_DIR) / "tests/engine/settlement/projects";

using Curve = LoadSettlementCurve;

class RockTipRun : public ProjectFolder {
 protected:
  // Runs a committed project (CR LF line ends already) under this folder's name.
  int runProject(const fs::path& project) {
    fs::copy_file(project, file(".kd8d"), fs::copy_options::overwrite_existing);
    writeNames();
    return runAt();
  }
};

// Head movement at a head load, interpolated along the curve.
double movementAtLoad(const Curve& curve, double load) {
  for (int k = 1; k < kTipSteps; ++k) {
    const LoadSettlementPoint& a = curve[k - 1];
    const LoadSettlementPoint& b = curve[k];
    if (a.topLoad <= load && load <= b.topLoad && b.topLoad > a.topLoad) {
      return a.topMovement +
             (load - a.topLoad) * (b.topMovement - a.topMovement) / (b.topLoad - a.topLoad);
    }
  }
  return NAN;
}

TEST_F(RockTipRun, PublishedRockSocketExample) {
  // A socket of 3 ft by 15 ft in rock of qu = 3000 lb/sq in from the surface;
  // Ec = 3e6 lb/sq in, intact modulus 167,600 lb/sq in at RQD 100, so
  // Em = Ei and Ec/Em = 17.9. The settlement at the allowable load of 929 kips
  // by the published formula Q L / (A Ec) + Q I / (Ds Em), with I from curves
  // A and B at Ls/Ds = 5: I = 0.385 - 7.9 x (0.385 - 0.26) / 40 = 0.36031:
  //   929000 x 180 / (1017.88 x 3e6) = 0.05476 in,
  //   929000 x 0.36031 / (36 x 167600) = 0.05548 in, in all 0.1102 in.
  // Below the socket capacity the method's points lie on that line:
  // 0.00023733 in per ton.
  ASSERT_EQ(run("Published rock socket, 3 ft x 15 ft in rock of 3000 psi\n1 \n"
                "2 1 0.7 1 1 0 0 0 0 0 0\n3 3 1 45 0 0 3000000\n1 100 15 2 2.5\n"
                "7 40 \n432000 576000 3 0 3 0 167600 100 0 1 1 \n"
                "432000 576000 3 0 3 0 167600 100 0 1 1 \n"),
            0);
  const Curve curve = lastCurves()[0];
  EXPECT_NEAR(movementAtLoad(curve, 464.5), 0.1102, 0.0002);
  for (int k = 0; k < 9; ++k) {
    EXPECT_NEAR(curve[k].topMovement / curve[k].topLoad, 0.00023733, 2e-8) << k;
  }
}

TEST(StraddlingStep, StaysWithItsLayerInTheSocketMethod) {
  // SI: clay 0 - 4.2672 m (14 ft) over strong rock, a 0.9144 m (3 ft) shaft
  // with an ignored top portion of 3.05 m (10.00644 ft), so the side steps
  // end at 11.006, 12.006, 13.006 and 14.006 ft: the last one, below the
  // clay's bottom, was computed with the clay's parameters and belongs to the
  // clay. Q_o, the side resistance above the socket, is all four steps:
  //   0.55 x 50 kPa x 20.885 / 2000 = 0.287169 tons/sq ft over
  //   pi D = 3.142 x 0.9144 x 3.2808 = 9.42588 ft: 4 x 2.70681 = 10.8273 tons,
  // which is QS of the 14 ft row.
  Project p;
  p.fUnits = 2;
  p.METHOD = 2;
  p.DSTART = p.DIALIM = 0.9144;
  p.TOPLENG = 3.05;
  p.EPILE = 25e6;
  p.WTD = 30;
  p.PD = 9;
  p.FST = 2;
  p.FSB = 2.5;
  SoilLayer clay;
  clay.code = kClay;
  clay.bottom = 4.2672;
  clay.unitWeight = {19, 19};
  clay.shearStrength = {50, 50};
  clay.alpha = {0.55, 0.55};
  clay.Nc = {9, 9};
  SoilLayer rock;
  rock.code = kStrongRockSideAndEnd;
  rock.bottom = 20;
  rock.rockStrength = {10000, 10000};
  rock.concreteStrength = {30000, 30000};
  rock.discontinuitySpacing = {1, 1};
  rock.socketDiameter = {0.9144, 0.9144};
  rock.rockModulus = {1e6, 1e6};
  rock.RQD = {80, 80};
  p.layers = {clay, rock};
  const Results results = analyse(p);
  ASSERT_EQ(results.code, 0);
  const CaseResult& c = results.cases[0];
  const CapacityRow& at14 = c.rows[14 - static_cast<size_t>(c.rows.front().length)];
  ASSERT_EQ(at14.length, 14.0);
  EXPECT_NEAR(at14.side, 10.8273, 1e-4);

  // The socket method takes the clay's side resistance as Q_o and the rest of
  // QS as the socket's.
  settlement::StrongRockInput in;
  for (const SoilLayer& layer : results.problem.layers) {
    settlement::SocketLayer socketLayer;
    socketLayer.soilCode = layer.code;
    socketLayer.top = std::round(layer.top);
    socketLayer.bottom = std::round(layer.bottom);
    socketLayer.modulusTop = layer.rockModulus[kTop];
    socketLayer.modulusBottom = layer.rockModulus[kBottom];
    socketLayer.rqdTop = layer.RQD[kTop];
    socketLayer.rqdBottom = layer.RQD[kBottom];
    socketLayer.socketDiameterTop = layer.socketDiameter[kTop];
    in.layers.push_back(socketLayer);
  }
  in.layers[0].cumulativeSide = 10.8273;
  in.layers[1].cumulativeSide = c.rows.back().side;
  in.length = c.rows.back().length;
  in.diameter = results.problem.DSTART;
  in.baseResistance = c.rows.back().base;
  in.concreteModulus = concreteModulusTsf(results.problem);
  in.si = true;
  const Curve expected = settlement::strongRockCurve(in).curve;
  ASSERT_EQ(c.curves.size(), 1u);
  for (int k = 0; k < kTipSteps; ++k) {
    EXPECT_NEAR(c.curves[0][k].topLoad, expected[k].topLoad, 1e-3) << k;
    EXPECT_NEAR(c.curves[0][k].topMovement, expected[k].topMovement, 1e-8) << k;
  }
}

TEST(ShortDecomposedSocket, SaysItsCurveCannotBeComputed) {
  // A 5 ft shaft whose first foot in decomposed rock already carries the
  // design load: the socket (lambda_L = 0.2) is shorter than the zone of
  // influence of the closed form (zeta_R = ln(0.4 x 2.272) < 0), which gives
  // no numbers. The case says so, in the report too, and the run is no
  // success.
  Project p;
  p.METHOD = 1;
  p.LPD = 20;
  p.DSTART = p.DIALIM = 5;
  p.EPILE = 4.2e6;
  p.WTD = 40;
  p.FST = p.FSB = 2;
  SoilLayer rock;
  rock.code = kDecomposedRock;
  rock.bottom = 40;
  rock.unitWeight = {131.4, 131.4};
  rock.blowCount = {36, 51};
  rock.poissonRatio = {0.3, 0.3};
  p.layers = {rock};
  const Results results = analyse(p);
  ASSERT_EQ(results.code, 0);
  const CaseResult& c = results.cases[0];
  ASSERT_EQ(c.designLength, 1.0);
  EXPECT_EQ(c.settlementMethod, SettlementMethod::kDecomposedRock);
  EXPECT_FALSE(c.loadSettlementComputed);
  EXPECT_FALSE(results.ok());
  std::ostringstream report;
  writeReport(results, report);
  EXPECT_NE(report.str().find("     THE LOAD-SETTLEMENT CURVE OF THIS SHAFT CANNOT BE COMPUTED:\n"
                              "     ITS METHOD GIVES NO NUMBERS FOR THIS SOCKET OR SOIL\n"),
            std::string::npos);
  // A longer socket has its curve.
  p.LPD = 200;
  const Results longer = analyse(p);
  ASSERT_EQ(longer.code, 0);
  EXPECT_TRUE(longer.cases[0].loadSettlementComputed);
  EXPECT_TRUE(longer.ok());
}

// The load-settlement curve of the last run and the ratio of the SI report
// units to the English ones.
void expectTwins(const Curve& english, const Curve& si, const std::string& name) {
  for (int k = 0; k < kTipSteps; ++k) {
    ASSERT_GT(english[k].topMovement, 0.0) << name << k;
    EXPECT_NEAR(si[k].topLoad / 8.896, english[k].topLoad, 1e-7 * english[k].topLoad)
        << name << " " << k;
    // Inches against metres; the weak-rock method converts its socket movement
    // by 3.2808 and the shortening by 0.0254, which differ by 1e-5.
    EXPECT_NEAR(si[k].topMovement * 39.37, english[k].topMovement, 2e-5 * english[k].topMovement)
        << name << " " << k;
  }
}

TEST_F(RockTipRun, EnglishProjectsAndTheirSiTwinsAgree) {
  for (const char* name : {"strong", "weak", "decomposed"}) {
    const std::string base = std::string("twin-") + name;
    ASSERT_EQ(runProject(kProjects / (base + "-en.kd8d")), 0) << name;
    const std::vector<Curve> english = lastCurves();
    ASSERT_EQ(english.size(), 1u) << name;
    ASSERT_EQ(runProject(kProjects / (base + "-si.kd8d")), 0) << name;
    expectTwins(english[0], lastCurves()[0], name);
  }
}

}  // namespace
}  // namespace kelda
