#pragma once
// Huge pages for malloc in the program's process.
//
// A long listing, the report rows over it and its laid-out pages are hundreds of megabytes written
// once. In 4 KiB pages every first write to a page is a page fault, and on a virtual machine those
// faults cost about as much as reading the rows from the server. glibc's tunable
// `glibc.malloc.hugetlb=1` has malloc ask the kernel for transparent huge pages (madvise) on the memory
// it takes, where the kernel allows them; nothing else in the program changes. A tunable is read only
// when a process starts, so the first thing main() does is start the same program again, once, with
// it set. When the launcher already set it (either way), or the restart cannot happen, the program
// goes on as it was started.
//
// The restart happens at most once: it leaves a mark of its own in the environment (glibc drops the
// tunables of a program run with file capabilities or setuid, so their absence proves nothing), and a
// program glibc would run that way is not started again at all. The process started again puts the
// environment back as the launcher gave it, so that the programs it opens (a spreadsheet, a PDF
// viewer) do not get the tunable.
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/auxv.h>
#include <unistd.h>

inline void IniciaComPaginasGrandes(char* argv[]) {
    static const char ajuste[] = "glibc.malloc.hugetlb=1";
    // "=" and the launcher's GLIBC_TUNABLES, or "-" when it set none.
    static const char marca[] = "QUORVEL_PAGINAS_GRANDES";
    if (const char* reiniciado = std::getenv(marca)) {
        if (reiniciado[0] == '=')
            setenv("GLIBC_TUNABLES", reiniciado + 1, 1);
        else
            unsetenv("GLIBC_TUNABLES");
        unsetenv(marca);
        return;
    }
    const char* atual = std::getenv("GLIBC_TUNABLES");
    if (atual && std::strstr(atual, "glibc.malloc.hugetlb="))
        return;
    if (getauxval(AT_SECURE) != 0)
        return; // glibc would ignore the tunable
    const std::string original = atual ? std::string("=") + atual : std::string("-");
    const std::string valor = atual && *atual ? std::string(atual) + ':' + ajuste : std::string(ajuste);
    if (setenv(marca, original.c_str(), 1) == 0 && setenv("GLIBC_TUNABLES", valor.c_str(), 1) == 0)
        execv("/proc/self/exe", argv);
    // Not started again: the tunable stays out of this process, which goes on as it was.
    unsetenv(marca);
    if (atual)
        setenv("GLIBC_TUNABLES", original.c_str() + 1, 1);
    else
        unsetenv("GLIBC_TUNABLES");
}
