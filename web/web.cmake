# The lesson compiled to WebAssembly: the static folder dist/ with index.html, lesson.js,
# refraction.js and refraction.wasm, everything local.

# Emscripten's JavaScript optimizer, which runs when the page is linked, needs the node modules
# Debian keeps in /usr/share/nodejs.
set(REFRACTION_NODE_PATH "/usr/share/nodejs" CACHE PATH "Where Debian installs node modules")

# A run-time fault travels as a C++ exception to the error report; Emscripten leaves catching
# them out unless asked. Set on the lowest layer, the flag reaches every layer above it.
target_compile_options(refraction_numeric PUBLIC -fexceptions)

add_executable(refraction_web src/main_web.cpp src/host/web/web_host.cpp)
target_link_libraries(refraction_web PRIVATE refraction_core)
set_target_properties(refraction_web PROPERTIES OUTPUT_NAME refraction SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/dist"
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${REFRACTION_NODE_PATH}")
target_link_options(refraction_web PRIVATE
  -fexceptions
  -sASYNCIFY
  -sASYNCIFY_IMPORTS=[web_wait_for_key]
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1
  -sINCOMING_MODULE_JS_API=[lesson,print,printErr]
  -sEXPORTED_RUNTIME_METHODS=[]
)
# Copied at configure time; CMake configures again whenever either file changes.
configure_file(web/index.html dist/index.html COPYONLY)
configure_file(web/lesson.js dist/lesson.js COPYONLY)
