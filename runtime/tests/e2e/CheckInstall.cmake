# cmake -DBUILD_DIR=<build> -DPREFIX=<folder> -P CheckInstall.cmake
# "cmake --install" puts the run-time headers under Include/ and the
# libraries under Lib/ of the prefix.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file Include/Common.h Include/ParserTypes.h Include/ParserBase.h Lib/libtarvort.so Lib/libtarvortu.so)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "${PREFIX}/${file} was not installed")
  endif()
endforeach()
