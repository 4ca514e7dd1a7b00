// qwcms: init, register, serve.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: qwcms init|register|serve\n");
    return 2;
  }
  (void)argv;
  return 0;
}
