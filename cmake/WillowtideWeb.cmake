# How the WebAssembly build is made (emscripten): the game's own C++ with
# its exceptions (the error-tolerant handlers catch the game's errors), and
# the two programs of the build, the scripted player for node and the web
# page, written into WT_WEB_DIR.

set(WT_WEB_DIR ${PROJECT_BINARY_DIR}/web CACHE PATH "Where the web page and the node player go")
# The game's exceptions through emscripten's JavaScript ("js"): binaryen's
# ASYNCIFY, which the page's waits need, cannot yet take WebAssembly's own
# exceptions ("wasm": it stops on their instructions), which would be
# smaller and faster.
set(WT_WEB_EXCEPTIONS js CACHE STRING "How the game's exceptions are thrown: js or wasm")
if(WT_WEB_EXCEPTIONS STREQUAL "wasm")
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions)
else()
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()
# Built for speed: the outlook plays ten thousand continuations (some
# hundred thousand match days) on the page's one thread, and a scenario's
# difficulty two thousand careers. -O3 plays them about three times as fast
# as -Oz, for a quarter more to download (about 350 KB gzipped instead of
# 280 KB); -O2 is a little slower again for nearly the same size.
set(WT_WEB_OPTIMISE -O3 CACHE STRING "The optimisation of the web build's Release")
add_compile_options($<$<CONFIG:Release>:${WT_WEB_OPTIMISE}>)
add_link_options($<$<CONFIG:Release>:${WT_WEB_OPTIMISE}> -sALLOW_MEMORY_GROWTH=1)
# Debian's emcc finds its JavaScript optimiser's modules (acorn) only
# through NODE_PATH, however the build is started.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# The outlook's module (wt_web_aside) is built apart from the page's: its
# ten thousand continuations run on the page's one thread, and the page's
# exceptions through JavaScript (every call that may throw goes out to
# JavaScript and back) and its asynchrony instrumentation would play them
# at less than half the speed. So the layers it needs are compiled a
# second time, as twins with WebAssembly's own exceptions and link-time
# optimisation (another fifth faster): wt_fast_wasm_twin(LAYER)
# makes LAYER_fast, with the layer's sources, include root and
# definitions, linking the twins of the layers it links (and what else it
# links as it stands). wt_fast_wasm(TARGET) gives a target those flags in
# place of the page's exceptions.
function(wt_fast_wasm target)
  get_target_property(options ${target} COMPILE_OPTIONS)
  list(REMOVE_ITEM options -fexceptions)
  set_property(TARGET ${target} PROPERTY COMPILE_OPTIONS ${options} -fwasm-exceptions -flto)
  get_target_property(options ${target} LINK_OPTIONS)
  list(REMOVE_ITEM options -fexceptions)
  set_property(TARGET ${target} PROPERTY LINK_OPTIONS ${options} -fwasm-exceptions -flto)
endfunction()

function(wt_fast_wasm_twin layer)
  set(twin ${layer}_fast)
  if(TARGET ${twin})
    return()
  endif()
  get_target_property(sources ${layer} SOURCES)
  get_target_property(dir ${layer} SOURCE_DIR)
  if(NOT dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
    message(FATAL_ERROR "${layer}'s twin is made where ${layer} is: ${dir}")
  endif()
  add_library(${twin} STATIC ${sources})
  get_target_property(includes ${layer} INCLUDE_DIRECTORIES)
  target_include_directories(${twin} PUBLIC ${includes})
  get_target_property(definitions ${layer} COMPILE_DEFINITIONS)
  if(definitions)
    target_compile_definitions(${twin} PRIVATE ${definitions})
  endif()
  get_target_property(links ${layer} LINK_LIBRARIES)
  set(twin_links)
  foreach(l ${links})
    if(TARGET ${l} AND l MATCHES "^willowtide_")
      wt_fast_wasm_twin(${l})
      list(APPEND twin_links ${l}_fast)
    elseif(l)
      list(APPEND twin_links ${l})
    endif()
  endforeach()
  target_link_libraries(${twin} PUBLIC ${twin_links})
  wt_warnings(${twin})
  wt_fast_wasm(${twin})
endfunction()

# wt_for_node(TARGET): a program node runs, with the machine's own files
# (NODERAWFS), the environment node was given and its exit status.
function(wt_for_node target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/node.js)
endfunction()

function(wt_node_program target)
  add_executable(${target} ${ARGN})
  wt_warnings(${target})
  wt_for_node(${target})
endfunction()

# wt_web_aside(TARGET SOURCES... LINK LAYERS...): the outlook's module,
# willowtide-aside.js and its .wasm beside the page, which loads it when the
# outlook is first asked for: the LAYERS' twins, WebAssembly's exceptions,
# no asynchrony (it never waits for the person).
function(wt_web_aside target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK")
  add_executable(${target} ${arg_UNPARSED_ARGUMENTS})
  wt_warnings(${target})
  foreach(l ${arg_LINK})
    wt_fast_wasm_twin(${l})
    target_link_libraries(${target} PRIVATE ${l}_fast)
  endforeach()
  wt_fast_wasm(${target})
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=WillowtideAside --no-entry
    -sEXPORTED_FUNCTIONS=[_malloc,_free]
    -sEXPORTED_RUNTIME_METHODS=[UTF8ToString,lengthBytesUTF8,stringToUTF8])
  set_target_properties(${target} PROPERTIES OUTPUT_NAME willowtide-aside RUNTIME_OUTPUT_DIRECTORY ${WT_WEB_DIR})
endfunction()

# The web page's files beside its program: copied whenever they change,
# with the game's pictures (assets/).
set(wt_page_files index.html manifest.webmanifest style.css main.js screens.js boxes.js tips.js share.js
  tables.js outlook.js dom.js)
set(wt_page_pictures willowtide.svg title.svg emblem.svg mail-backdrop.svg)

# wt_web_page(TARGET SOURCES... ASIDE TARGET): the game for the browser,
# willowtide.js and willowtide.wasm, with the page's files and the
# outlook's module (wt_web_aside). The handlers' waits for an answer
# (boxes, file choices, modal screens) work through ASYNCIFY
# (web/page-library.js), limited to the functions that can be on the stack
# while a handler waits (web/asyncify-only.txt): the calls in that can
# wait, the kernel's Game, Front, Relay and Scheduler, the web host, the
# composition root and the career keeper (whose boxes speak through the Game
# it holds), and
# every function that takes the game as a parameter (with the lambdas
# inside them and the std::function calls over them). The game has no global state: a handler,
# a rule or a helper that shows a box is given the Game it shows it through.
function(wt_web_page target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ASIDE" "")
  set(aside ${arg_ASIDE})
  add_executable(${target} ${arg_UNPARSED_ARGUMENTS})
  wt_warnings(${target})
  set(web ${PROJECT_SOURCE_DIR}/web)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=Willowtide --no-entry
    -sASYNCIFY=1 -sASYNCIFY_IMPORTS=[wt_page_wait] "-sASYNCIFY_ONLY=@${web}/asyncify-only.txt"
    "SHELL:--js-library ${web}/page-library.js" "SHELL:--pre-js ${web}/page-files.js"
    -sEXPORTED_FUNCTIONS=[_malloc,_free]
    -sEXPORTED_RUNTIME_METHODS=[UTF8ToString,lengthBytesUTF8,stringToUTF8])
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${web}/asyncify-only.txt ${web}/page-library.js ${web}/page-files.js)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME willowtide RUNTIME_OUTPUT_DIRECTORY ${WT_WEB_DIR})
  set(copies)
  foreach(f ${wt_page_files} ${wt_page_pictures})
    if(f IN_LIST wt_page_pictures)
      set(from ${PROJECT_SOURCE_DIR}/assets/${f})
    else()
      set(from ${web}/${f})
    endif()
    add_custom_command(OUTPUT ${WT_WEB_DIR}/${f}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from} ${WT_WEB_DIR}/${f}
      DEPENDS ${from})
    list(APPEND copies ${WT_WEB_DIR}/${f})
  endforeach()
  # The icons a browser installs the page with, drawn from the game's icon.
  set(icons)
  foreach(size 192 512)
    add_custom_command(OUTPUT ${WT_WEB_DIR}/icon-${size}.png
      COMMAND rsvg-convert -w ${size} -h ${size} -o ${WT_WEB_DIR}/icon-${size}.png
              ${PROJECT_SOURCE_DIR}/assets/willowtide.svg
      DEPENDS ${PROJECT_SOURCE_DIR}/assets/willowtide.svg)
    list(APPEND icons icon-${size}.png)
    list(APPEND copies ${WT_WEB_DIR}/icon-${size}.png)
  endforeach()
  # The same on the icon's yellow with room around it, for a launcher that
  # cuts icons to a shape of its own.
  add_custom_command(OUTPUT ${WT_WEB_DIR}/icon-maskable-512.png
    COMMAND rsvg-convert -w 384 -h 384 --page-width 512 --page-height 512 --left 64 --top 64
            -b "#ffff33" -o ${WT_WEB_DIR}/icon-maskable-512.png ${PROJECT_SOURCE_DIR}/assets/willowtide.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/willowtide.svg VERBATIM)
  list(APPEND icons icon-maskable-512.png)
  list(APPEND copies ${WT_WEB_DIR}/icon-maskable-512.png)
  add_custom_target(${target}_files DEPENDS ${copies})
  add_dependencies(${target} ${target}_files)
  # The service worker, written last: it lists every file and is versioned
  # by all of them.
  set(all ${wt_page_files} ${wt_page_pictures} ${icons} willowtide.js willowtide.wasm
    willowtide-aside.js willowtide-aside.wasm)
  string(REPLACE ";" "," all "${all}")
  add_custom_command(OUTPUT ${WT_WEB_DIR}/sw.js
    COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${web}/sw.js -DDIR=${WT_WEB_DIR} "-DFILES=${all}"
            -P ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
    DEPENDS ${web}/sw.js ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake ${copies} ${target}
            ${aside}
    VERBATIM)
  add_custom_target(${target}_offline ALL DEPENDS ${WT_WEB_DIR}/sw.js)
endfunction()
