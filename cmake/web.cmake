# The browser build (emscripten): the libraries come from scripts/web's prefix, built from Debian's
# sources without threads; the page, the assets and the font are packed beside the .wasm.
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
# emcc puts its own SDL 1 headers on the system path; SDL 2's must come first.
get_target_property(NESTFALL_SDL2_INCLUDES SDL2::SDL2-static INTERFACE_INCLUDE_DIRECTORIES)
include_directories(BEFORE ${NESTFALL_SDL2_INCLUDES})
# The engine layer links the desktop's target names; these stand for the static builds here.
foreach(library SDL2_ttf SDL2_mixer)
  add_library(${library}::${library} INTERFACE IMPORTED)
  set_target_properties(${library}::${library} PROPERTIES
    INTERFACE_LINK_LIBRARIES ${library}::${library}-static)
endforeach()
# No PNG screenshots and no OpenSSL in the browser (libmd digests there).
add_library(SDL2_image::SDL2_image INTERFACE IMPORTED)
add_library(OpenSSL::Crypto INTERFACE IMPORTED)

# The game throws and catches in a few places; emscripten turns exceptions off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(NESTFALL_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of DejaVu Sans, packed into the page")

function(nestfall_web_executable target)
  set(web ${CMAKE_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  # The fonts go where the desktop build looks for them, and the assets beside the program.
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -lidbfs.js -sFETCH=1 -sEXPORTED_RUNTIME_METHODS=ccall -sMINIFY_HTML=0
    --shell-file ${web}/shell.html --pre-js ${web}/storage.js
    --js-library ${web}/sdl_audio_deps.js -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=nestfall_sdl_audio_deps
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${NESTFALL_WEB_FONT_DIR}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "SHELL:--preload-file ${NESTFALL_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${web}/shell.html ${web}/storage.js ${web}/sdl_audio_deps.js)
endfunction()
