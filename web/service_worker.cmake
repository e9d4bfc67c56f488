# Writes dist/sw.js from sw.js.in: the list of the page's files and one hash of all of them and
# of the files kept when first fetched (LATER: a language's own words).
# Usage: cmake -DDIST=folder -DFILES=a,b,... [-DLATER=c,d,...] -DTEMPLATE=sw.js.in
#              -P service_worker.cmake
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
configure_file(${TEMPLATE} ${DIST}/sw.js @ONLY)
