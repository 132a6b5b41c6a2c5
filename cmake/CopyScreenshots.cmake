# cmake -DSOURCE=<folder> -DTARGET=<folder> -DNAMES=<a;b;...> -P CopyScreenshots.cmake
# Copies <name>.png from SOURCE to TARGET for every name SOURCE holds; names the missing.
file(MAKE_DIRECTORY ${TARGET})
foreach(name IN LISTS NAMES)
  if(EXISTS ${SOURCE}/${name}.png)
    file(COPY_FILE ${SOURCE}/${name}.png ${TARGET}/${name}.png ONLY_IF_DIFFERENT)
    message(STATUS "screenshot ${name}.png refreshed")
  else()
    message(STATUS "screenshot ${name}.png: not produced by the workflow test yet")
  endif()
endforeach()
