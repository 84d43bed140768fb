# QScintilla for Qt 6 ships no CMake package on Debian: find its header and library by hand.
find_path(QSCINTILLA_INCLUDE_DIR Qsci/qsciscintillabase.h
  HINTS ${Qt6Core_INCLUDE_DIRS} /usr/include/x86_64-linux-gnu/qt6 /usr/include/qt6)
find_library(QSCINTILLA_LIBRARY NAMES qscintilla2_qt6)
if(NOT QSCINTILLA_INCLUDE_DIR OR NOT QSCINTILLA_LIBRARY)
  message(FATAL_ERROR "QScintilla for Qt 6 not found (Debian package libqscintilla2-qt6-dev)")
endif()
add_library(qscintilla INTERFACE)
target_include_directories(qscintilla INTERFACE ${QSCINTILLA_INCLUDE_DIR})
target_link_libraries(qscintilla INTERFACE ${QSCINTILLA_LIBRARY} Qt6::Widgets Qt6::PrintSupport)
target_compile_definitions(qscintilla INTERFACE QSCINTILLA_DLL)

# The program folder's shipped files as the build lays them out (config.ini, the examples), kept
# where no program runs, so that they stay as shipped however the program folder is used.
set(QIV_SHIPPED_FOLDER "${CMAKE_BINARY_DIR}/shipped")

# qiv_library(NAME DEPS...): a static library of every source in the calling folder.
# Sources are globbed so that a new file needs no edit of a CMake file.
function(qiv_library name)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
    "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
  list(FILTER _sources EXCLUDE REGEX "/main\\.cpp$")
  set(_has_cpp FALSE)
  foreach(_s IN LISTS _sources)
    if(_s MATCHES "\\.cpp$")
      set(_has_cpp TRUE)
    endif()
  endforeach()
  if(_has_cpp)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# qiv_opened_on_first_use(NAME IMPORTED DEFINE): NAME gives the headers of the library IMPORTED
# (an imported target) without linking it, and DEFINE="<its soname>" for LazyLibrary::system.
# The programs then open the library the first time they call it (common/lazy_library.h).
function(qiv_opened_on_first_use name imported define)
  get_target_property(_includes ${imported} INTERFACE_INCLUDE_DIRECTORIES)
  get_target_property(_file ${imported} IMPORTED_LOCATION)
  if(NOT _file)
    get_target_property(_file ${imported} INTERFACE_LINK_LIBRARIES)
  endif()
  list(FILTER _file INCLUDE REGEX "\\.so")
  list(GET _file 0 _file)
  get_filename_component(_file "${_file}" REALPATH)
  execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${_file}" OUTPUT_VARIABLE _dump ERROR_QUIET)
  string(REGEX MATCH "SONAME +([^ \n]+)" _match "${_dump}")
  set(_soname "${CMAKE_MATCH_1}")
  if(NOT _soname)
    message(FATAL_ERROR "no soname in ${_file} (${imported})")
  endif()
  add_library(${name} INTERFACE)
  if(_includes)
    target_include_directories(${name} INTERFACE ${_includes})
  endif()
  target_compile_definitions(${name} INTERFACE ${define}="${_soname}")
endfunction()

# qiv_module(NAME DEPS...): a module of every source in the calling folder, loaded by the programs
# the first time one of its functions is wanted (common/lazy_library.h), laid out in the program
# folder's modules/. A module holds the code that needs a library the first window does not, and
# nothing of the static libraries: it is reached through an interface of plain virtual functions
# and factory functions with C names. Everything that runs a program depends on qiv_modules.
function(qiv_module name)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${name} MODULE ${_sources})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY "${QIV_PROGRAM_FOLDER}/modules"
                                           CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${ARGN})
  # Every symbol bound at link time, except in sanitizer builds: there the sanitizers' runtime
  # comes with the program that loads the module.
  if(NOT QIV_FUZZ AND NOT QIV_SANITIZE AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  add_dependencies(qiv_modules ${name})
endfunction()

# qiv_tests(FOLDER LIBS...): one test program per tests/FOLDER/test_*.cpp, run under CTest
# with the offscreen platform. Fixtures live in tests/FOLDER/fixtures.
function(qiv_tests folder)
  file(GLOB _tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/test_*.cpp")
  file(GLOB _support CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/support_*.cpp"
                                       "${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp")
  foreach(_t IN LISTS _tests)
    get_filename_component(_n "${_t}" NAME_WE)
    set(_target "${folder}_${_n}")
    add_executable(${_target} "${_t}" ${_support})
    set_target_properties(${_target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    target_include_directories(${_target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
    target_link_libraries(${_target} PRIVATE ${ARGN} Qt6::Test)
    add_dependencies(${_target} qiv_modules)
    target_compile_definitions(${_target} PRIVATE
      QIV_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/${folder}/fixtures"
      QIV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      QIV_BUILT_PROGRAM_FOLDER="${QIV_PROGRAM_FOLDER}"
      QIV_SHIPPED_FOLDER="${QIV_SHIPPED_FOLDER}")
    add_test(NAME ${_target} COMMAND ${_target})
    set_tests_properties(${_target} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false;${QIV_SANITIZER_ENV}"
      TIMEOUT 600)
  endforeach()
endfunction()

# qiv_benchmarks(LIBS...): one program per bench/bench_*.cpp; not run by the tests.
function(qiv_benchmarks)
  file(GLOB _benches CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/bench_*.cpp")
  foreach(_b IN LISTS _benches)
    get_filename_component(_n "${_b}" NAME_WE)
    add_executable(${_n} "${_b}")
    set_target_properties(${_n} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
    target_link_libraries(${_n} PRIVATE ${ARGN})
    add_dependencies(${_n} qiv_modules)
  endforeach()
endfunction()
