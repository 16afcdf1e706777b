// morva: converts CANDY5/CANDY4 plot files into Ngraph GRA files.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::puts("morva " MORVA_VERSION);
  return 0;
}
