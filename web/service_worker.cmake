# Writes dist/sw.js from sw.js.in: the list of the page's files and one hash of all of them and
# of the files kept when first used (LATER: a language's own words, a lesson's program).
# Served minified, as the page's modules are (SHRINK names tools/minify_module.js, run by NODE
# with NODE_PATH, which takes it as a plain script, not an ES module).
# Usage: cmake -DDIST=folder -DFILES=a,b,... [-DLATER=c,d,...] -DTEMPLATE=sw.js.in
#              [-DSHRINK=minify_module.js -DNODE=node -DNODE_PATH=folder] -P service_worker.cmake
string(REPLACE "," ";" files "${FILES}")
string(REPLACE "," ";" later "${LATER}")
set(hashes "")
set(listed "'./'")
foreach(file IN LISTS files)
  file(SHA256 ${DIST}/${file} hash)
  string(APPEND hashes "${hash}")
  string(APPEND listed ", '${file}'")
endforeach()
foreach(file IN LISTS later)
  file(SHA256 ${DIST}/${file} hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 all "${hashes}")
string(SUBSTRING ${all} 0 16 REFRACTION_BUILD_HASH)
set(REFRACTION_CACHED_FILES "${listed}")
if(SHRINK)
  configure_file(${TEMPLATE} ${DIST}/sw.full.js @ONLY)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${NODE_PATH} ${NODE} ${SHRINK}
                          ${DIST}/sw.full.js ${DIST}/sw.js --script COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${DIST}/sw.full.js)
else()
  configure_file(${TEMPLATE} ${DIST}/sw.js @ONLY)
endif()
