#pragma once
// A test of a screen beside another station: the test program, started again with "--estacao" and an
// operation, is the other station, a process of its own with its own connection to the test database,
// doing what its own screen or core does. The program's main() (a file with a main() of its own is a test
// program of its own, tests/CMakeLists.txt):
//
//     int main(int argc, char* argv[]) {
//         return EstacaoDeTeste::principal(argc, argv, estacaoReceber, [](int n, char** a) {
//             TstReceberEstacoes tc;
//             QTEST_SET_MAIN_SOURCE_PATH
//             return QTest::qExec(&tc, n, a);
//         });
//     }

#include <QStringList>
#include <functional>

namespace EstacaoDeTeste {

// Runs the other station to its end: this program with "--estacao" and `operacao`. Its exit code, -1 when it
// did not end well; what it wrote on its error output is shown as a warning when it failed.
int executa(const QStringList& operacao);

// main() of such a program, offscreen and in Brazilian Portuguese: with "--estacao", connects as the program
// does and runs `estacao` over the operation (what it throws goes to the error output, exit code 1); else
// runs the tests.
int principal(int argc, char* argv[], const std::function<int(const QStringList&)>& estacao,
              const std::function<int(int, char**)>& testes);

} // namespace EstacaoDeTeste
