// The result graphs built from the results record read from a plot data
// file: which graph shows which values, in report units, with the captions,
// axis captions and curve names of the project (ASD or LRFD, compression or
// uplift, depths or elevations, cases by diameter or by length).
#pragma once

#include <QString>
#include <array>

#include "core/PlotDataFile.h"
#include "graphs/ResultGraphs.h"

// Fills the graphs from what the reader made of a plot data file, with the
// captions of the project it was read with (read.results.project). After a
// failed read the graphs of the sections the reading reached show what was
// read, the others keep what they held. Returns false, with nothing built
// after the capacity graphs, when their curves would need far more points
// than the file holds values (a file whose cases differ wildly in length).
bool BuildResultGraphs(TResultGraphs& graphs, const kelda::core::PlotDataRead& read);

// The design side, base and total of a capacity row in report units, as the
// graphs show them: those of the file (the LRFD factored values, or QS / FST,
// QB / FSB and QDN), or, for rows of five values, QS / FST, QB / FSB (QB in
// uplift) and their sum.
std::array<long double, 3> DesignValues(const kelda::CapacityRow& row, bool rowsHoldDesignValues,
                                        const kelda::Project& project);

// Soil-layer curves of one graph from the layer table, when the graph has a
// curve with a point; with elevations the ground surface is at ValElevation.
void AddLayersGraphPlot(TGraphPlot& graph, const kelda::Project& project);

// The name of a load distribution curve: the load on the shaft head, "P = 120
// tons" (English, `units` = 1) or "P = 1068 kN" (SI).
QString HeadLoadName(long double load, int units);
