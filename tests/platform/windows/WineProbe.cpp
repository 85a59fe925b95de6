// Says that it ran and how wide its pointers are: a build whose programs cannot run
// under this Wine (32-bit ones without Wine's 32-bit part) would otherwise end with 0
// and say nothing, as if every test had passed.
#include <cstdio>

int main() {
  std::printf("Flimmerbox probe: %u-byte pointers\n", static_cast<unsigned>(sizeof(void*)));
  return 0;
}
