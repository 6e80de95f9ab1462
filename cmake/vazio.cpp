// The one unit of a library whose folder holds none yet (a new area being laid out): CMakeLists.txt
// gives it to such a library, so that the library and what links it still build.
