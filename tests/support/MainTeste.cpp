#include "MainTeste.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace TestSupport {

namespace {
// Filled while the program's static objects are built, before main(): no Qt object may be used here.
std::map<std::string, MainDeTeste>& registrados() {
    static std::map<std::string, MainDeTeste> m;
    return m;
}
} // namespace

bool registraMain(const char* arquivo, MainDeTeste main) {
    std::string nome(arquivo);
    const auto barra = nome.find_last_of('/');
    if (barra != std::string::npos)
        nome.erase(0, barra + 1);
    const auto ponto = nome.find('.');
    if (ponto != std::string::npos)
        nome.erase(ponto);
    return registrados().emplace(nome, main).second;
}

int executaMainRegistrado(int argc, char* argv[]) {
    const auto it = argc > 1 ? registrados().find(argv[1]) : registrados().end();
    if (it == registrados().end()) {
        std::fprintf(stderr, "usage: %s <test> [Qt Test arguments]; the tests of this program:\n", argv[0]);
        for (const auto& [nome, main] : registrados())
            std::fprintf(stderr, "  %s\n", nome.c_str());
        return 2;
    }
    // The test sees its arguments as its own program would: argv[0], then what follows its name.
    for (int i = 1; i + 1 < argc; ++i)
        argv[i] = argv[i + 1];
    argv[argc - 1] = nullptr;
    return it->second(argc - 1, argv);
}

} // namespace TestSupport
