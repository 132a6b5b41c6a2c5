# Helpers shared by the folders' CMake files.

# tarvo_add_library(<name> [SOURCES_DIR <dir>] LINKS <libs...>)
# A static, position-independent library of every .cpp in the calling folder
# (tests/ excluded), with the repository root on the include path.
function(tarvo_add_library name)
  cmake_parse_arguments(ARG "" "" "LINKS;DEFINES;SOURCES" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT ARG_SOURCES)
    # A folder whose classes are all inline still gets a library target.
    set(ARG_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${ARG_SOURCES} "// no out-of-line code\n")
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PUBLIC TARVO_BUILDING_LIBRARY ${ARG_DEFINES})
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
endfunction()

# tarvo_add_tests(<name> LINKS <libs...> [MAIN <file>] [ENVIRONMENT <VAR=value...>])
# One GoogleTest program of every .cpp in the calling folder's tests/; MAIN replaces
# GoogleTest's own main, ENVIRONMENT adds to the tests' environment.
function(tarvo_add_tests name)
  cmake_parse_arguments(ARG "" "MAIN" "LINKS;ENVIRONMENT" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  if(ARG_MAIN)
    add_executable(${name} ${test_sources} ${ARG_MAIN})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest)
  else()
    add_executable(${name} ${test_sources})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    TARVO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests"
    TARVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(environment "TARVOLEX_REGISTRY_DIR=${CMAKE_BINARY_DIR}/test-registry" ${ARG_ENVIRONMENT})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${environment}")
endfunction()
