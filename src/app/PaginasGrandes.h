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
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

inline void IniciaComPaginasGrandes(char* argv[]) {
    static const char ajuste[] = "glibc.malloc.hugetlb=1";
    const char* atual = std::getenv("GLIBC_TUNABLES");
    if (atual && std::strstr(atual, "glibc.malloc.hugetlb="))
        return;
    const std::string valor = atual && *atual ? std::string(atual) + ':' + ajuste : std::string(ajuste);
    if (setenv("GLIBC_TUNABLES", valor.c_str(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Not started again: the tunable stays out of this process, which goes on as it was.
    if (atual)
        setenv("GLIBC_TUNABLES", atual, 1);
    else
        unsetenv("GLIBC_TUNABLES");
}
