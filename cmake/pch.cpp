// The precompiled headers are built with this empty unit (cmake/Compilacao.cmake, tests/CMakeLists.txt).
