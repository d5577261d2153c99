// A stand-in for the engine library in the window program's run tests: it
// reads the run-file list like the engine, writes a report, a small plot data
// file and the work files, and returns 0. Environment variables change what it
// does:
//   KELDA_FAKE_ENGINE_DELAY_MS  it first waits that long (a long run)
//   KELDA_FAKE_ENGINE_REPORT    the text of the report ("REPORT" otherwise)
//   KELDA_FAKE_ENGINE_RESULT    the result it returns, with a warning and an
//                               error block in the run notes
//   KELDA_FAKE_ENGINE_PID_FILE  it writes the id of its process to this file
//   KELDA_FAKE_ENGINE_KILLED    set: its process is killed after writing the
//                               report (as the system does when memory runs out)
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

int EnvironmentNumber(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int IKELDA(int code) {
  if (code != 6) return 1;
  std::ifstream names("names.dat");
  std::vector<std::string> lines;
  for (std::string line; std::getline(names, line);) lines.push_back(line);
  if (lines.size() < 11) return 2;
  const int delay = EnvironmentNumber("KELDA_FAKE_ENGINE_DELAY_MS");
  const char* reportText = std::getenv("KELDA_FAKE_ENGINE_REPORT");
  const std::string report = reportText ? reportText : "REPORT";
  const int result = EnvironmentNumber("KELDA_FAKE_ENGINE_RESULT");
  if (const char* pidFile = std::getenv("KELDA_FAKE_ENGINE_PID_FILE"))
    std::ofstream(pidFile) << ::getpid() << "\n";
  if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
  std::ofstream(lines[3]) << report << "\n";
  if (std::getenv("KELDA_FAKE_ENGINE_KILLED")) ::kill(::getpid(), SIGKILL);
  {
    std::ofstream notes(lines[5]);
    notes << "\n\n\n     - CASE ANALYZED      :     1\n"
             "       VARIATION LENGTH   :     1\n"
             "       VARIATION DIAMETER :     1\n\n"
             "      DIAMETER OF STEM          =    3.000  FT.\n";
    if (result != 0) {
      for (const char* ratio : {"1.50", "1.75"}) {
        notes << "                     WARNING MESSAGE                \n"
                 "   ------------------------------------------------------------\n"
                 "                SOCKET LENGTH/SOCKET DIAMETER =      "
              << ratio << "\n     L/D SHOULD BE GREATER THAN 2.0 AND LESS THAN 20.0\n\n\n";
      }
      notes << "\n   *********** NEED ANOTHER SOIL LAYER ************\n";
    }
  }
  std::ofstream(lines[6]) << "T-Z LISTING\n";
  for (size_t k = 7; k < 11; ++k) std::ofstream(lines[k]) << "work\n";
  std::ofstream("TZDIAM.DAT") << "1\n";
  std::ofstream plot(lines[4]);
  plot << "1 3 1\n0 0 0 0 0 0 0\n20 0 0 0 0 0 0\n21 40 30 70 16 10 26\n";
  for (int k = 1; k <= 15; ++k) plot << 5 * k << " " << 0.1 * k << " " << 2 * k << " 0.01\n";
  return result;
}
