# How the program and its tests are compiled and linked quickly: precompiled Qt headers shared by the
# targets of one kind, a fast linker, and (Debug) the debug information kept beside the objects instead
# of copied into every test program.
#
#   QUORVEL_PCH          precompiled Qt headers (OFF). They cut the compiler's user time by about 40%,
#                        but loading a 150-290 MB header costs each unit thousands of page faults, and
#                        on the virtual machines this project builds on a fault is slow enough that
#                        the build took as long with them as without (a unit of a core library: 6.0 s
#                        without, 6.4 s with; a test program: 16.6 s without, 13.9 s with).
#   QUORVEL_LINKER       mold, lld or the compiler's default ("" = the first found of mold and lld)
#   QUORVEL_SPLIT_DWARF  Debug: -gsplit-dwarf (ON). gdb reads the .dwo files from the build folder.
#   QUORVEL_UNITY        each library compiled in batches of QUORVEL_UNITY_LOTE units (ON, 8): the Qt
#                        headers every unit includes are read once a batch instead of once a unit.
#                        A name a unit keeps to itself (anonymous namespace, static) is therefore
#                        unique within its library.
include(CheckLinkerFlag)

option(QUORVEL_PCH "Precompiled Qt headers" OFF)
set(QUORVEL_LINKER "" CACHE STRING "Linker: mold, lld, or default (empty: mold, else lld, else default)")
option(QUORVEL_UNITY "Libraries compiled in batches of units" ON)
set(QUORVEL_UNITY_LOTE 8 CACHE STRING "Units a batch holds (0: one batch a library)")
option(QUORVEL_SPLIT_DWARF "Debug builds keep their debug information in .dwo files" ON)

# The linker. The whole program links in about a second with mold or lld; the test programs, a hundred
# of them, are where it counts.
set(_ligadores ${QUORVEL_LINKER})
if(NOT _ligadores)
  set(_ligadores mold lld)
endif()
foreach(_l ${_ligadores})
  if(_l STREQUAL "default")
    break()
  endif()
  string(MAKE_C_IDENTIFIER "QV_LIGADOR_${_l}" _var)
  check_linker_flag(CXX "-fuse-ld=${_l}" ${_var})
  if(${_var})
    add_link_options(-fuse-ld=${_l})
    message(STATUS "Linker: ${_l}")
    break()
  endif()
endforeach()
# A program records only the shared libraries it calls (a test of the ledger does not load Qt Charts).
add_link_options(LINKER:--as-needed)

if(QUORVEL_SPLIT_DWARF AND CMAKE_BUILD_TYPE STREQUAL "Debug" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-gsplit-dwarf)
endif()

# The precompiled headers. One per kind of target, built once by a small target of its own and reused
# by every target of that kind (gcc takes a precompiled header only where the flags and the macros it
# reads are the ones it was made with).
set(QV_PCH_NUCLEO
  <QString> <QStringList> <QList> <QVector> <QVariant> <QVariantList> <QVariantMap> <QHash> <QMap>
  <QSet> <QPair> <QDate> <QDateTime> <QTime> <QLocale> <QRegularExpression> <QObject> <QDir> <QFile>
  <QFileInfo> <QCoreApplication>
  <QSqlQuery> <QSqlRecord> <QSqlError> <QSqlDatabase> <QSqlField>
  <optional> <functional> <stdexcept> <algorithm> <memory> <vector> <cmath> <array> <utility>)
set(QV_PCH_TELAS ${QV_PCH_NUCLEO}
  <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QComboBox> <QVBoxLayout> <QHBoxLayout>
  <QGridLayout> <QRadioButton> <QGroupBox> <QTableView> <QCheckBox> <QTabWidget> <QFrame>
  <QProgressBar> <QHeaderView> <QPointer> <QTimer> <QPlainTextEdit> <QApplication> <QButtonGroup>
  <QTableWidget> <QStandardItemModel> <QAction> <QMenu> <QKeyEvent> <QItemSelectionModel>
  <QSqlQueryModel>)
set(QV_PCH_TESTES ${QV_PCH_TELAS} <QtTest> <QSignalSpy> <QTemporaryDir> <QProcess> <QJsonArray>
  <QJsonObject> <QJsonDocument>)

if(QUORVEL_PCH)
  set(_pch_fonte ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  # Core libraries: QtCore and QtSql, with the include folder that refuses widget headers.
  add_library(qv_pch_nucleo OBJECT ${_pch_fonte})
  target_link_libraries(qv_pch_nucleo PRIVATE Qt6::Core Qt6::Sql)
  target_include_directories(qv_pch_nucleo BEFORE PRIVATE ${QV_SEM_WIDGETS})
  target_precompile_headers(qv_pch_nucleo PRIVATE ${QV_PCH_NUCLEO})
  # Forms libraries.
  add_library(qv_pch_telas OBJECT ${_pch_fonte})
  target_link_libraries(qv_pch_telas PRIVATE Qt6::Widgets Qt6::Sql)
  target_precompile_headers(qv_pch_telas PRIVATE ${QV_PCH_TELAS})
  set_target_properties(qv_pch_nucleo qv_pch_telas PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
endif()

# Called by quorvel_library_kind (a core or a forms library) after the target exists.
function(quorvel_compilacao name kind)
  if(QUORVEL_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUORVEL_UNITY_LOTE})
  endif()
  if(QUORVEL_PCH)
    if(kind STREQUAL "nucleo")
      target_precompile_headers(${name} REUSE_FROM qv_pch_nucleo)
    else()
      target_precompile_headers(${name} REUSE_FROM qv_pch_telas)
    endif()
  endif()
endfunction()
