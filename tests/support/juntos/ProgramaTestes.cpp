// main() of a program that holds the test files of one folder (tests/CMakeLists.txt).
#include "MainTeste.h"

int main(int argc, char* argv[]) {
    return TestSupport::executaMainRegistrado(argc, argv);
}
