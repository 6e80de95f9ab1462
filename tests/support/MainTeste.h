#pragma once
// How a test file gives its main(). Built as a program of its own, the file has main(). Built into the
// program that holds the test files of its folder (QUORVEL_TESTES_JUNTOS), it registers that main under
// the file's name instead ("tst_pagar"), and the program runs the one its first argument names:
//   tst_payables tst_pagar -functions
// Every test runs in a process of its own either way (ctest starts the folder's program once a test).

namespace TestSupport {

using MainDeTeste = int (*)(int argc, char* argv[]);
// Registers `main` under the name of the file `arquivo` (a path) without its folder and extension.
bool registraMain(const char* arquivo, MainDeTeste main);
// main() of a folder's program: runs the registered main argv[1] names, with that argument taken out.
int executaMainRegistrado(int argc, char* argv[]);

} // namespace TestSupport

#ifdef QUORVEL_TESTES_JUNTOS
#define QUORVEL_MAIN_DE_TESTE(TestObject, ...)                                                               \
    namespace {                                                                                              \
    int mainDo##TestObject(int argc, char* argv[]) {                                                         \
        __VA_ARGS__                                                                                          \
    }                                                                                                        \
    const bool kRegistrado##TestObject = TestSupport::registraMain(__FILE__, mainDo##TestObject);            \
    }
#else
#define QUORVEL_MAIN_DE_TESTE(TestObject, ...)                                                               \
    int main(int argc, char* argv[]) {                                                                       \
        __VA_ARGS__                                                                                          \
    }
#endif

// QTEST_MAIN and QTEST_GUILESS_MAIN of Qt Test, given through QUORVEL_MAIN_DE_TESTE.
#define QUORVEL_QTEST_MAIN(TestObject)                                                                       \
    QUORVEL_MAIN_DE_TESTE(TestObject, QTest::Internal::callInitMain<TestObject>();                           \
                          QTEST_MAIN_SETUP() TestObject tc;                                                  \
                          QTEST_SET_MAIN_SOURCE_PATH return QTest::qExec(&tc, argc, argv);)
#define QUORVEL_QTEST_GUILESS_MAIN(TestObject)                                                               \
    QUORVEL_MAIN_DE_TESTE(TestObject, QTest::Internal::callInitMain<TestObject>();                           \
                          QTEST_QAPP_SETUP(QCoreApplication) TestObject tc;                                  \
                          QTEST_SET_MAIN_SOURCE_PATH return QTest::qExec(&tc, argc, argv);)
