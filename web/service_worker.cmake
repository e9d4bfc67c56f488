# Writes dist/sw.js from sw.js.in: the list of the page's files and one hash of all of them.
# Usage: cmake -DDIST=folder -DFILES=a,b,... -DTEMPLATE=sw.js.in -P service_worker.cmake
string(REPLACE "," ";" files "${FILES}")
set(hashes "")
set(listed "'./'")
foreach(file IN LISTS files)
  file(SHA256 ${DIST}/${file} hash)
  string(APPEND hashes "${hash}")
  string(APPEND listed ", '${file}'")
endforeach()
string(SHA256 all "${hashes}")
string(SUBSTRING ${all} 0 16 REFRACTION_BUILD_HASH)
set(REFRACTION_CACHED_FILES "${listed}")
configure_file(${TEMPLATE} ${DIST}/sw.js @ONLY)
