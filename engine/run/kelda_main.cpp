// Command-line runner: analyses one project with the engine library.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::fprintf(stderr, "kelda: not built yet\n");
  return 64;
}
