# Each layer is one target whose sources are every .cpp under its folders, so adding a file to a
# layer needs no edit here.

function(pellix_collect_sources out)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# pellix_add_layer(name DIRS dir... LIBS lib...)
function(pellix_add_layer name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  pellix_collect_sources(sources ${ARG_DIRS})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  else()
    # A layer not yet written: dependants still configure and link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# pellix_add_test(name DIRS dir... LIBS lib... [ENV var=value...])
# One GoogleTest executable per test folder; its cases are registered with CTest one by one.
function(pellix_add_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;ENV" ${ARGN})
  pellix_collect_sources(sources ${ARG_DIRS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE PELLIX_TEST_RUN_DIR="${PELLIX_RUN_DIR}"
                                             PELLIX_TEST_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Tests whose figures hold only for the uninstrumented build (pinned state hashes, resident
  # memory) know when they run under the sanitizers.
  if(PELLIX_SANITIZE OR PELLIX_TSAN)
    target_compile_definitions(${name} PRIVATE PELLIX_SANITIZED_BUILD)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "PELLIX_RUN_DIR=${PELLIX_RUN_DIR};PELLIX_BIN_DIR=${CMAKE_BINARY_DIR}/bin;${ARG_ENV}")
endfunction()
