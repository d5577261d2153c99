// A stand-in for the engine library in the window program's run tests: it
// reads the run-file list like the engine, writes a report, a small plot data
// file and the work files, and returns 0.
#include <fstream>
#include <string>
#include <vector>

extern "C" __attribute__((visibility("default"))) int IKELDA(int code) {
  if (code != 6) return 1;
  std::ifstream names("names.dat");
  std::vector<std::string> lines;
  for (std::string line; std::getline(names, line);) lines.push_back(line);
  if (lines.size() < 11) return 2;
  std::ofstream(lines[3]) << "REPORT\n";
  std::ofstream(lines[5]) << "RUN NOTES\n";
  std::ofstream(lines[6]) << "T-Z LISTING\n";
  for (size_t k = 7; k < 11; ++k) std::ofstream(lines[k]) << "work\n";
  std::ofstream("TZDIAM.DAT") << "1\n";
  std::ofstream plot(lines[4]);
  plot << "1 3 1\n0 0 0 0 0 0 0\n20 0 0 0 0 0 0\n21 40 30 70 16 10 26\n";
  for (int k = 1; k <= 15; ++k) plot << 5 * k << " " << 0.1 * k << " " << 2 * k << " 0.01\n";
  return 0;
}
